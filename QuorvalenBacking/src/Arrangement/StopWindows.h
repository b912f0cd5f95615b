#pragma once

#include "QuorvalenBacking/Chart/PlayedBar.h"
#include "QuorvalenBacking/Core/ArrangedBar.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace qv {

/// A bar marked stop: the band hits its first beat and is silent until the next bar.
struct StopWindow {
    std::size_t bar = 0;
    std::int64_t start = 0;
    std::int64_t end = 0;
    std::int64_t ticksPerPulse = 0;
};

std::vector<StopWindow> stopWindows(const std::vector<ArrangedBar>& bars,
                                    const std::vector<PlayedBar>& played, std::int64_t endTick,
                                    std::int64_t division);

/// Silences the stops: an event in a stop bar after its first half pulse goes, one on the
/// stop hit is cut to three quarters of a pulse, one held into the stop ends at its bar line.
template <typename Event> void applyStops(std::vector<Event>& events, const std::vector<StopWindow>& windows)
{
    if (windows.empty()) {
        return;
    }
    std::vector<Event> kept;
    kept.reserve(events.size());
    for (Event& event : events) {
        bool silenced = false;
        for (const StopWindow& window : windows) {
            const std::int64_t half = window.start + window.ticksPerPulse / 2;
            if (event.tick >= half && event.tick < window.end) {
                silenced = true;
            } else if (event.tick >= window.start && event.tick < half) {
                event.duration = std::min(event.duration, window.ticksPerPulse * 3 / 4);
            } else if (event.tick < window.start && event.tick + event.duration > window.start) {
                event.duration = std::max<std::int64_t>(1, window.start - event.tick);
            } else {
                continue;
            }
            break;
        }
        if (!silenced) {
            kept.push_back(std::move(event));
        }
    }
    events = std::move(kept);
}

} // namespace qv
