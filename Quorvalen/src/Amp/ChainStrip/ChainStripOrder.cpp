#include "Amp/ChainStrip/ChainStripOrder.h"

#include <algorithm>
#include <optional>

namespace qv::ChainStripOrder {

namespace {

bool isDropTarget(const PedalChain::SlotFrame& frame, double x, double y)
{
    const bool below = frame.y > y;
    const bool onRowToTheRight = frame.y + frame.height >= y && frame.x + frame.width / 2 > x;
    return below || onRowToTheRight;
}

// The shown entry that follows `entry` in `shown`, if any.
std::optional<std::string> nextShown(const std::vector<std::string>& shown, const std::string& entry)
{
    const auto at = std::find(shown.begin(), shown.end(), entry);
    if (at == shown.end() || at + 1 == shown.end())
        return std::nullopt;
    return *(at + 1);
}

// `moving` placed just after the tile `tile`, before whatever hidden entry follows that tile.
PedalChain::Order afterTile(const std::string& moving, const std::string& tile,
                            const PedalChain::Order& order)
{
    const auto last = std::find(order.begin(), order.end(), tile);
    const auto following =
        std::find_if(last + 1, order.end(), [&](const std::string& entry) { return entry != moving; });
    return PedalChain::moveOrder(
        moving, following == order.end() ? std::nullopt : std::optional<std::string>(*following), order);
}

// The shown entries in the order `order` puts them.
std::vector<std::string> shownIn(const PedalChain::Order& order, const std::vector<std::string>& shown)
{
    std::vector<std::string> kept;
    std::copy_if(order.begin(), order.end(), std::back_inserter(kept), [&](const std::string& item) {
        return std::find(shown.begin(), shown.end(), item) != shown.end();
    });
    return kept;
}

// Whether the tiles would show `moved` differently from `order`. A move the strip does not show (a
// pedal that cannot pass a plug-in standing after the cabinet, sent across the amplifier instead)
// must not change the sound.
bool showsAChange(const PedalChain::Order& moved, const std::vector<std::string>& shown,
                  const PedalChain::Order& order)
{
    return shownIn(moved, shown) != shownIn(PedalChain::normalizedOrder(order), shown);
}

} // namespace

std::vector<std::string> shownEntries(const PedalChain::Order& order, const std::set<std::string>& switchedOn,
                                      const std::set<std::string>& loadedPlugins)
{
    std::vector<std::string> shown;
    std::copy_if(order.begin(), order.end(), std::back_inserter(shown), [&](const std::string& entry) {
        return PedalChain::isPluginToken(entry) ? loadedPlugins.count(entry) > 0
                                                : switchedOn.count(entry) > 0;
    });
    return shown;
}

PedalChain::Order dragOrder(const std::string& dragged,
                            const std::map<std::string, PedalChain::SlotFrame>& frames,
                            const std::vector<std::string>& shown, const PedalChain::Order& order, double x,
                            double y)
{
    if (std::find(shown.begin(), shown.end(), dragged) == shown.end())
        return order;
    std::optional<std::string> target;
    std::optional<std::string> lastOther;
    for (const auto& entry : shown) {
        if (entry == dragged)
            continue;
        lastOther = entry;
        const auto frame = frames.find(entry);
        if (!target && frame != frames.end() && isDropTarget(frame->second, x, y))
            target = entry;
    }
    if (target == nextShown(shown, dragged))
        return order; // dropped where it shows already
    auto moved =
        target ? PedalChain::moveOrder(dragged, *target, order) : afterTile(dragged, *lastOther, order);
    return showsAChange(moved, shown, order) ? moved : order;
}

std::optional<PedalChain::Order> stepOrder(const std::string& entry, int step,
                                           const std::vector<std::string>& shown,
                                           const PedalChain::Order& order)
{
    const auto at = std::find(shown.begin(), shown.end(), entry);
    if (at == shown.end())
        return std::nullopt;
    const auto index = static_cast<std::size_t>(at - shown.begin());
    PedalChain::Order moved;
    if (step < 0) {
        if (index == 0)
            return std::nullopt;
        moved = PedalChain::moveOrder(entry, shown[index - 1], order);
    } else {
        if (index + 1 >= shown.size())
            return std::nullopt;
        moved = index + 2 < shown.size() ? PedalChain::moveOrder(entry, shown[index + 2], order)
                                         : afterTile(entry, shown[index + 1], order);
    }
    if (!showsAChange(moved, shown, order))
        return std::nullopt;
    return moved;
}

} // namespace qv::ChainStripOrder
