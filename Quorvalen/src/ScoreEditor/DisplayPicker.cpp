/*
 * Offers the transcription displays as segments and keeps the choice in the defaults. A pick is
 * only written to the store; the store's `changed` signal then moves the selection and emits
 * `displayChosen`, so picks made here and elsewhere take the same path.
 */
#include "ScoreEditor/DisplayPicker.h"

#include "Notation/StoredDisplay.h"
#include "Shell/Localization/Localizer.h"

namespace qv {

namespace {

std::vector<BrandSegment::Option> displayOptions()
{
    std::vector<BrandSegment::Option> options;
    for (TranscriptionDisplay display : allTranscriptionDisplays)
        options.push_back(
            {QString::fromStdString(std::string(rawValue(display))), localized(labelKey(display))});
    return options;
}

} // namespace

TranscriptionDisplay storedTranscriptionDisplay(const DefaultsStore* defaults)
{
    return StoredDisplay::read(defaults, TranscriptionDisplay::tab);
}

// The base class is built before `stored_`, so the first selection is read separately. Both use
// `tab` as fallback and must agree.
DisplayPicker::DisplayPicker(DefaultsStore* defaults, const QString& label, QWidget* parent)
    : BrandSegment(label, displayOptions(),
                   QString::fromStdString(std::string(rawValue(storedTranscriptionDisplay(defaults)))),
                   parent),
      stored_(new StoredDisplay(defaults, TranscriptionDisplay::tab, this))
{
    setObjectName(QStringLiteral("displayPicker"));
    connect(this, &BrandSegment::selected, this, [this](const QVariant& option) {
        // An option that names no known display is ignored and the stored value stays.
        if (const auto display = transcriptionDisplayFromRaw(option.toString().toStdString()))
            stored_->setValue(*display);
    });
    // A choice made here or in any other window that shows scores.
    connect(stored_, &StoredDisplay::changed, this, [this](TranscriptionDisplay display) {
        setSelection(QString::fromStdString(std::string(rawValue(display))));
        emit displayChosen(display);
    });
}

} // namespace qv
