#pragma once

#include "QuorvalenBacking/Arrangement/BackingArrangement.h"
#include "QuorvalenBacking/Core/ArrangedBar.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace qv {

/// The bar an event belongs to: the last bar starting at or before its tick plus a
/// thirty-second note, so that a hit played just ahead of a bar line belongs to that bar.
/// None before the first bar.
std::optional<std::size_t> owningBar(std::int64_t tick, const std::vector<ArrangedBar>& bars,
                                     std::int64_t division);

/// The events whose owning bar passes `keep` (bar 0 standing in for events before the first
/// bar), in their order.
template <typename Event>
std::vector<Event> eventsOfBars(const std::vector<Event>& events, const std::vector<ArrangedBar>& bars,
                                std::int64_t division,
                                const std::function<bool(std::optional<std::size_t>)>& keep)
{
    std::vector<Event> kept;
    for (const Event& event : events) {
        if (keep(owningBar(event.tick, bars, division))) {
            kept.push_back(event);
        }
    }
    return kept;
}

/// The events of the bars whose play choice is `target`; events before the first bar take
/// the song's choice.
template <typename Event>
std::vector<Event>
eventsWithCombo(const std::vector<Event>& events, const std::vector<ArrangedBar>& bars, std::int64_t division,
                const std::vector<BackingArrangement::Combo>& combos, const BackingArrangement::Combo& base,
                const BackingArrangement::Combo& target)
{
    return eventsOfBars<Event>(events, bars, division, [&](std::optional<std::size_t> bar) {
        return (bar && *bar < combos.size() ? combos[*bar] : base) == target;
    });
}

} // namespace qv
