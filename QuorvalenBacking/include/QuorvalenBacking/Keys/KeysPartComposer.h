#pragma once

#include "QuorvalenBacking/Analysis/SectionPlace.h"
#include "QuorvalenBacking/Chart/PlayedBar.h"
#include "QuorvalenBacking/Core/ArrangedBar.h"
#include "QuorvalenBacking/Core/ChordEvent.h"
#include "QuorvalenBacking/Core/ChordTones.h"
#include "QuorvalenBacking/Keys/KeysSchool.h"

#include <functional>
#include <optional>
#include <vector>

namespace qv {

/// What the keys part composer is given for one school over the whole song.
struct KeysPartRequest {
    /// Already the arpeggio variant when the keys play arpeggios.
    KeysSchool school{};
    std::int64_t keysTake = 0;
    std::vector<ArrangedBar> bars{};
    /// One per bar: `entersSection` and `hit` are read.
    std::vector<PlayedBar> playedBars{};
    /// One per bar: the bar ends a phrase.
    std::vector<bool> phraseEnds{};
    std::int64_t ticksPerBeat = 480;
    double tempo = 120;
    /// Where the off-beat eighth falls, as a fraction of the beat.
    double swing = 0.5;
    std::int64_t endTick = 0;
    /// The chord sounding at a tick, with the style's anticipation.
    std::function<std::optional<ChordTones>(std::int64_t)> chordAt{};
    /// The tick of the next chord change after a tick, or the end tick.
    std::function<std::int64_t(std::int64_t)> nextChordChange{};
    std::int64_t songSeed = 0;
    /// One per bar: its place in the song form, for 4/4 bars.
    std::vector<std::optional<SectionPlace>> places{};

    /// The arranger's comping performer: where the notes really sound and how loud each is.
    struct Performed {
        std::int64_t tick = 0;
        std::vector<std::int64_t> offsets{};
        std::vector<std::uint8_t> velocities{};
    };
    std::function<Performed(const std::vector<int>& notes, std::uint8_t velocity, std::int64_t tick,
                            std::size_t bar)>
        performHit{};
};

/// The keyboard comping of one school: each 4/4 bar plays a cell of the school's library for its
/// place in the form, its steps turned into voice-led chords, riffs and left-hand figures;
/// sorted by tick, a chord cut where another chord starts. [any thread]
std::vector<ChordEvent> composeKeysPart(const KeysPartRequest& request);

} // namespace qv
