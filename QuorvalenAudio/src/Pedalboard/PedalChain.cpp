/*
 * Edits and repairs the order of the chain, a list of tokens that are either built-ins from the
 * default order or plug-ins known by their prefix. normalizedOrder holds the shared rules: each
 * built-in once, the cabinet last among them, and each plug-in once, ahead of the built-in that
 * followed it in the stored order. The editing functions change a list and pass it through there,
 * so they may leave it briefly out of shape. entries then turns the result into the numbers the
 * renderer runs.
 */
#include "QuorvalenAudio/Pedalboard/PedalChain.h"

#include <algorithm>

namespace qv::PedalChain {

namespace {

bool contains(const Order& order, std::string_view token)
{
    return std::find(order.begin(), order.end(), token) != order.end();
}

Order::iterator find(Order& order, std::string_view token)
{
    return std::find(order.begin(), order.end(), token);
}

// The first built-in token after position `from` of `order`, if any.
std::optional<std::string> builtInAfter(const Order& order, std::size_t from)
{
    for (std::size_t i = from + 1; i < order.size(); ++i) {
        if (builtInPosition(order[i]))
            return order[i];
    }
    return std::nullopt;
}

// The first occurrence of a token wins; repeats, plug-ins and unknown tokens drop out here.
Order builtInsInStoredOrder(const Order& stored)
{
    Order result;
    for (const auto& token : stored) {
        if (builtInPosition(token) && !contains(result, token))
            result.push_back(token);
    }
    return result;
}

// A missing built-in goes right after its nearest present predecessor in the default order.
void restoreMissingBuiltIns(Order& result)
{
    // Going up the default order means the predecessors are already back when a token is placed.
    // With default A B C D and stored D A, B goes after A and C after B, giving D A B C. A missing
    // first token goes to the front.
    for (std::size_t position = 0; position < defaultOrder.size(); ++position) {
        const std::string token(defaultOrder[position]);
        if (contains(result, token))
            continue;
        auto at = result.begin();
        for (std::size_t before = position; before-- > 0;) {
            if (auto found = find(result, defaultOrder[before]); found != result.end()) {
                at = found + 1;
                break;
            }
        }
        result.insert(at, token);
    }
}

void placePlugins(const Order& stored, Order& result)
{
    std::set<std::string> handled;
    for (std::size_t i = 0; i < stored.size(); ++i) {
        const auto& token = stored[i];
        // A plug-in listed twice keeps its first place.
        if (!isPluginToken(token) || !handled.insert(token).second)
            continue;
        const auto next = builtInAfter(stored, i);
        // Inserting right before the same built-in keeps neighbours in order: for stored P Q X, P
        // lands before X, then Q between them. A plug-in with no built-in after it goes to the
        // very end, behind the cabinet.
        if (next)
            result.insert(find(result, *next), token);
        else
            result.push_back(token);
    }
}

// The moved token, plug-ins, amp and cabinet count as visible even when their ids are not in the
// set.
std::vector<std::string> visibleTokens(std::string_view token, const std::set<std::string>& visibleIds,
                                       const Order& order)
{
    std::vector<std::string> visible;
    for (const auto& candidate : order) {
        if (candidate == token || visibleIds.count(candidate) || isPluginToken(candidate)
            || candidate == ampToken || candidate == cabinetToken)
            visible.push_back(candidate);
    }
    return visible;
}

} // namespace

std::optional<int> builtInPosition(std::string_view token)
{
    for (std::size_t i = 0; i < defaultOrder.size(); ++i) {
        if (defaultOrder[i] == token)
            return static_cast<int>(i);
    }
    return std::nullopt;
}

bool isPluginToken(std::string_view token)
{
    return token.substr(0, pluginPrefix.size()) == pluginPrefix;
}

Order defaultOrderList()
{
    return Order(defaultOrder.begin(), defaultOrder.end());
}

Order normalizedOrder(const std::optional<Order>& stored)
{
    if (!stored)
        return defaultOrderList();
    Order result = builtInsInStoredOrder(*stored);
    restoreMissingBuiltIns(result);
    // Needs the restore step first, since erase must be given an element that exists. Plug-ins
    // come afterwards so that they can still end up behind the cabinet.
    result.erase(find(result, cabinetToken));
    result.emplace_back(cabinetToken);
    placePlugins(*stored, result);
    return result;
}

// A plug-in's number is firstPluginEntry plus its index in pluginKeys, so the second key gives
// firstPluginEntry + 1. The keys must therefore be in the same order as the stages they stand for.
// A plug-in without a key yields no entry.
std::vector<int> entries(const Order& order, const std::vector<std::string>& pluginKeys)
{
    std::vector<int> result;
    for (const auto& token : normalizedOrder(order)) {
        if (const auto position = builtInPosition(token)) {
            result.push_back(*position);
            continue;
        }
        const auto key = std::find(pluginKeys.begin(), pluginKeys.end(), token);
        if (key != pluginKeys.end())
            result.push_back(firstPluginEntry + static_cast<int>(key - pluginKeys.begin()));
    }
    return result;
}

// Takes the built-in order from next and the plug-in places from current; plug-ins in next are
// ignored. With current P X Y and next Y X, P stays ahead of X and the result is Y P X.
Order keepPluginPlacement(const Order& current, const Order& next)
{
    Order result;
    std::copy_if(next.begin(), next.end(), std::back_inserter(result),
                 [](const std::string& token) { return !isPluginToken(token); });
    for (std::size_t i = 0; i < current.size(); ++i) {
        if (!isPluginToken(current[i]))
            continue;
        const auto following = builtInAfter(current, i);
        if (following && contains(result, *following))
            result.insert(find(result, *following), current[i]);
        else
            result.push_back(current[i]);
    }
    return normalizedOrder(result);
}

// Drops plug-ins that are no longer loaded and appends newly loaded ones at the end, leaving the
// others in place.
Order reconcile(const Order& order, const std::vector<std::string>& loadedKeys)
{
    Order result;
    for (const auto& token : order) {
        if (!isPluginToken(token) || contains(loadedKeys, token))
            result.push_back(token);
    }
    for (const auto& key : loadedKeys) {
        if (!contains(result, key))
            result.push_back(key);
    }
    return normalizedOrder(result);
}

Order moveOrder(std::string_view token, const std::optional<std::string>& target, const Order& order)
{
    Order result = normalizedOrder(order);
    // The cabinet cannot be moved, and a token that is its own target or not in the order changes
    // nothing; the caller still gets a normalized order.
    if (token == cabinetToken || (target && *target == token) || !contains(result, token))
        return result;
    const std::string moving(token);
    result.erase(find(result, token));
    if (target && contains(result, *target))
        result.insert(find(result, *target), moving);
    else if (isPluginToken(moving))
        result.push_back(moving);
    else
        result.insert(find(result, cabinetToken), moving);
    // A built-in put before a plug-in that sits behind the cabinet would land behind the cabinet
    // too; normalizing moves the cabinet after it again.
    return normalizedOrder(result);
}

// Moves a token by one visible place, jumping hidden pedals on the way. An empty result means
// there is no step to take in that direction.
std::optional<Order> stepOrder(std::string_view token, int direction, const std::set<std::string>& visibleIds,
                               const Order& order)
{
    const Order normalized = normalizedOrder(order);
    const auto visible = visibleTokens(token, visibleIds, normalized);
    const auto at = std::find(visible.begin(), visible.end(), token);
    if (token == cabinetToken || at == visible.end())
        return std::nullopt;
    const auto i = static_cast<std::size_t>(at - visible.begin());
    if (direction < 0) {
        if (i == 0)
            return std::nullopt;
        return moveOrder(token, visible[i - 1], normalized);
    }
    // Plug-ins may step past the cabinet, built-ins may not.
    if (i + 1 >= visible.size() || (!isPluginToken(token) && visible[i + 1] == cabinetToken))
        return std::nullopt;
    // Moving right means going before the token two places on: in A T B C, T is put before C,
    // giving A B T C. With nothing there, moveOrder uses the end.
    const std::optional<std::string> target =
        i + 2 < visible.size() ? std::optional<std::string>(visible[i + 2]) : std::nullopt;
    return moveOrder(token, target, normalized);
}

// The target is the first shown token whose slot comes after the drop point in reading order; if
// there is none, the token goes to the end.
Order dragOrder(std::string_view token, const std::map<std::string, SlotFrame>& slotFrames,
                const std::set<std::string>& visibleIds, const Order& order, double x, double y)
{
    std::optional<std::string> target;
    for (const auto& candidate : order) {
        if (candidate == token)
            continue;
        if (!(visibleIds.count(candidate) || isPluginToken(candidate) || candidate == ampToken
              || candidate == cabinetToken))
            continue;
        const auto frame = slotFrames.find(candidate);
        if (frame == slotFrames.end())
            continue;
        const auto& f = frame->second;
        const bool below = f.y > y;
        // The slot's centre decides: for a slot at x 100 with width 80, a drop at 130 goes before
        // it and one at 150 goes after.
        const bool onRowToTheRight = f.y + f.height >= y && f.x + f.width / 2 > x;
        if (below || onRowToTheRight) {
            target = candidate;
            break;
        }
    }
    return moveOrder(token, target, order);
}

} // namespace qv::PedalChain
