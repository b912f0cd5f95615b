#pragma once

#include "PedalWindow/ChainDrag.h"
#include "PedalWindow/RunLayout.h"

#include "QuorvalenDesign/BrandMotion.h"

#include <QWidget>

#include <optional>

class QAbstractButton;
class QPropertyAnimation;
class QPushButton;
class QScrollArea;
class QTimer;

namespace qv {

class HeldPedal;
class PedalWindowController;
class RunStrip;

// The strip under the pedal window that shows the order the bass signal passes the chain, from
// "IN" to "OUT", and changes it: a pedal or plug-in dragged along the strip (which scrolls while
// the pointer stays near an edge), "earlier" and "later" in its menu, and a button back to the
// classic order. A click on a pedal selects it; on a plug-in, opens its editor. The keyboard and
// assistive technology reach every stage and do the same (see `RunStrip`). Every finished change
// goes to the controller once. [main thread]
class SignalRun : public QWidget {
    Q_OBJECT

public:
    explicit SignalRun(PedalWindowController& controller, QWidget* parent = nullptr);

    // Lays the strip out again for the controller's order (or this run's live order while
    // dragging); the stages slide to their new places along `slide` when one is given.
    void sync();
    void sync(const Motion& slide);

    PedalChain::Order shownOrder() const;
    const std::vector<RunItem>& items() const { return items_; }
    const ChainDrag& drag() const { return drag_; }
    bool showsClassicButton() const;
    QAbstractButton* classicButton() const;
    QScrollArea* scrollArea() const { return scroll_; }
    RunStrip* strip() const { return strip_; }
    // The menu's two orders for an entry; none where it cannot move.
    std::optional<PedalChain::Order> steppedOrder(const std::string& id, int step) const;
    // What a click does to a stage: a pedal is selected, a plug-in's editor opens.
    void press(const std::string& id);
    // Moves an entry one place earlier (-1) or later (+1) where it can go.
    void step(const std::string& id, int step);
    // The running scroll of a drag near an edge, if any.
    const QPropertyAnimation* edgeScrollAnimation() const { return edgeScroll_; }

    // Pointer handling of the strip, in its own coordinates.
    void pressed(QPointF point);
    void moved(QPointF point);
    void released(QPointF point);
    void menuRequested(QPointF point, QPoint globalPosition);

private:
    const RunItem* itemAt(QPointF point) const;
    ChainDrag::Frames frames() const;
    QPointF contentOrigin() const;
    QPointF viewportPoint(QPointF stripPoint) const;
    void scrollStep();
    void followScrolledContent();

    PedalWindowController& controller_;
    QScrollArea* scroll_;
    RunStrip* strip_;
    HeldPedal* held_;
    QPushButton* classic_;
    QTimer* scrollTimer_;
    QPropertyAnimation* edgeScroll_;
    // How the next layout moves the stages; none: they jump.
    std::optional<Motion> slide_;
    std::vector<RunItem> items_;
    ChainDrag drag_;
    std::optional<std::pair<std::string, QPointF>> press_;
};

} // namespace qv
