#pragma once

#include "QuorvalenAudio/Transcription/TakeTracker.h"
#include "QuorvalenAudio/Transcription/TranscriptionRecords.h"
#include "QuorvalenModels/Score/TranscribedNote.h"

#include <span>
#include <vector>

/// Moves an onset later when the detector fired too early: the profile shows a clear level
/// rise a few frames after the onset, before which the pitch was unclear or another note's, and
/// after which the note's own pitch is clear. Pure functions. [any thread]
namespace qv::OnsetReseat {

struct Configuration {
    double window = 0.2;          // seconds after the onset in which the rise is looked for
    double riseDb = 6.0;          // dB above the lowest level of the frames just before
    double riseSpan = 0.06;       // seconds of frames before a frame that give that level
    float confusedClarity = 0.8f; // below it the pitch before the rise counts as unclear
    float clearClarity = 0.9f;    // at it a frame's pitch counts as clear

    static const Configuration& standard();
};

using Move = MovedOnset;

struct Result {
    std::vector<TranscribedNote> notes; // sorted by onset
    std::vector<Move> moved;
};

Result reseat(const std::vector<TranscribedNote>& notes, std::span<const TakeTracker::Frame> profile,
              const Configuration& configuration = Configuration::standard());

} // namespace qv::OnsetReseat
