/*
 * Builds the form section by section and keeps each control in step with the state behind it. A
 * user's pick goes straight to a setter on the practice state or, for the click sound, into the
 * defaults store. The way back is one method, showState(), which rereads every value; it runs at
 * the end of construction, whenever the practice state reports a change, and after a sound is
 * picked.
 */
#include "Settings/GeneralSettingsTab.h"

#include "Metronome/MetronomeEngine.h"
#include "QuorvalenDesign/BrandSegment.h"
#include "Settings/MetronomeSoundSetting.h"
#include "Settings/SettingsCheckBox.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/State/AppState.h"
#include "Shell/Views/SettingsForm.h"

#include <QComboBox>
#include <QVBoxLayout>

#include <algorithm>
#include <string>

namespace qv {

namespace {

// Each option pairs the enum case's integer with a label whose key is the prefix plus the case's
// raw value, so a prefix must end in its dot. The segment's own name comes from the prefix plus
// "picker". Receivers of the selection cast the integer back to the same enum.
template <typename Size>
BrandSegment* makeSizeSegment(std::string_view prefix, std::initializer_list<Size> sizes, Size selection,
                              QWidget* parent)
{
    std::vector<BrandSegment::Option> options;
    for (const Size size : sizes)
        options.push_back(
            {static_cast<int>(size), localized(std::string(prefix) + std::string(rawValue(size)))});
    return new BrandSegment(localized(std::string(prefix) + "picker"), options, static_cast<int>(selection),
                            parent);
}

} // namespace

GeneralSettingsTab::GeneralSettingsTab(AppState& appState, DefaultsStore& defaults, QWidget* parent)
    : QWidget(parent), appState_(appState), defaults_(defaults)
{
    auto* form = SettingsForm::fill(*this, QStringLiteral("guide.start.settings.general"));

    auto* rows = form->addSection("settings.textsize.section");
    textSize_ = makeSizeSegment("settings.textsize.", {TextSize::normal, TextSize::large, TextSize::xlarge},
                                appState_.textSize(), this);
    textSize_->setObjectName(QStringLiteral("textSize"));
    connect(textSize_, &BrandSegment::selected, this,
            [this](const QVariant& option) { appState_.setTextSize(static_cast<TextSize>(option.toInt())); });
    rows->addWidget(textSize_);
    rows->addWidget(makeHelpLine("settings.textsize.help"));

    rows = form->addSection("settings.fretboardsize.section");
    fretboardSize_ = makeSizeSegment(
        "settings.fretboardsize.",
        {FretboardSize::compact, FretboardSize::standard, FretboardSize::large, FretboardSize::xlarge},
        appState_.fretboardSize(), this);
    fretboardSize_->setObjectName(QStringLiteral("fretboardSize"));
    connect(fretboardSize_, &BrandSegment::selected, this, [this](const QVariant& option) {
        appState_.setFretboardSize(static_cast<FretboardSize>(option.toInt()));
    });
    rows->addWidget(fretboardSize_);
    rows->addWidget(makeHelpLine("settings.fretboardsize.help"));

    rows = form->addSection("settings.general.fretboard.section");
    leftHanded_ = new SettingsCheckBox(localized("settings.general.lefthanded"), this);
    leftHanded_->setObjectName(QStringLiteral("leftHanded"));
    // `clicked` comes from the user's action and not from setChecked(), so showState() can set the
    // box without writing the value back to the state.
    connect(leftHanded_, &QAbstractButton::clicked, &appState_, &AppState::setIsLeftHanded);
    rows->addWidget(leftHanded_);
    rows->addWidget(makeHelpLine("settings.general.lefthanded.help"));

    rows = form->addSection("settings.general.metronome.section");
    metronomeSound_ = new QComboBox(this);
    metronomeSound_->setObjectName(QStringLiteral("metronomeSound"));
    metronomeSound_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    metronomeSound_->setAccessibleName(localized("settings.general.metronome.sound"));
    // The item shows the localized name and carries the raw value as its data; the data is what
    // gets stored and what showState() searches for, so labels can change freely.
    for (const auto value : MetronomeSoundSetting::values) {
        const std::string soundKey = "settings.general.metronome." + std::string(value);
        metronomeSound_->addItem(localized(soundKey),
                                 QString::fromLatin1(value.data(), static_cast<int>(value.size())));
    }
    // `activated` fires for a user's pick, even of the item already shown, and not for
    // setCurrentIndex(). Refreshing the box in showState() therefore plays no preview, and
    // choose() ignores a repeated pick.
    connect(metronomeSound_, &QComboBox::activated, this, [this](int index) {
        MetronomeSoundSetting::choose(defaults_, MetronomeEngine::shared(),
                                      metronomeSound_->itemData(index).toString().toStdString());
        showState();
    });
    rows->addWidget(makeLabelledRow("settings.general.metronome.sound", metronomeSound_));
    form->finish();

    connect(&appState_, &AppState::changed, this, &GeneralSettingsTab::showState);
    // The check box and the sound picker get their first values here; the two size segments
    // already had theirs at creation.
    showState();
}

void GeneralSettingsTab::showState()
{
    textSize_->setSelection(static_cast<int>(appState_.textSize()));
    fretboardSize_->setSelection(static_cast<int>(appState_.fretboardSize()));
    leftHanded_->setChecked(appState_.isLeftHanded());
    // Any other stored text plays the click, so the click is shown for it.
    const int shown =
        metronomeSound_->findData(QString::fromStdString(MetronomeSoundSetting::stored(defaults_)));
    // findData() gives −1 for a text outside the list, which becomes index 0, the "click" entry.
    // The stored text itself stays as it is.
    metronomeSound_->setCurrentIndex(std::max(shown, 0));
}

} // namespace qv
