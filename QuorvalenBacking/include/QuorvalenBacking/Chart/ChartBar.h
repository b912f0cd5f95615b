#pragma once

#include "QuorvalenBacking/Chart/ChartMarks.h"
#include "QuorvalenBacking/Chart/Meter.h"
#include "QuorvalenBacking/Chart/SectionDrums.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qv {

/// A chord of a chart bar: the pulse it starts on, from 0, and its symbol as written.
struct ChartChord {
    std::int64_t beat = 0;
    std::string symbol;

    /// The same beat and the same symbol, canonically equivalent texts counting as one.
    bool operator==(const ChartChord& other) const;

    static constexpr std::string_view noChordSymbol = "N.C.";
    /// Exactly "N.C.": the band stops playing harmony.
    bool isNoChord() const { return symbol == noChordSymbol; }
};

/// One written bar of a chord chart with its chords (strictly increasing beats), section
/// label and settings, repeat signs, ending, navigation marks, hit and meter change.
struct ChartBar {
    std::vector<ChartChord> chords{};
    std::optional<std::string> section{};
    std::optional<Meter> meter{};
    bool repeatStart = false;
    /// How many times the repeated passage is played in all.
    std::optional<std::int64_t> repeatEnd{};
    std::optional<std::int64_t> ending{};
    bool segno = false;
    bool coda = false;
    bool toCoda = false;
    bool fine = false;
    std::optional<ChartJump> jump{};
    /// The settings of the section this bar opens; absent means the default settings.
    std::optional<SectionDrums> drums{};
    std::optional<BarHit> hit{};
    /// Only true or absent is ever stored; a read false stays false and differs from absent.
    std::optional<bool> crashMark{};

    /// Field by field, texts compared as composed text; an absent crash mark differs from false.
    bool operator==(const ChartBar& other) const;

    bool crash() const { return crashMark == true; }
    void setCrash(bool crash) { crashMark = crash ? std::optional(true) : std::nullopt; }
};

} // namespace qv
