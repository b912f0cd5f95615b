#pragma once

#include "BackingScreen/BackingNeckModel.h"

#include "QuorvalenModels/Theory/Tuning.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace qv {

struct BackingRender;
struct ChordChart;

// One note of the bass tab strip: where it is played and where it starts across the bar,
// from 0 (downbeat) to 1 (the bar's end).
struct BassTabNote {
    BassPosition position{};
    double x = 0;
    bool isNow = false;

    bool operator==(const BassTabNote&) const = default;
};

// The bass line of one played bar as the fretboard shows it: rings on the neck and the notes
// of the tab strip under it. Compared as a whole so that a steady value redraws nothing.
struct BassView {
    std::vector<BassMark> marks{};
    std::vector<BassTabNote> tab{};
    std::int64_t pulses = 1;

    bool operator==(const BassView&) const = default;

    struct Inputs {
        const BackingRender* render = nullptr;
        const ChordChart& chart;
        // The bass notes are asked for and the bass is not muted.
        bool shows = false;
        std::int64_t played = 0;
        std::int64_t beats = 1;
        bool countingIn = false;
        std::optional<double> loopPosition{};
        const Tuning& tuning;
    };
    // None unless shown, with a render of the chart on screen that has bass notes and the bar
    // among its bars. While the loop position is known the note sounding now and the next one
    // are ringed; during the count-in the first note; otherwise every place of the bar once.
    static std::optional<BassView> make(const Inputs& inputs);
};

} // namespace qv
