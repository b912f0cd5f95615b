/*
 * Lays out one button for each entry of metronomePresetNames and passes a clicked button's preset
 * name to the engine. The engine gets the untranslated name; displayName supplies just the visible
 * text and the accessible label, so the language in use has no effect on which preset is applied.
 */
#include "Metronome/MetronomePresetsSection.h"

#include "Metronome/MetronomeControls.h"
#include "Metronome/MetronomeEngine.h"
#include "Metronome/MetronomePresets.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/TokenLabel.h"

#include "QuorvalenDesign/BrandType.h"

#include <QBoxLayout>
#include <QGridLayout>

#include <array>
#include <utility>

namespace qv {

QString MetronomePresetsSection::displayName(std::string_view name)
{
    // "6/8" has no row, so it falls through to the return at the end and is shown as it is, like
    // any name not listed here.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 7> keys{{
        {"Rock", "metronome.preset.rock"},
        {"Pop", "metronome.preset.pop"},
        {"Funk", "metronome.preset.funk"},
        {"Jazz", "metronome.preset.jazz"},
        {"Metal", "metronome.preset.metal"},
        {"Valse", "metronome.preset.waltz"},
        {"Ballade", "metronome.preset.ballad"},
    }};
    for (const auto& [preset, key] : keys)
        if (preset == name)
            return localized(key);
    // The length is passed along because a string_view need not end in a null character.
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

MetronomePresetsSection::MetronomePresetsSection(MetronomeEngine& engine, QWidget* parent) : QWidget(parent)
{
    // Made first, so that a screen reader meets the header before the buttons it heads.
    TokenLabel* header = metronomeHeader("metronome.section.presets", true, this);
    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(6);
    grid->setHorizontalSpacing(6);
    int index = 0;
    for (const std::string_view name : metronomePresetNames) {
        const QString shown = displayName(name);
        // The name may take the whole width of its column; only its height is inset.
        auto* button = new OutlinedButton(
            shown, {{}, BrandType::font(BrandType::caption()), QMargins(0, 6, 0, 6), QSize(), true}, this);
        button->setMinimumWidth(10);
        // Ignoring the text's width, together with the equal column stretches below, keeps the
        // four columns equally wide however long a translated name is.
        button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        button->setAccessibleName(localizedFormat("a11y.metronome.preset.label", {shown.toStdString()}));
        button->setAccessibleDescription(localized("a11y.metronome.preset.hint"));
        // The view is copied into the lambda and stays valid because it refers to a string
        // literal. The engine is held by reference, so it must outlive the buttons.
        connect(button, &QAbstractButton::clicked, this, [&engine, name] { engine.applyPreset(name); });
        // Fills row by row: index 5 goes to row 1, column 1.
        grid->addWidget(button, index / 4, index % 4);
        buttons_.push_back(button);
        ++index;
    }
    for (int column = 0; column < 4; ++column)
        grid->setColumnStretch(column, 1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(header);
    column->addLayout(grid);
}

} // namespace qv
