#pragma once

#include "PedalWindow/RunLayout.h"

#include "QuorvalenDesign/AnimatedValue.h"

#include <QWidget>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qv {

class PedalWindowController;
class SignalRun;

// The scrolling content of the signal run: paints its items, hands the pointer to the run, and
// lets the keyboard walk the stages (Left and Right, Home and End), press one (Space, Return),
// move it earlier or later (Ctrl+Left, Ctrl+Right) and open its menu. When the order changes the
// stages slide from their old places to their new ones. [main thread]
class RunStrip : public QWidget {
    Q_OBJECT

public:
    RunStrip(SignalRun& run, PedalWindowController& controller, QWidget* parent = nullptr);

    SignalRun& run() const { return run_; }
    PedalWindowController& controller() const { return controller_; }

    void paintItem(QPainter& painter, const RunItem& item) const;

    // The stages a user reaches (amplifier, cabinet, plug-ins and pedals), in the run's order.
    std::vector<const RunItem*> stages() const;
    // The stage the keyboard is on: the one it last went to while the run still shows it, else
    // the selected pedal, else the first stage.
    const RunItem* keyedStage() const;
    void keyTo(const std::string& id);

    // After a new layout: slides every item from where it was shown in `before` to its place now
    // along `motion`, or (without one) puts it there at once. A layout that moved nothing lets a
    // running slide go on.
    void slideFrom(const std::vector<RunItem>& before, const std::optional<Motion>& motion);
    // Where an item is drawn now: its frame, moved while the run slides.
    QRectF shownFrame(const RunItem& item) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    std::string slideKey(std::size_t index) const;

    SignalRun& run_;
    PedalWindowController& controller_;
    std::optional<std::string> keyed_;
    // Per item (a cable goes with the stage after it): how far left of its place it stood.
    std::map<std::string, double> slideOffsets_;
    AnimatedValue slide_;
};

} // namespace qv
