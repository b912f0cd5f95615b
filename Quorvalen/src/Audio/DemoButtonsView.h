#pragma once

#include "Audio/DemoPlayer.h"
#include "Audio/Scheduler.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace qv {

class BassSampleLibrary;
class DemoBadge;
class DemoButton;
class DemoLoadingRow;
class DemoPowerHint;

// The Amp tab's demo strip: a badge and one button per demo loop (a loading row while
// the loops load). With the amplifier off the buttons are dimmed and a press shows,
// for 2.5 s, a hint under the strip instead of playing. [main thread]
class DemoButtonsView : public QWidget {
    Q_OBJECT

public:
    static constexpr double hintSeconds = 2.5;

    DemoButtonsView(DemoPlayer& player, BassSampleLibrary& library,
                    std::unique_ptr<Scheduler> scheduler = makeQtScheduler(), QWidget* parent = nullptr);
    ~DemoButtonsView() override;

    // Whether the amplifier is on.
    void setPowered(bool powered);
    // The Amp tab's counter: every change of its value shows the power hint.
    void setHintRequest(int request);
    void flashPowerHint();

    bool isPowerHintShown() const { return showPowerHint_; }
    DemoButton* button(DemoPlayer::DemoType type) const;
    bool showsLoadingRow() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void press(DemoPlayer::DemoType type);
    void placeHint();

    DemoPlayer& player_;
    BassSampleLibrary& library_;
    std::unique_ptr<Scheduler> scheduler_;
    DemoBadge* badge_;
    DemoButton* lourd_;
    DemoButton* funky_;
    DemoLoadingRow* loading_;
    QPointer<DemoPowerHint> hint_; // moves to the window while shown
    bool powered_ = false;
    int hintRequest_ = 0;
    bool showPowerHint_ = false;
    int hintGeneration_ = 0;
};

} // namespace qv
