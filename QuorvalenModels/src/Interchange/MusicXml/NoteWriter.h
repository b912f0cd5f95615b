#pragma once

#include "Interchange/MusicXml/ExportPlan.h"

#include <set>
#include <string>
#include <vector>

namespace qv::musicxml {

/// What every note of one staff of one measure needs besides its record.
struct MeasureContext {
    const Score& score;
    const std::set<std::size_t>& tupletStarts;
    const std::set<std::size_t>& tupletStops;
    const std::vector<std::optional<std::string>>& beams;
};

/// Appends the notes of one staff of one measure; returns the ticks written. On staff 1
/// the pending harmonies due before each note are written (and consumed) first.
std::int64_t measureNotes(std::string& out, int staff, bool allRest, HarmonyPlacements& harmonies,
                          std::int64_t measureTicks, const std::vector<Emitted>& records,
                          const MeasureContext& context);
/// One note element, preceded on staff 1 by its dynamics direction.
std::string noteElement(const Emitted& record, const Score& score, bool tupletStart, bool tupletStop,
                        const std::optional<std::string>& beam, int staff);
std::string graceElement(const GraceNote& grace, std::int64_t mainMidiNote, const Score& score, int staff);
/// The staff-details of the tablature staff; empty when the tuning has no strings.
std::string tabStaffDetails(const Tuning& tuning, std::int64_t shift);
/// Writes and removes every pending harmony at or before `position`.
void harmonyElements(std::string& out, std::int64_t position, HarmonyPlacements& harmonies);

} // namespace qv::musicxml
