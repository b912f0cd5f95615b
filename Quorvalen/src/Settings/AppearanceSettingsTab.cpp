/*
 * Fills the appearance page and keeps it in step with two sources: the stored mode and the shared
 * palette. Controls write a choice to its source, and what they then show is read back from there,
 * by showStoredMode() right after a mode pick and by showPalette() when the palette reports a
 * change. Both sections must be built before the first show calls, which use the widgets and the
 * layout the builders create.
 */
#include "Settings/AppearanceSettingsTab.h"

#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandButton.h"
#include "QuorvalenDesign/BrandSegment.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "Settings/ColorWell.h"
#include "Settings/PaletteManager.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/State/DefaultsDesignSettings.h"
#include "Shell/Views/SettingsForm.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <string>

namespace qv {

namespace {

using Mode = BrandAppearance::Mode;

// The length is passed along because a string_view need not end in a null character.
QString latin1(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<int>(text.size()));
}

} // namespace

AppearanceSettingsTab::AppearanceSettingsTab(DefaultsStore& defaults, PaletteManager& palette,
                                             QWidget* parent)
    : QWidget(parent), defaults_(defaults), palette_(palette)
{
    auto* form = SettingsForm::fill(*this, QStringLiteral("guide.start.settings.appearance"));
    addModeSection(*form);
    addPaletteSections(*form);
    form->finish();
    showStoredMode();
    showPalette();
    connect(&palette_, &PaletteManager::changed, this, &AppearanceSettingsTab::showPalette);
    // The standard colours follow the appearance, and so does what they match.
    connect(&BrandAppearance::instance(), &BrandAppearance::schemeChanged, this,
            &AppearanceSettingsTab::showPalette);
}

void AppearanceSettingsTab::addModeSection(SettingsForm& form)
{
    auto* rows = form.addSection("settings.appearance.mode.section");
    std::vector<BrandSegment::Option> options;
    // The raw text is both the value a segment carries and the end of its label's key: "dark"
    // gives "settings.appearance.mode.dark".
    for (const Mode mode : {Mode::dark, Mode::light, Mode::system}) {
        const auto raw = BrandAppearance::rawValue(mode);
        const std::string key = "settings.appearance.mode." + std::string(raw);
        options.push_back({latin1(raw), localized(key)});
    }
    mode_ = new BrandSegment(localized("settings.appearance.mode.section"), options, QVariant(), this);
    mode_->setObjectName(QStringLiteral("appearanceMode"));
    connect(mode_, &BrandSegment::selected, this, [this](const QVariant& option) {
        DefaultsDesignSettings settings(defaults_);
        const auto mode = BrandAppearance::modeFromRaw(option.toString().toStdString());
        // Text that names no mode is dropped here, before anything is stored or applied.
        if (!mode)
            return;
        BrandAppearance::storeMode(settings, *mode);
        // The mode is read back from the settings, so the windows get what the store holds.
        BrandAppearance::apply(BrandAppearance::storedMode(settings));
        showStoredMode();
    });
    rows->addWidget(mode_);
    rows->addWidget(makeHelpLine("settings.appearance.mode.help"));
}

void AppearanceSettingsTab::addPaletteSections(SettingsForm& form)
{
    auto* rows = form.addSection("settings.appearance.preset.section");
    // The preset picker can be replaced while the page is open; this holder keeps its place in the
    // row, and presetSlot_ is where each new picker goes.
    auto* slot = new QWidget(this);
    presetSlot_ = new QVBoxLayout(slot);
    presetSlot_->setContentsMargins(0, 0, 0, 0);
    rows->addWidget(makeLabelledRow("settings.appearance.preset.picker", slot));

    rows = form.addSection("settings.appearance.palette.section");
    for (const PaletteRole role : allPaletteRoles) {
        // The well gets a function that asks the palette, not a fixed colour, so a repaint is
        // enough to show a change. The role is captured by value because the lambdas outlive the
        // loop.
        auto* well =
            new ColorWell([this, role] { return palette_.color(role); }, localized(nameKey(role)), this);
        well->setObjectName(QStringLiteral("paletteWell.") + latin1(rawValue(role)));
        connect(well, &ColorWell::colorChosen, this,
                [this, role](const QColor& color) { palette_.setColor(role, color); });
        // Kept only for repainting; the wells belong to the tab as its children.
        wells_.push_back(well);
        rows->addWidget(makeLabelledRow(nameKey(role), well));
    }
    rows->addWidget(makeHelpLine("settings.appearance.palette.help"));

    rows = form.addSection({});
    auto* reset =
        new BrandButton(BrandButtonKind::secondary, localized("settings.appearance.palette.reset"), this);
    reset->setObjectName(QStringLiteral("paletteReset"));
    // The reset goes straight to the palette, and the page follows through the changed signal like
    // any other palette change.
    connect(reset, &QAbstractButton::clicked, &palette_, &PaletteManager::resetToDefaults);
    auto* line = new QHBoxLayout;
    line->addWidget(reset);
    line->addStretch(1);
    rows->addLayout(line);
}

void AppearanceSettingsTab::showStoredMode()
{
    // A stored text that is none of the modes marks no segment (and is shown dark).
    const DefaultsDesignSettings settings(defaults_);
    // With nothing stored, the dark segment is marked. A stored "blue" would fail modeFromRaw()
    // and pass an invalid QVariant, which leaves no segment marked.
    const auto stored = settings.text(BrandAppearance::storageKey).value_or("dark");
    mode_->setSelection(BrandAppearance::modeFromRaw(stored) ? QString::fromStdString(stored) : QVariant());
}

void AppearanceSettingsTab::showPalette()
{
    // The custom segment exists once a hand-made set is stored, and stays.
    const bool hasCustom = defaults_.text(PaletteManager::customKey(PaletteRole::root)).has_value();
    // The picker is built on the first call and again when the custom choice comes or goes;
    // otherwise only its selection moves.
    if (preset_ == nullptr || hasCustom != presetHasCustom_)
        makePresetPicker(hasCustom);
    preset_->setSelection(static_cast<int>(palette_.matchingPreset()));
    for (ColorWell* well : wells_)
        well->update();
}

void AppearanceSettingsTab::makePresetPicker(bool withCustom)
{
    if (preset_ != nullptr) {
        // The old picker may be the one reporting a click just now.
        preset_->hide();
        // The old picker lives on until the event loop deletes it, so it gives up its name and a
        // search for "palettePreset" finds the new one.
        preset_->setObjectName(QString());
        preset_->deleteLater();
    }
    std::vector<BrandSegment::Option> options;
    // Custom is offered only on request; the other presets are listed in every case.
    for (const PalettePreset preset : allPalettePresets)
        if (preset != PalettePreset::custom || withCustom)
            options.push_back({static_cast<int>(preset), localized(localizationKey(preset))});
    preset_ = new BrandSegment(localized("settings.appearance.preset.picker"), options, QVariant(),
                               presetSlot_->parentWidget());
    preset_->setObjectName(QStringLiteral("palettePreset"));
    connect(preset_, &BrandSegment::selected, this, [this](const QVariant& option) {
        // The option is the preset's number, put in as an int above and cast back here.
        palette_.applyPreset(static_cast<PalettePreset>(option.toInt()));
    });
    presetSlot_->addWidget(preset_);
    // Remembered for showPalette(), which compares it with the store to decide on the next
    // rebuild.
    presetHasCustom_ = withCustom;
}

} // namespace qv
