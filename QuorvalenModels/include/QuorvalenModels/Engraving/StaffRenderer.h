#pragma once

#include "QuorvalenModels/Engraving/BarLineEngraving.h"
#include "QuorvalenModels/Engraving/EngravingSpacing.h"
#include "QuorvalenModels/Engraving/ScoreSystem.h"
#include "QuorvalenModels/Engraving/StaffMetrics.h"
#include "QuorvalenModels/Engraving/TranscriptionDisplay.h"
#include "QuorvalenModels/Notation/RhythmGrid.h"
#include "QuorvalenModels/Notation/TimeSignature.h"
#include "QuorvalenModels/Score/GrooveHit.h"
#include "QuorvalenModels/Score/HarmonicGrid.h"
#include "QuorvalenModels/Score/KeySignature.h"
#include "QuorvalenModels/Score/PitchSpelling.h"
#include "QuorvalenModels/Score/TranscribedNote.h"
#include "QuorvalenModels/Transcribing/RhythmicNotation.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qv {

class ChordTimeline;

class Score;

/// One line (system) of a score in standard notation on a five-line bass-clef staff, as
/// a plain value: the notes of the line, the metrics and the line's context. It answers
/// every geometric question about the line (x of a time, time under an x, staff steps,
/// rooms above and below the staff, placed notes, beams, hit tests); the drawing lives
/// with the views. Notes are written an octave above their sounding pitch. Lengths are
/// unscaled points; view coordinates are divided by `scale` first. [any thread]
struct StaffRenderer {
    /// One placed note: its staff step, notehead centre and written figure.
    struct Placed {
        TranscribedNote note;
        std::int64_t step = 0;
        double x = 0;
        double y = 0;
        std::optional<NotatedDuration> figure;
    };

    struct ChordPlacement {
        double time = 0;
        std::string symbol;
        friend bool operator==(const ChordPlacement&, const ChordPlacement&) = default;
    };

    /// A beam group with its direction and the end points of its main beam line.
    struct Beam {
        std::vector<std::size_t> members; ///< indices into the placed notes
        std::vector<int> beams;           ///< beam count of each member
        bool up = false;
        double xStart = 0;
        double xEnd = 0;
        double yStart = 0;
        double yEnd = 0;
        /// y of the main beam line at `x`.
        double yAt(double x) const;
    };

    /// The notes of a line cut at its bar lines, with the tie chain between the pieces.
    struct SplitLine {
        std::vector<TranscribedNote> notes;
        std::unordered_map<Uuid, Uuid> parentOf;
        std::unordered_map<Uuid, Uuid> nextPiece;
        std::set<Uuid> incomingIDs;
        std::set<Uuid> cutAtLineEnd;
    };

    struct ArticulationPlacement {
        double lengthY = 0;
        double attackOffset = 0;
        double outerY = 0;
    };

    struct CursorSpan {
        double x = 0;
        double top = 0;
        double bottom = 0;
    };

    struct LeadingWidth {
        double width = 0;
        double keyWidth = 0;
    };

    static constexpr std::int64_t bottomLineStep = 18;
    static constexpr std::int64_t middleLineStep = 22;
    static constexpr std::int64_t topLineStep = 26;

    std::vector<TranscribedNote> notes;
    StaffMetrics metrics = StaffMetrics::standard();
    double scale = 1;
    std::optional<Uuid> highlightedNoteID;
    std::set<Uuid> selectedNoteIDs;
    std::unordered_map<Uuid, double> quantisedOnsets;
    std::optional<double> quarter;
    std::optional<double> measure;
    KeySignature key;
    std::optional<TimeSignature> signature;
    std::optional<BarLineEngraving::LineMeasures> lineMeasures;
    std::optional<RhythmGrid::Division> gridDivision;
    std::optional<double> cursorTime;
    std::vector<double> repeatStarts;
    std::vector<double> repeatEnds;
    bool exactDurations = false;
    HarmonicGrid grid;
    std::optional<std::vector<ChordPlacement>> chordPlacements;
    std::vector<TranscribedNote> incoming;
    std::set<Uuid> outgoing;
    std::optional<double> lineEnd;
    bool isFinalLine = false;
    bool showsLeadingSignature = true;
    std::optional<EngravingSpacing> spacing;
    bool showsTechniqueBand = true;
    std::unordered_map<Uuid, SpelledPitch> spellings;
    int transposition = 0;
    bool endsAtLastBar = false;
    std::vector<GrooveHit> drums;

