#pragma once

#include "QuorvalenBacking/Analysis/SongAnalysis.h"
#include "QuorvalenBacking/Core/CompHit.h"
#include "QuorvalenBacking/Guitar/GuitarHit.h"

#include <array>
#include <cstdint>
#include <vector>

/// The samba's own pattern tables and the pickers that give each bar one of them, chosen
/// by the stable random draw so that a song always gets the same patterns.
namespace qv::SambaPatterns {

/// One note of a one-bar bass figure. `interval` 0 is the chord's root, −5 its fifth, any
/// other value the next chord's root.
struct BassFigureNote {
    double beat = 0;
    int interval = 0;
    double length = 0;
    std::uint8_t velocity = 0;

    bool operator==(const BassFigureNote&) const = default;
};

/// Seven one-bar comping rhythms.
const std::array<std::vector<CompHit>, 7>& comping();
/// Six two-bar guitar rhythms: sixteenth positions 0…31.
const std::array<std::vector<int>, 6>& guitarGrids();
/// Four one-bar bass figures.
const std::array<std::vector<BassFigureNote>, 4>& bassFigures();

/// The comping rhythm of a bar and its index; an empty list and −1 when the bar rests (a
/// phrase's last bar that is no turnaround, about a third of the time). Never the rhythm
/// of `previous` unless `firstBar`. [any thread]
struct CompingChoice {
    std::vector<CompHit> hits{};
    int index = -1;

    bool operator==(const CompingChoice&) const = default;
};
CompingChoice compingForBar(std::int64_t bar, const SongAnalysis::Bar* analysis, int previous, bool firstBar);

/// The guitar hits of a bar: one half of the two-bar grid its phrase pair plays. [any thread]
std::vector<GuitarHit> guitarHits(std::int64_t bar, const SongAnalysis::Bar* analysis);

} // namespace qv::SambaPatterns
