#pragma once

#include "PedalWindow/PedalWindowServices.h"

#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace qv {

class BrandSegment;
class CategoryChips;
class PedalBoardPresetBar;
class PedalBoardSelectionStrip;
class PedalBoardView;
class PedalEditorPanel;
class PedalWindowController;
class SignalRun;

// What the pedal window shows, from top to bottom: the header (title, how many pedals are on, the
// mode switch and, by category, the chips), the preset bar (board mode), the board, the selected
// pedal's strip (board mode, while it is on the board), its editor panel and the signal chain
// run. The window and the Amp page's dock each show one; the dock's is compact (a smaller
// board). [main thread]
class PedalWindowContent : public QWidget {
    Q_OBJECT

public:
    PedalWindowContent(const PedalWindowServices& services, bool compact, QWidget* parent = nullptr);

    // The Amp page dock's content over the application's services.
    static PedalWindowContent* makeCompact(QWidget* parent = nullptr);

    PedalWindowController& controller() const { return *controller_; }
    PedalBoardView* board() const { return board_; }
    SignalRun* run() const { return run_; }
    PedalEditorPanel* editor() const { return editor_; }
    PedalBoardPresetBar* presetBar() const { return presetBar_; }
    PedalBoardSelectionStrip* selectionStrip() const { return strip_; }
    CategoryChips* chips() const { return chips_; }
    BrandSegment* modeSwitch() const { return modeSwitch_; }
    QString countText() const;

private:
    QWidget* makeHeader();
    void showMode();
    void showSelection();
    void showBoardState();

    PedalWindowController* controller_;
    QVBoxLayout* column_;
    QWidget* titleBlock_ = nullptr;
    QLabel* count_ = nullptr;
    BrandSegment* modeSwitch_ = nullptr;
    CategoryChips* chips_ = nullptr;
    PedalBoardPresetBar* presetBar_ = nullptr;
    PedalBoardView* board_ = nullptr;
    PedalBoardSelectionStrip* strip_ = nullptr;
    PedalEditorPanel* editor_ = nullptr;
    SignalRun* run_ = nullptr;
};

} // namespace qv
