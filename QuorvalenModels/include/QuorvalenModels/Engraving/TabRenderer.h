#pragma once

#include "QuorvalenModels/Engraving/BarLineEngraving.h"
#include "QuorvalenModels/Engraving/EngravingSpacing.h"
#include "QuorvalenModels/Engraving/MarkColour.h"
#include "QuorvalenModels/Engraving/ScoreSystem.h"
#include "QuorvalenModels/Engraving/StaffMetrics.h"
#include "QuorvalenModels/Notation/NotatedDuration.h"
#include "QuorvalenModels/Score/GrooveHit.h"
#include "QuorvalenModels/Score/KeySignature.h"
#include "QuorvalenModels/Score/TranscribedNote.h"
#include "QuorvalenModels/Theory/Tuning.h"
#include "QuorvalenModels/Transcribing/TabFingering.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qv {

class Score;

/// One line (system) of bass tablature as a plain value: its notes, tuning, metrics and
/// context. It answers the geometric questions of the surfaces that show scores (x of a
/// time, time under an x, placements, rests, hit tests); the drawing lives with the
/// views. The x mapping follows the staff's, so both notations of a system align note
/// for note. Lengths are unscaled points; view coordinates are divided by `scale` first.
/// [any thread]
struct TabRenderer {
    /// A fingered note as drawn: its index in `notes` and the centre of its fret number.
    struct Placement {
        std::size_t index = 0;
        double x = 0;
        double y = 0;
    };
    /// One rest figure as drawn.
    struct PlacedRest {
        std::size_t index = 0;
        double x = 0;
        NotatedDuration figure{RhythmicValue::quarter};
    };
    /// A palm-mute run: the first placed note of the run and its last note.
    struct PalmMuteRun {
        Placement first;
        std::size_t last = 0;
    };
    /// One item of the spoken description of the line.
    struct SpokenNote {
        enum class Kind { unplayable, open, fret };
        Kind kind = Kind::fret;
        std::int64_t midiNote = 0; ///< for unplayable notes
        std::string stringName;    ///< for open and fretted notes
        std::int64_t fret = 0;
    };
    struct LeadingWidth {
        double width = 0;
        double keyWidth = 0;
    };

    std::vector<TranscribedNote> notes;
    Tuning tuning = Tuning::standard();
    int maxFret = 24;
    TabMetrics metrics = TabMetrics::standard();
    double scale = 1;
    std::optional<Uuid> highlightedNoteID;
    std::set<Uuid> selectedNoteIDs;
    std::unordered_map<Uuid, double> quantisedOnsets;
    std::optional<double> cursorTime;
    std::vector<double> repeatStarts;
    std::vector<double> repeatEnds;
    std::optional<TimeSignature> signature;
    std::optional<double> measureDuration;
    std::optional<BarLineEngraving::LineMeasures> lineMeasures;
    std::vector<TranscribedNote> incoming;
    /// The end of the line's last measure: a note held past it goes on on the next line.
    std::optional<double> lineEnd;
    bool isFinalLine = false;
    bool showsLeadingSignature = true;
    std::optional<EngravingSpacing> spacing;
    bool endsAtLastBar = false;
    KeySignature key;
    std::map<std::size_t, TabPosition> pinned;
    /// A labelled tick above the strings at a time: where a take missed a note.
    struct MissedMark {
        double time = 0;
        std::string label;
        MarkColour colour;
    };
    /// Notes ringed in a colour of their own, by id.
    std::unordered_map<Uuid, MarkColour> markedNotes;
    std::vector<MissedMark> missedMarks;
    std::vector<GrooveHit> drums;

    /// The base renderer of a score, before the per-system set-up. It holds none of the
    /// score's notes: each line takes its own from its system.
    static TabRenderer forScore(const Score& score, TabMetrics metrics, double scale);
    /// The copy for a system's measures, then for the system itself (its notes included).
    TabRenderer applyingVarying(const std::optional<ScoreSystem::Varying>& varying) const;
    TabRenderer applyingSystem(const ScoreSystem& system) const;

    // Vertical geometry.
    double palmBand() const;
    double techniqueBand() const;
    double top() const;
    double yOfString(std::int64_t string) const;
    double bottom() const;
    double middle() const;
    double drumLaneHeight() const;
    double height() const;

    // Horizontal geometry.
    double onsetOf(const TranscribedNote& note) const;
    double endOf(const TranscribedNote& note) const;
    double originTime() const;
    LeadingWidth leadingSignatureWidth() const;
    double barPadding(double t) const;
    double xPosition(double t) const;
    double contentEnd() const;
    /// The bar lines drawn: up to the end of the content, and on the final line the one
    /// closing the measure the content ends in.
    std::vector<double> drawnBarTimes() const;
    double contentWidth() const;
    double barX(double t) const;
    std::optional<double> lineEndX() const;
    double stringsEndX() const;
    double noteEndX(std::size_t index, double limit) const;
    std::vector<double> barTimes(double limit) const;
    double timeAtX(double x) const;

    // Notes and rests as drawn.
    TabFingering::Result fingering() const;
    std::vector<Placement> placements(const TabFingering::Result& fingering) const;
    std::vector<Placement> placements() const { return placements(fingering()); }
    std::vector<PlacedRest> placedRests() const;
    std::unordered_map<Uuid, double> wholeBarRests() const;
    /// The spans (start, end) of a note in the measures it sounds in on this line: one for a
    /// note within its measure, one more for every bar line it is held over, none past the
    /// line's end. The staff cuts such a note into tied pieces at the same bar lines, so both
    /// notations show it alike.
    std::vector<std::pair<double, double>> heldPieces(const TranscribedNote& note) const;
    static std::string fretLabel(std::int64_t fret, bool isMuted, PlayingTechniques techniques);
    /// Half the width of a fret-number plate: 8 points per character plus 5, at least the
    /// least note spacing.
    double labelHalfWidth(const std::string& label) const;
    /// Palm-mute runs in note order; a run starts at its first note that has a place on
    /// the strings, so a run whose first notes are unplayable is still drawn.
    std::vector<PalmMuteRun> palmMuteRuns(const std::vector<Placement>& placements) const;

    // Hit tests, in view coordinates.
    std::optional<Uuid> noteAt(double x) const;
    std::optional<Uuid> noteIDAtPoint(double x, double y) const;
    std::set<Uuid> noteIDsBetween(double ax, double bx) const;

    /// The items of the spoken description; rests are left out, since they are silences,
    /// not notes that cannot be played.
    std::vector<SpokenNote> spokenNotes() const;
};

} // namespace qv
