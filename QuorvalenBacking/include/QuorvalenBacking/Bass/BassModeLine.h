#pragma once

#include "QuorvalenBacking/Bass/BassMode.h"
#include "QuorvalenBacking/Core/BassPattern.h"
#include "QuorvalenBacking/Core/ChordSegment.h"
#include "QuorvalenBacking/Core/NoteEvent.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace qv {

/// The user's scale per chord text: pitch classes 0…11.
using BassScales = std::map<std::string, std::set<int>>;

/// One run of bars of one meter as the bass modes read it.
struct BassModeRun {
    std::vector<ChordSegment> segments{};
    BassPattern pattern = BassPattern::roots8;
    std::int64_t ticksPerBeat = 480;
    BassMode mode = BassMode::style;
    /// Where the off-beat eighth falls inside a beat; 0.5 is straight.
    double swing = 0.5;
    std::optional<BassScales> scales{};
    /// The bass line variant the user chose: picks the player and seeds the composed line.
    std::int64_t version = 0;
    /// The chord that follows the run, if any.
    std::optional<ChordTones> following{};
    /// Ticks of the chord segments that close a section.
    std::set<std::int64_t> sectionClosingTicks{};
    std::int64_t pulses = 4;
};

/// The style's pattern line re-pitched by the mode: its rhythm, durations and velocities kept,
/// new notes chosen per chord. `style` and `custom` give the pattern line itself. [any thread]
std::vector<NoteEvent> generateBassModeLine(const BassModeRun& run);

} // namespace qv
