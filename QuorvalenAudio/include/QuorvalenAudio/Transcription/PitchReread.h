#pragma once

#include "QuorvalenAudio/Transcription/TakeTracker.h"
#include "QuorvalenModels/Score/TranscribedNote.h"

#include <cstdint>
#include <span>
#include <vector>

/// Reads again the pitch of short notes from the take's profile: when the clear frames between
/// a note's attack and the next note agree on another semitone, the note takes it. Pure
/// functions. [any thread]
namespace qv::PitchReread {

struct Configuration {
    double maximumLength = 0.25; // seconds to the next onset below which a note is reread
    float clarity = 0.95f;       // clarity a frame needs to take part
    std::int64_t minimumFrames = 3;

    static const Configuration& standard();
};

struct Change {
    double time = 0;
    std::int64_t from = 0;
    std::int64_t to = 0;

    friend bool operator==(const Change&, const Change&) = default;
};

struct Result {
    std::vector<TranscribedNote> notes; // sorted by onset
    std::vector<Change> changed;        // in onset order
};

/// `frames` is an evenly spaced profile; a reread note keeps its cents and loses its string and fret.
Result reread(const std::vector<TranscribedNote>& notes, std::span<const TakeTracker::Frame> frames,
              TakeTracker::PitchRange pitchRange,
              const Configuration& configuration = Configuration::standard());

} // namespace qv::PitchReread
