/*
 * Builds the row of options and keeps it in step with AppState. A click writes to the state alone;
 * the state's changed() signal then runs refresh(), which sets the look and the spoken value of
 * the controls. Changes made elsewhere in the application reach the toolbar by the same path.
 */
#include "Scales/ScalesToolbar.h"

#include "QuorvalenDesign/BrandChoice.h"
#include "QuorvalenDesign/BrandSegment.h"
#include "Shell/Localization/LocalizedNames.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/State/AppState.h"
#include "Shell/Views/FirstFitLayout.h"
#include "Shell/Views/QuickHelpHover.h"

#include <QHBoxLayout>

namespace qv {

ScalesToolbar::ScalesToolbar(AppState& state, QWidget* parent) : QWidget(parent), state_(state)
{
    std::vector<BrandSegment::Option> options;
    // The enum's number serves as the option's value; the selected handler below casts it back,
    // and refresh() selects by it.
    for (DisplayMode mode : allDisplayModes)
        options.push_back({static_cast<int>(mode), QString::fromStdString(localizedName(mode))});
    display_ = new BrandSegment(localized("scales.display.label"), options,
                                static_cast<int>(state_.displayMode()), this);
    display_->setAccessibleDescription(localized("a11y.display.hint"));
    reportQuickHelpHover(display_, "guide.scales.toolbar.display");
    connect(display_, &BrandSegment::selected, this, [this](const QVariant& option) {
        state_.setDisplayMode(static_cast<DisplayMode>(option.toInt()));
    });

    // Makes a toggle in the off state, whatever the state says; refresh() sets the real one at the
    // end of the constructor. The image name must have a ".fill" partner in the symbol table, as
    // addPair() provides.
    const auto toggle = [this](const char* image, const char* title, const char* hint, const char* topic) {
        auto* button = new BrandToggle(image, std::string(image) + ".fill", localized(title), false, this);
        button->setAccessibleDescription(localized(hint));
        reportQuickHelpHover(button, topic);
        return button;
    };
    colors_ =
        toggle("paintpalette", "scales.berklee.label", "a11y.berklee.hint", "guide.scales.toolbar.colors");
    sevenths_ =
        toggle("7.circle", "scales.seventh.label", "a11y.seventh.hint", "guide.scales.toolbar.seventh");
    fingering_ =
        toggle("hand.raised", "scales.fingering", "a11y.fingering.hint", "guide.scales.toolbar.fingering");
    chordExplorer_ = toggle("square.grid.2x2", "scales.chordexplorer.label", "a11y.chordexplorer.hint",
                            "guide.scales.toolbar.harmony");
    // The new value is the opposite of what the state holds, not of what the button shows, so the
    // two cannot drift apart through a click.
    connect(colors_, &QAbstractButton::clicked, this,
            [this] { state_.setShowHarmonicGradient(!state_.showHarmonicGradient()); });
    connect(sevenths_, &QAbstractButton::clicked, this,
            [this] { state_.setShowSeventhChords(!state_.showSeventhChords()); });
    connect(fingering_, &QAbstractButton::clicked, this,
            [this] { state_.setShowFingering(!state_.showFingering()); });
    connect(chordExplorer_, &QAbstractButton::clicked, this,
            [this] { state_.setShowChordExplorer(!state_.showChordExplorer()); });

    // The four toggles share one widget, so the outer layout places two items, the segment and
    // this row, and the toggles stay together.
    auto* toggles = new QWidget(this);
    auto* toggleRow = new QHBoxLayout(toggles);
    toggleRow->setContentsMargins(0, 0, 0, 0);
    toggleRow->setSpacing(8);
    for (BrandToggle* button : {colors_, sevenths_, fingering_, chordExplorer_})
        toggleRow->addWidget(button);
    auto* layout = new FirstFitLayout(14, 10, Qt::AlignVCenter, this);
    layout->addWidget(display_);
    layout->addWidget(toggles);

    connect(&state_, &AppState::changed, this, &ScalesToolbar::refresh);
    // The first fill: until here the toggles are all off and have no spoken value.
    refresh();
}

void ScalesToolbar::refresh()
{
    display_->setSelection(static_cast<int>(state_.displayMode()));
    const auto enabled = [](bool on) { return localized(on ? "a11y.enabled" : "a11y.disabled"); };
    colors_->setOn(state_.showHarmonicGradient());
    colors_->setSpokenValue(enabled(state_.showHarmonicGradient()));
    sevenths_->setOn(state_.showSeventhChords());
    // This toggle chooses between two kinds of chord, so it speaks the kind shown, sevenths or
    // triads, instead of enabled or disabled.
    sevenths_->setSpokenValue(
        localized(state_.showSeventhChords() ? "a11y.seventh.value.sevenths" : "a11y.seventh.value.triads"));
    fingering_->setOn(state_.showFingering());
    fingering_->setSpokenValue(enabled(state_.showFingering()));
    chordExplorer_->setOn(state_.showChordExplorer());
    chordExplorer_->setSpokenValue(enabled(state_.showChordExplorer()));
}

} // namespace qv
