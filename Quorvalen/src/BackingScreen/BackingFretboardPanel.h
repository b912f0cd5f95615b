#pragma once

#include "BackingScreen/ChangeClock.h"
#include "BackingScreen/FretboardNow.h"

#include <QWidget>

#include <memory>

namespace qv {

class AppState;
class BackingBassTab;
class BackingDropdown;
class BackingNeckView;
class FretboardChordBlock;
class NeckOptionsStrip;
class PaletteManager;
class ScaleRuleButton;
class TrackScreenController;

// The playing fretboard of the track screen: the chord now and next with their scales
// and the beat dots, the scale-rule and tuning menus, the neck and its options. While the
// song plays it follows the playhead every 50 ms and redraws only what changed; otherwise
// it shows the bar and beat selected on the screen. Under the neck a tab strip shows the
// bass notes of the bar while the neck shows them. [main thread]
class BackingFretboardPanel : public QWidget {
    Q_OBJECT

public:
    BackingFretboardPanel(TrackScreenController& controller, const AppState& appState,
                          PaletteManager& palette, QWidget* parent = nullptr);
    ~BackingFretboardPanel() override;

    BackingNeckView* neck() const { return neck_; }
    BackingBassTab* bassTab() const { return bassTab_; }
    BackingDropdown* tuningMenu() const { return tuningMenu_; }
    NeckOptionsStrip* options() const { return options_; }
    // The row of the chord block and the two menus.
    QWidget* header() const { return header_; }
    bool follows() const { return clock_->running(); }

    // Reads the value afresh (a change of the session, the selection or the settings).
    void refresh();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The controller's value with the bass line of the bar in the tuning shown.
    FretboardNow makeNow() const;
    void show(const FretboardNow& now);
    void fillTuningMenu();

    TrackScreenController& controller_;
    const AppState& appState_;
    QWidget* header_ = nullptr;
    FretboardChordBlock* chordBlock_;
    ScaleRuleButton* scaleButton_;
    BackingDropdown* tuningMenu_;
    BackingNeckView* neck_;
    BackingBassTab* bassTab_;
    NeckOptionsStrip* options_;
    std::unique_ptr<ChangeClock<FretboardNow>> clock_;
};

} // namespace qv
