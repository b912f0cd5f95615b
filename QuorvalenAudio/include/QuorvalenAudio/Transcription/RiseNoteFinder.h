#pragma once

#include "QuorvalenAudio/Transcription/TakeTracker.h"
#include "QuorvalenAudio/Transcription/TranscriptionRecords.h"
#include "QuorvalenModels/Score/TranscribedNote.h"

#include <cstdint>
#include <span>
#include <vector>

/// Finds notes the detector missed: a steep level rise where no note starts, followed within
/// 80 ms by a clear, steady and loud enough pitch. When the next note has that pitch and starts
/// less than 0.25 s later, the rise is that note's true attack and the note moves back to it;
/// otherwise a note is added. Pure functions. [any thread]
namespace qv::RiseNoteFinder {

struct Configuration {
    double riseDb = 10.0;        // dB above the lowest level of the frames just before
    double riseSpan = 0.06;      // seconds of frames before the rise that give that level
    double minimumSpacing = 0.1; // seconds from any note's onset within which no rise counts
    float clarity = 0.9f;        // the pitch reaches it after the rise and keeps it
    double held = 0.1;           // seconds the clear pitch is held
    double belowMedianDb = 12.0; // dB the held stretch may lie below the median note level

    static const Configuration& standard();
};

using Added = TimedNote;

using Move = MovedOnset;

struct Result {
    std::vector<TranscribedNote> notes;
    std::vector<Added> added;
    std::vector<Move> advanced;
};

Result find(const std::vector<TranscribedNote>& notes, std::span<const TakeTracker::Frame> profile,
            TakeTracker::PitchRange pitchRange,
            const Configuration& configuration = Configuration::standard());

} // namespace qv::RiseNoteFinder
