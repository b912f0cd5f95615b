/*
 * Turns pointer positions into a provisional order of the chain while the committed order stays
 * untouched. A drag starts with begin, which records the grip and copies the order; move stores
 * the pointer and has refresh ask PedalChain::dragOrder for a candidate; finish hands out the
 * result and clears the drag. The shown set of the latest refresh is kept so that finish compares
 * by the same drop targets.
 */
#include "PedalWindow/ChainDrag.h"

#include <algorithm>
#include <iterator>

namespace qv {

bool ChainDrag::begin(const std::string& id, QPointF start, const Frames& frames,
                      const PedalChain::Order& order, QPointF origin)
{
    const auto frame = frames.find(id);
    if (frame == frames.end())
        return false;
    const QPointF corner = frame->second.topLeft() + origin;
    hand_.grab = QSizeF(start.x() - corner.x(), start.y() - corner.y());
    hand_.location = start;
    dragging_ = id;
    liveOrder_ = order;
    shown_.clear();
    return true;
}

bool ChainDrag::move(QPointF location, const Frames& frames, const std::set<std::string>& shown,
                     QPointF origin)
{
    hand_.location = location;
    return refresh(frames, shown, origin);
}

bool ChainDrag::refresh(const Frames& frames, const std::set<std::string>& shown, QPointF origin)
{
    if (!dragging_ || !liveOrder_)
        return false;
    const auto frame = frames.find(*dragging_);
    if (frame == frames.end())
        return false;
    // Half the item's size leads from the held corner to its centre, and subtracting origin moves
    // that from pointer space into the space of the frames. With location 100, grab 20, width 80
    // and origin 10, x is 100 - 20 + 40 - 10 = 110.
    const QPointF centre = hand_.heldOrigin() + frame->second.center() - frame->second.topLeft() - origin;
    std::map<std::string, PedalChain::SlotFrame> targetFrames;
    for (const auto& [id, rect] : frames)
        targetFrames[id] = {rect.x(), rect.y(), rect.width(), rect.height()};
    shown_ = shown;
    PedalChain::Order candidate =
        PedalChain::dragOrder(*dragging_, targetFrames, shown, *liveOrder_, centre.x(), centre.y());
    // A candidate that merely moves entries outside the drop targets is discarded, so the live
    // order keeps their places.
    if (targets(candidate, shown) == targets(*liveOrder_, shown))
        return false;
    liveOrder_ = std::move(candidate);
    return true;
}

std::optional<PedalChain::Order> ChainDrag::finish(const PedalChain::Order& committed)
{
    std::optional<PedalChain::Order> result;
    if (liveOrder_ && targets(*liveOrder_, shown_) != targets(committed, shown_))
        result = std::move(liveOrder_);
    dragging_.reset();
    liveOrder_.reset();
    return result;
}

PedalChain::Order ChainDrag::targets(const PedalChain::Order& order, const std::set<std::string>& shown)
{
    PedalChain::Order result;
    std::copy_if(order.begin(), order.end(), std::back_inserter(result), [&](const std::string& id) {
        return shown.count(id) || PedalChain::isPluginToken(id) || id == PedalChain::ampToken
               || id == PedalChain::cabinetToken;
    });
    return result;
}

} // namespace qv
