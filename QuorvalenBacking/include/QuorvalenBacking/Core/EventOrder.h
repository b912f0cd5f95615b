#pragma once

#include <algorithm>
#include <vector>

namespace qv {

/// Puts events in ascending `tick` order; events at one tick keep the order they were written
/// in, which later passes (the hi-hat chokes pairing each hi-hat with the next) rely on.
template <typename Event> void sortByTick(std::vector<Event>& events)
{
    std::stable_sort(events.begin(), events.end(),
                     [](const Event& a, const Event& b) { return a.tick < b.tick; });
}

} // namespace qv