    /// The base renderer of a score, before the per-system set-up. It holds none of the
    /// score's notes: each line takes its own from its system.
    static StaffRenderer forScore(const Score& score, StaffMetrics metrics, double scale);

    // Set-up for one system, applied in this order.
    StaffRenderer applyingVarying(const std::optional<ScoreSystem::Varying>& varying) const;
    StaffRenderer applyingSystem(const ScoreSystem& system) const;
    StaffRenderer applyingGrid(const ScoreSystem& system, const Score& score) const;
    /// The same with the score's chords placed once for all its lines.
    StaffRenderer applyingGrid(const ScoreSystem& system, const ChordTimeline& chords) const;

    // Geometry.
    double startOf(const TranscribedNote& note) const;
    SpelledPitch spelledPitch(const TranscribedNote& note,
                              const std::unordered_map<Uuid, Uuid>& parentOf) const;
    std::int64_t stepOf(const TranscribedNote& note, const std::unordered_map<Uuid, Uuid>& parentOf) const;
    std::pair<std::int64_t, std::int64_t> stepRange() const;
    double articulationRoom() const;
    double stemRoom() const;
    bool hasPalmMute() const;
    bool hasTechniqueMarks() const;
    double bandsRoom() const;
    double chordRow() const;
    double drumsRow() const;
    double topMargin() const;
    double dynamicsRoom() const;
    double bottomRoom() const;
    double yOfStep(std::int64_t step) const;
    /// The y of a step below a top margin computed once by the caller.
    double yOfStep(std::int64_t step, double topMargin) const;
    double originTime() const;
    LeadingWidth leadingSignatureWidth() const;
    double barPadding(double time) const;
    double xPosition(double time) const;
    double timeAtX(double x) const;
    /// The staff step under a view y; halves round away from the bottom line.
    std::int64_t step(double y) const;
    CursorSpan cursorSpan(double time) const;
    /// The end of the last entry of `notes`; 0 without notes.
    double contentEnd() const;
    /// The bar lines drawn: up to the end of the content, and on the final line the one
    /// closing the measure the content ends in.
    std::vector<double> drawnBarTimes() const;
    double contentWidth() const;
    double height() const;
    /// x of the bar line at `time`: 20 before the first note after it and before the room
    /// of a signature change standing there.
    double barX(double time) const;
    std::optional<double> lastBarX() const;
    double staffEndX() const;

    // Splitting and figures.
    std::vector<double> barTimes(double time) const;
    SplitLine splitAtBarLines() const;
    std::vector<NotatedEvent> figures() const;

    // Placement and beams.
    std::vector<Placed> placedNotes(const std::vector<NotatedEvent>& figures) const;
    std::vector<RhythmicNotation::BeamGroup> beamGroups(const std::vector<NotatedEvent>& figures,
                                                        double quarterDuration) const;
    std::vector<Beam> beamLayout(const std::vector<Placed>& placed,
                                 const std::vector<RhythmicNotation::BeamGroup>& groups) const;
    /// Beam index: which beam lists each placed note (the later group wins).
    static std::map<std::size_t, std::size_t> beamIndex(const std::vector<Beam>& beams);
    static bool stemsUp(std::size_t placedIndex, const std::map<std::size_t, std::size_t>& beamIndex,
                        const std::vector<Beam>& beams, const std::vector<Placed>& placed);
    /// Where the marks of a non-plain articulation stand.
    ArticulationPlacement articulationPlacement(const Articulation& articulation, std::int64_t step,
                                                bool stemsUp) const;

    // Rests.
    /// The centre x of the measure of every rest that fills exactly one measure.
    std::unordered_map<Uuid, double> wholeMeasureRests() const;

    // Hit tests, in view coordinates; ids are always the score's own note ids.
    std::optional<Uuid> noteAt(double x) const;
    std::optional<Uuid> noteIDAtPoint(double x, double y) const;
    std::set<Uuid> noteIDsBetween(double ax, double bx) const;
};

} // namespace qv
