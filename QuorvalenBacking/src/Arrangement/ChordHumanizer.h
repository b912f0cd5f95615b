#pragma once

#include "QuorvalenBacking/Comping/CompingRandom.h"
#include "QuorvalenBacking/Core/ArrangedBar.h"
#include "QuorvalenBacking/Core/Humanize.h"
#include "QuorvalenBacking/Drums/DrumPerformance.h"
#include "QuorvalenBacking/Drums/GrooveAnalysis.h"

#include <cstdint>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

namespace qv {

/// Plays written chords like a hand: the start pulled toward the drummer's timing, a strum
/// offset and a velocity for every note. Keeps the groove analysis of each meter it meets.
class ChordHumanizer {
public:
    /// `performances` gives the drum loop of a meter, null when there is none.
    ChordHumanizer(Humanize humanize, double ticksPerSecond, std::int64_t floor,
                   std::function<const DrumPerformance*(const Meter&)> performances)
        : humanize_(humanize), ticksPerSecond_(ticksPerSecond), floor_(floor),
          performances_(std::move(performances))
    {
    }

    struct Played {
        std::int64_t tick = 0;
        std::vector<std::int64_t> offsets{};
        std::vector<std::uint8_t> velocities{};
    };

    /// Two draws per note, the timing draw first; the last note is the top voice.
    Played chord(const std::vector<int>& notes, std::uint8_t velocity, std::int64_t tick,
                 const ArrangedBar& bar, CompingRandom& random);
    /// The start of a strum: the drummer shift and the two draws of a one-note chord.
    std::int64_t strumTick(std::int64_t tick, const ArrangedBar& bar, CompingRandom& random);

private:
    std::int64_t followingDrummer(std::int64_t tick, const ArrangedBar& bar);

    Humanize humanize_;
    double ticksPerSecond_;
    std::int64_t floor_;
    std::function<const DrumPerformance*(const Meter&)> performances_;
    std::map<std::tuple<std::int64_t, std::int64_t, std::int64_t, std::int64_t>, GrooveAnalysis> analyses_;
};

} // namespace qv
