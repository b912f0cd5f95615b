#pragma once

#include "QuorvalenAudio/Transcription/TakeTracker.h"
#include "QuorvalenAudio/Transcription/TranscriptionRecords.h"
#include "QuorvalenModels/Score/TranscribedNote.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

/// Removes notes found where none was played, judged from the take's profile: a note of
/// another pitch where the previous note is released (the level falls steeply after it and does
/// not rise at it), and a note of the same pitch inside a note still sounding (the pitch stays
/// perfectly clear across it and the level neither rises nor falls). Pure functions. [any thread]
namespace qv::ReleaseNoteFilter {

struct Configuration {
    double minimumGap = 0.15;  // seconds after the previous kept note before a note may go
    double maximumRise = 2.0;  // dB; a removed note rises less than this at its onset
    double minimumFall = 12.0; // dB; a note of another pitch goes when the level falls more after it
    /// The clarity the pitch keeps across a same-pitch note for it to go; none keeps them all.
    std::optional<float> samePitchClarityFloor = 0.98f;

    static const Configuration& standard();
};

struct Decision {
    double time = 0;
    std::int64_t midi = 0;
    double rise = 0; // dB at the onset
    double fall = 0; // dB after the onset, negative when the level falls
    std::int64_t previousMidi = 0;
    double gap = 0;    // seconds from the previous kept note
    float clarity = 0; // lowest around the onset
    bool removed = false;
};

using Removal = TimedNote;

struct Result {
    std::vector<TranscribedNote> notes;
    std::vector<Removal> removed;
    std::vector<Decision> decisions; // one per note after the first, in onset order
};

Result filter(const std::vector<TranscribedNote>& notes, std::span<const TakeTracker::Frame> profile,
              const Configuration& configuration = Configuration::standard());

} // namespace qv::ReleaseNoteFilter
