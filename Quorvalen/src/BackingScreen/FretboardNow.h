#pragma once

#include "Backing/BackingScaleRule.h"
#include "BackingScreen/BackingNeckModel.h"
#include "BackingScreen/BassView.h"
#include "BackingScreen/ChartReading.h"

#include "QuorvalenModels/Theory/ScaleChoice.h"

#include <MusicTheory/Chord.h>

#include <optional>
#include <string>

namespace qv {

// What the playing fretboard shows at one moment: the chord sounding and the next one with
// their scales, the beat lit in the dot row, and what the neck needs. Compared as a whole so
// that a steady value redraws nothing.
struct FretboardNow {
    std::optional<std::string> chord{};
    std::optional<ScaleChoice> scale{};
    std::optional<std::string> scaleName{};
    std::optional<std::string> next{};
    std::optional<std::string> nextScaleName{};
    std::optional<std::int64_t> beat{};
    // The played bar shown and its pulses.
    std::int64_t played = 0;
    std::int64_t pulses = 1;
    bool countingIn = false;
    std::optional<Chord> chordForColors{};
    bool onlyChordTones = false;
    // The bass line of the bar, when the neck shows it; filled by the fretboard, which knows
    // the tuning shown.
    std::optional<BassView> bass{};

    bool operator==(const FretboardNow&) const = default;

    struct Inputs {
        const ChordChart& chart;
        KeySignature key;
        BackingScaleRule rule;
        const std::vector<std::int64_t>& order;
        // The bar and beat selected on the screen, shown while nothing plays.
        std::int64_t selectedBar = 0;
        std::int64_t selectedBeat = 0;
    };
    // What the session plays at one moment.
    struct Heard {
        std::optional<SessionPosition> position{};
        std::optional<std::int64_t> countInBeat{};
        // The played bar where playback starts.
        std::int64_t cursor = 0;
    };
    // The playing position when there is one, the bar where playback starts during the
    // count-in, else the selection.
    static FretboardNow make(const Inputs& inputs, const Heard& heard);
};

// Beat dots of a bar in a row 130 points wide: the spacing and the dot diameter.
struct BeatDots {
    int count = 1;
    double spacing = 6;
    double diameter = 12;

    static BeatDots make(std::int64_t pulses);
};

} // namespace qv
