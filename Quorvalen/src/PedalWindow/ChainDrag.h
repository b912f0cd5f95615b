#pragma once

#include "QuorvalenAudio/Pedalboard/PedalChain.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <map>
#include <optional>
#include <set>
#include <string>

namespace qv {

// Where the pointer is and where the dragged item was gripped (the pointer's offset from the
// item's top-left corner), both in the drag host's pointer space.
struct PedalHand {
    QPointF location;
    QSizeF grab;

    // Where the held copy's top-left corner goes.
    QPointF heldOrigin() const { return location - QPointF(grab.width(), grab.height()); }
};

// One drag of a chain item: the live order shown while the pointer moves, and the one order to
// commit when it is released. Slot frames are in the host's content space, which lies at
// `origin` in the pointer's space (the run's strip scrolls; the board's does not).
// [main thread]
class ChainDrag {
public:
    using Frames = std::map<std::string, QRectF>;

    const std::optional<std::string>& dragging() const { return dragging_; }
    const std::optional<PedalChain::Order>& liveOrder() const { return liveOrder_; }
    const PedalHand& hand() const { return hand_; }

    // Starts a drag of `id` gripped at `start`; refused (false) while the item has no frame yet,
    // so that the next movement retries.
    bool begin(const std::string& id, QPointF start, const Frames& frames, const PedalChain::Order& order,
               QPointF origin = {});
    // Follows the pointer; true when the live order changed. Items that count as drop targets are
    // `shown`, the plug-ins, the amplifier and the cabinet.
    bool move(QPointF location, const Frames& frames, const std::set<std::string>& shown,
              QPointF origin = {});
    // Recomputes the live order for the pointer where it is (after the content moved under it).
    bool refresh(const Frames& frames, const std::set<std::string>& shown, QPointF origin = {});
    // Ends the drag: the live order when its drop targets stand otherwise than in `committed`,
    // else none. A drop in place commits nothing, also after the pointer went away and back,
    // which would otherwise shift the pedals the host does not show.
    std::optional<PedalChain::Order> finish(const PedalChain::Order& committed);

    // The entries of an order that count as drop targets.
    static PedalChain::Order targets(const PedalChain::Order& order, const std::set<std::string>& shown);

private:
    std::optional<std::string> dragging_;
    std::set<std::string> shown_;
    std::optional<PedalChain::Order> liveOrder_;
    PedalHand hand_;
};

} // namespace qv
