#include "ScoreEditor/DisplayPicker.h"

#include "Shell/Localization/Localizer.h"

#include "QuorvalenPlatform/Defaults/DefaultsStore.h"

namespace qv {

namespace {

std::vector<BrandSegment::Option> displayOptions()
{
    std::vector<BrandSegment::Option> options;
    for (TranscriptionDisplay display : allTranscriptionDisplays)
        options.push_back({QString::fromStdString(std::string(rawValue(display))),
                           localized(transcriptionDisplayTitleKey(display))});
    return options;
}

} // namespace

std::string_view transcriptionDisplayTitleKey(TranscriptionDisplay display)
{
    switch (display) {
    case TranscriptionDisplay::tab:
        return "transcription.view.tab";
    case TranscriptionDisplay::staff:
        return "transcription.view.staff";
    case TranscriptionDisplay::both:
        break;
    }
    return "transcription.view.both";
}

TranscriptionDisplay storedTranscriptionDisplay(const DefaultsStore* defaults)
{
    if (defaults == nullptr)
        return TranscriptionDisplay::tab;
    return transcriptionDisplayFromRaw(defaults->text("transcriptionDisplay").value_or(""))
        .value_or(TranscriptionDisplay::tab);
}

DisplayPicker::DisplayPicker(DefaultsStore* defaults, const QString& label, QWidget* parent)
    : BrandSegment(label, displayOptions(),
                   QString::fromStdString(std::string(rawValue(storedTranscriptionDisplay(defaults)))), parent),
      defaults_(defaults)
{
    setObjectName(QStringLiteral("displayPicker"));
    connect(this, &BrandSegment::selected, this, [this](const QVariant& option) {
        const auto display = transcriptionDisplayFromRaw(option.toString().toStdString());
        if (!display)
            return;
        setSelection(option);
        if (defaults_ != nullptr)
            defaults_->setText("transcriptionDisplay", rawValue(*display));
        emit displayChosen(*display);
    });
}

} // namespace qv
