#pragma once

#include "QuorvalenModels/Engraving/BarLineEngraving.h"
#include "QuorvalenModels/Engraving/EngravingSpacing.h"
#include "QuorvalenModels/Score/GrooveHit.h"
#include "QuorvalenModels/Score/PitchSpelling.h"
#include "QuorvalenModels/Score/ScoreLimits.h"
#include "QuorvalenModels/Score/TranscribedNote.h"

#include <cstdint>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qv {

class Score;

/// A closed range of 1-based measure numbers.
struct MeasureRange {
    std::int64_t lower = 1;
    std::int64_t upper = 1;
    friend bool operator==(const MeasureRange&, const MeasureRange&) = default;
};

/// One engraved line (system) of a score: the notes whose onset falls in it, with times
/// relative to its first bar line, and everything a staff or tab renderer needs to draw
/// it. Systems are plain values cut from a score on demand. [any thread]
struct ScoreSystem {
    /// The measures of a system when the score changes signature.
    struct Varying {
        MeasureRange measures;
        TimeSignature signature; ///< in force at the first measure
        BarLineEngraving::LineMeasures line;
        friend bool operator==(const Varying&, const Varying&) = default;
    };

    /// At most this many systems or fixed lines are cut from one score's content: a line
    /// holds at least one measure, so every measure a score may hold has its line.
    static constexpr std::int64_t maximumLines = maximumMeasureNumber;

    int id = 0;
    double start = 0;    ///< time of the first bar line, seconds
    double duration = 0; ///< from `start` to the last bar line
    std::vector<TranscribedNote> notes;
    std::optional<Varying> varying;
    /// Pieces of notes begun on an earlier system that sound on into this one (onset 0).
    std::vector<TranscribedNote> incoming;
    /// Notes of this system that continue onto the next one.
    std::set<Uuid> outgoing;
    bool isFinal = false;
    bool showsSignature = true;
    bool writtenScore = false;
    std::optional<EngravingSpacing> spacing;
    /// Spelled pitch of the notes the system draws (its own and those tied in), spelled
    /// over the whole score (written scores only).
    std::unordered_map<Uuid, SpelledPitch> spellings;
    int transposition = 0;
    std::vector<GrooveHit> drums;

    /// The spelled pitch of every written note of `score`, spelled over the whole score in
    /// its key. Spacing and systems both read it: a caller that needs both spells once and
    /// hands the result to each.
    using Spellings = std::unordered_map<Uuid, SpelledPitch>;
    static Spellings passageSpellings(const Score& score);

    /// Systems of explicit measure groups (the caller's line plan or a PDF's pages), with
    /// the score's `spellings` when the caller has them.
    static std::vector<ScoreSystem> makeSystems(const Score& score, const std::vector<MeasureRange>& groups,
                                                const Spellings* spellings = nullptr);
    /// Systems of `perLine` measures of `measure` seconds; none when either is not positive.
    /// A score with signature changes is cut into lines of `perLine` of its own measures.
    /// Systems are finished with leading signatures, transposition, drum hits and, for
    /// written scores, spacing, spellings, the final flag and ties across systems.
    static std::vector<ScoreSystem> makeFixedLines(const Score& score, int perLine, double measure);

    /// The measures of the system; 1…1 when `measure` is not positive.
    MeasureRange measureRange(double measure) const;
    /// Time of the first bar line of measure `m` relative to `start`.
    double measureOffset(std::int64_t m, double measure) const;
    /// Latest onset + duration of the notes (rests included); 0 without notes.
    double lastNoteEnd() const;

    /// The tightest gap between the system's events, widened for two-digit frets; the PDF
    /// export and thumbnails divide their least note spacing by it.
    std::optional<double> tightestGap() const;
    /// Room reserved per measure for bar lines and signature changes: (scaled, unscaled).
    static std::pair<double, double> signatureGutter(const Score& score, double scale);
    /// The longest measure: spaced seconds for a written score with notes, else seconds.
    static double longestMeasureDuration(const Score& score);
    /// The spaced width of each measure of a written score; none for played scores and
    /// scores whose notes end at or before 0.
    static std::optional<std::vector<double>> measureWidths(const Score& score,
                                                            const Spellings* spellings = nullptr);
};

} // namespace qv
