#pragma once

#include "QuorvalenModels/Interchange/MusicXml/MusicXmlExport.h"
#include "QuorvalenModels/Notation/NotatedDuration.h"
#include "QuorvalenModels/Score/NoteLink.h"
#include "QuorvalenModels/Score/PitchSpelling.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace qv::musicxml {

using Failure = MusicXMLExport::Failure;

/// A reduced fraction of a quarter note.
struct QuarterFraction {
    std::int64_t numerator = 0;
    std::int64_t denominator = 1;
};

/// How a written note joins its neighbour.
struct LinkMark {
    NoteLink link = NoteLink::none;
    std::optional<LegatoTechnique> technique{};
};

/// One planned note or rest before it is cut at bar lines.
struct Item {
    NotatedDuration figure{RhythmicValue::quarter};
    std::int64_t length = 0;
    bool isRest = false;
    std::int64_t midiNote = 0;
    std::optional<TabPosition> position{};
    std::optional<Tuplet> tuplet{};
    Articulation articulation;
    bool isMuted = false;
    std::optional<LinkMark> linkIn{};
    std::optional<LinkMark> linkOut{};
    PlayingTechniques techniques;
    std::optional<Dynamic> dynamic{};
    std::optional<Bend> bend{};
    std::optional<GraceNote> grace{};
    std::optional<SpelledPitch> spelled{};
};

/// One written figure of one measure.
struct Emitted {
    NotatedDuration figure{RhythmicValue::quarter};
    std::int64_t length = 0;
    bool isRest = false;
    std::int64_t midiNote = 0;
    std::optional<TabPosition> position{};
    std::optional<Tuplet> tuplet{};
    bool tieStart = false;
    bool tieStop = false;
    Articulation articulation;
    bool isMuted = false;
    std::optional<LinkMark> linkStop{};
    std::optional<LinkMark> linkStart{};
    PlayingTechniques techniques;
    std::optional<Dynamic> dynamic{};
    std::optional<Bend> bend{};
    std::optional<GraceNote> grace{};
    std::optional<SpelledPitch> spelled{};
};

struct DrumEvent {
    std::int64_t tick = 0;
    GroovePiece piece = GroovePiece::other;
    bool accented = false;
};

using HarmonyPlacements = std::vector<std::pair<std::int64_t, HarmonySymbol>>;

/// Ticks per quarter note and the measures of the bass part.
struct Plan {
    std::int64_t divisions = 1;
    std::vector<std::vector<Emitted>> measures;
};

QuarterFraction quarterFraction(const NotatedDuration& figure);
/// The figure's whole number of ticks at `divisions`; none when it has a fraction.
std::optional<std::int64_t> ticks(const NotatedDuration& figure, std::int64_t divisions);
/// The 27 plain figures (every value with two, one and no dot), longest first.
const std::vector<NotatedDuration>& plainFigures();
/// The plain figures that add up to `length` ticks, greedily; empty when none fit.
std::vector<NotatedDuration> decompose(std::int64_t length, std::int64_t divisions);
/// The bottom number of a signature; 4 for a double whole unit.
std::int64_t beatType(RhythmicValue unit);
/// Beats × unit length × divisions / 64 for a signature.
std::int64_t measureTicks(const TimeSignature& signature, std::int64_t divisions);

/// Divisions and measures for the score's notes; throws Failure.
Plan makePlan(const Score& score, double secondsPerQuarter, const MeasureMap& measureMap,
              const std::vector<GrooveHit>& drums);

/// One beam value per figure: none, "begin", "continue" or "end".
std::vector<std::optional<std::string>> beamValues(const std::vector<Emitted>& figures,
                                                   const TimeSignature& signature, std::int64_t measureTicks);
/// The indices that start and those that end a tuplet bracket.
std::pair<std::set<std::size_t>, std::set<std::size_t>> tupletMarks(const std::vector<Emitted>& figures);
HarmonyPlacements harmonyPlacements(const Score& score, std::int64_t measure, const TimeSignature& signature,
                                    std::int64_t measureTicks,
                                    const MusicXMLExport::HarmonyFunction& harmony);
std::vector<DrumEvent> drumEvents(const std::vector<GrooveHit>& drums, std::int64_t divisions,
                                  double secondsPerQuarter);

} // namespace qv::musicxml
