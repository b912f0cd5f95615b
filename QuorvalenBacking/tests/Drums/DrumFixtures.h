#pragma once

#include "QuorvalenBacking/Drums/DrumPerformance.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace qv::test {

/// A 4/4 loop at 480 ticks a beat of these (tick, voice) hits at velocity 90, on the
/// voice's usual note.
inline DrumPerformance drumLoop(std::int64_t bars,
                                std::initializer_list<std::pair<std::int64_t, DrumVoice>> hits,
                                const Meter& meter = Meter::fourFour)
{
    std::vector<DrumPerformance::Note> notes;
    for (const auto& [tick, voice] : hits) {
        constexpr std::uint8_t noteOf[] = {36, 38, 37, 42, 46, 46, 44, 51, 53, 49, 48, 45, 43};
        notes.push_back({tick, noteOf[static_cast<int>(voice)], voice, 90});
    }
    return DrumPerformance::fromNotes(480, meter, bars, notes, {});
}

/// Every tick of the hits, in order.
inline std::vector<std::int64_t> ticksOf(const std::vector<DrumHit>& hits)
{
    std::vector<std::int64_t> ticks;
    for (const DrumHit& hit : hits) {
        ticks.push_back(hit.tick);
    }
    return ticks;
}

} // namespace qv::test
