#pragma once

#include "QuorvalenAudio/Transcription/ReferenceScore.h"
#include "QuorvalenModels/Notation/TabPosition.h"
#include "QuorvalenModels/Score/TranscribedNote.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

/// How a transcribed take compares with a reference score, note by note, with the totals that
/// precision, recall and the F-measure follow from. A timed reference (onsets in seconds) is
/// matched in time; an untimed one (onsets in quarter notes) is aligned by pitch sequence and
/// its rhythm checked in beats. Pure functions; nothing fails. [any thread]
namespace qv::TakeEvaluation {

/// Onsets closer than this (strictly) can match in the timed evaluation, seconds.
inline constexpr double onsetTolerance = 0.05;

/// What became of one detected note.
struct Verdict {
    enum class Kind {
        right,       // matched, and everything that could be checked agrees
        wrongPitch,  // matched in time with another pitch, `expected` is the reference's
        wrongString, // right pitch on another string than the reference's
        extra,       // matched no reference note
        falseMute,   // transcribed as dead where the reference has a pitched note
        missedMute,  // the reference has a dead note there, the note is not muted
    };

    Kind kind = Kind::right;
    /// The reference's MIDI pitch of a `wrongPitch`; 0 for every other kind.
    std::int64_t expected = 0;

    static Verdict of(Kind kind) { return {kind, 0}; }
    static Verdict wrongPitch(std::int64_t expected) { return {Kind::wrongPitch, expected}; }

    friend bool operator==(const Verdict&, const Verdict&) = default;
};

/// A reference note no detected note matched.
struct Missing {
    double time = 0; // seconds in the take where it was expected
    std::int64_t pitch = 0;
    bool isDead = false;

    friend bool operator==(const Missing&, const Missing&) = default;
};

struct StyleCount {
    std::int64_t found = 0;
    std::int64_t total = 0;

    friend bool operator==(const StyleCount&, const StyleCount&) = default;
};

struct Result {
    bool isTimed = true;
    std::unordered_map<Uuid, Verdict> verdicts;
    std::vector<Missing> missing;
    std::int64_t annotated = 0;
    std::int64_t found = 0;
    std::int64_t extra = 0;
    std::int64_t pitchChecked = 0;
    std::int64_t pitchRight = 0;
    std::int64_t tabChecked = 0;
    std::int64_t stringRight = 0;
    std::int64_t tabRight = 0;
    std::int64_t deadFound = 0;
    std::int64_t deadMarked = 0;
    std::int64_t realFound = 0;
    std::int64_t realMarked = 0;
    std::int64_t mutesExpected = 0;
    std::int64_t mutesWritten = 0;
    /// Median absolute onset difference of the timed matches, seconds.
    std::optional<double> medianOnsetError{};
    std::int64_t rhythmChecked = 0;
    std::int64_t rhythmRight = 0;
    /// Per reference playing style of a timed evaluation.
    std::map<std::string, StyleCount> byStyle;

    /// Every count 0 and nothing listed.
    explicit Result(bool timed) : isTimed(timed) {}

    /// The denominators are kept at least 1, so an empty take or reference gives 0.
    double precision() const;
    double recall() const;
    double fMeasure() const;
};

/// `positions` holds one optional place on the neck per detected note, `openStrings` the MIDI
/// notes of the tuning's strings that a position's string indexes. `times` (quantised onsets by
/// note id, seconds) and `beat` (seconds) are read only for an untimed reference.
Result evaluate(const std::vector<TranscribedNote>& detected,
                const std::vector<std::optional<TabPosition>>& positions,
                const std::vector<std::int64_t>& openStrings, const ReferenceScore::Reference& reference,
                const std::unordered_map<Uuid, double>& times, std::optional<double> beat);

} // namespace qv::TakeEvaluation
