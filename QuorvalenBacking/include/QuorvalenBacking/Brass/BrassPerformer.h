#pragma once

#include "QuorvalenBacking/Analysis/SectionPlace.h"
#include "QuorvalenBacking/Brass/BrassEvent.h"
#include "QuorvalenBacking/Brass/BrassFormation.h"
#include "QuorvalenBacking/Brass/BrassNote.h"
#include "QuorvalenBacking/Brass/BrassSchool.h"
#include "QuorvalenBacking/Core/ArrangedBar.h"
#include "QuorvalenBacking/Core/ChordSegment.h"
#include "QuorvalenBacking/Parts/BrassDice.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace qv {

/// Where the bar's events sound and under which chord.
struct BrassBarContext {
    const ArrangedBar& bar;
    std::int64_t barIndex = 0;
    /// The section bar number modulo 4.
    std::int64_t groupPosition = 0;
    SectionRole role = SectionRole::verse;
    /// The section asks for full brass, or its energy is full.
    bool loud = false;
    std::int64_t ticksPerPulse = 480;
    std::int64_t barEnd = 0;
    /// (bar start, ticks per pulse, beat) → tick, swing applied.
    std::function<std::int64_t(std::int64_t, std::int64_t, double)> placement;
    /// The index of the chord segment in force at a tick.
    std::function<std::optional<std::size_t>(std::int64_t)> segmentAt;
    std::span<const ChordSegment> segments;
};

/// Plays the composer's brass events bar by bar: voices them for the formation, times and
/// levels every voice, and decides falls, doits, scoops, shakes, rips, vibrato, forte-piano,
/// swells, mutes, the lead mark and tubas under accented hits. Each bar draws from dice of its
/// own, so a bar's performance depends on earlier bars only through the pad leading.
struct BrassPerformer {
    BrassSchool school;
    std::int64_t division = 480;
    /// Quarter notes per minute.
    double tempo = 120;
    /// The song's ornament amount; 0 is plain.
    double ornaments = 0;
    std::uint64_t seed = 0;
    BrassDice dice{0};
    /// The top of the last pad voicing.
    int near = 66;
    BrassFormation formation = BrassFormation::section;

    /// A performer for the school's take, seeded from the school id and the take.
    static BrassPerformer make(const BrassSchool& school, std::int64_t division, double tempo,
                               double ornaments, std::int64_t take, BrassFormation formation);

    /// The notes of one bar in event order, voices in voicing order; not sorted by tick.
    std::vector<BrassNote> perform(std::span<const BrassEvent> events, const BrassBarContext& context);
};

} // namespace qv
