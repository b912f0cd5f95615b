#pragma once

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace qv::PedalChain {

using Order = std::vector<std::string>;

/// The 22 built-in pedals, the amplifier and the cabinet, in their default order. A token's position
/// here is also its chain entry number on the render thread.
inline constexpr std::array<std::string_view, 24> defaultOrder{
    "Noise Gate", "Compressor", "Octaver", "Synth",  "Wah",      "Envelope Filter", "Boost", "@amp",
    "Overdrive",  "Distortion", "Fuzz",    "Plasma", "Fracture", "Swarm",           "Warp",  "Chorus",
    "Flanger",    "Phaser",     "Tremolo", "Tape",   "Delay",    "Reverb",          "EQ",    "@cab"};

inline constexpr std::string_view ampToken = "@amp";
inline constexpr std::string_view cabinetToken = "@cab";
inline constexpr std::string_view pluginPrefix = "@plugin:";
/// Chain entries from this number on name the plug-in stages handed to a publish.
inline constexpr int firstPluginEntry = 24;

/// Position of a built-in token in the default order; none for any other text. [any thread]
std::optional<int> builtInPosition(std::string_view token);
bool isPluginToken(std::string_view token);
Order defaultOrderList();

/// Any stored or edited list turned into a valid chain: every built-in once, the cabinet after every
/// other built-in, distinct plug-in tokens kept next to the built-in they stood before. An absent or
/// empty list gives the default order. [any thread]
Order normalizedOrder(const std::optional<Order>& stored);

/// The render thread's entries for an order: built-ins by default position, a plug-in by 24 plus its
/// index among `pluginKeys` (dropped when absent).
std::vector<int> entries(const Order& order, const std::vector<std::string>& pluginKeys);

/// A new order without plug-in tokens, with the plug-ins of `current` placed before the built-in they
/// stood before.
Order keepPluginPlacement(const Order& current, const Order& next);

/// Drops plug-in tokens that are not loaded and appends loaded ones that are missing.
Order reconcile(const Order& order, const std::vector<std::string>& loadedKeys);

/// Moves a token before `target`, or to its default end (plug-ins at the very end, built-ins before the
/// cabinet). The cabinet never moves.
Order moveOrder(std::string_view token, const std::optional<std::string>& target, const Order& order);

/// One step left (direction < 0) or right among the visible tokens; none when the move is impossible.
std::optional<Order> stepOrder(std::string_view token, int direction, const std::set<std::string>& visibleIds,
                               const Order& order);

/// A slot's frame in a view whose y grows downwards.
struct SlotFrame {
    double x = 0, y = 0, width = 0, height = 0;
};

/// The order while a slot is dragged to (x, y): the dragged token goes before the first visible slot
/// below the point, or on the point's row to its right.
Order dragOrder(std::string_view token, const std::map<std::string, SlotFrame>& slotFrames,
                const std::set<std::string>& visibleIds, const Order& order, double x, double y);

} // namespace qv::PedalChain
