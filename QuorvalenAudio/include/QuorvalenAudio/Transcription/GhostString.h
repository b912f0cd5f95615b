#pragma once

#include "QuorvalenAudio/Transcription/TakeTracker.h"
#include "QuorvalenAudio/Transcription/TranscriptionDecision.h"
#include "QuorvalenModels/Score/TranscribedNote.h"

#include <cstdint>
#include <span>
#include <vector>

/// Revisits the muted notes late in the analysis: one whose frames show a clear pitch far
/// above its neighbours is a tapped harmonic and goes to the string and fret where that
/// harmonic lies; one recorded an octave or more above everything around it, out of the hand's
/// reach, takes a neighbour's pitch. Pure functions. [any thread]
namespace qv::GhostString {

inline constexpr double harmonicTolerance = 0.25; // semitones
inline constexpr double harmonicMargin = 7.0;     // semitones above the pitched neighbours

struct Result {
    std::vector<TranscribedNote> notes;
    std::int64_t placed = 0;   // notes placed as harmonics
    std::int64_t borrowed = 0; // notes that took a neighbour's pitch
    std::vector<TranscriptionDecision> decisions;
};

/// `openStrings` are the MIDI notes of the tuning's open strings, in its string order; a
/// placed note's string is an index into them.
Result resolve(const std::vector<TranscribedNote>& notes, std::span<const TakeTracker::Frame> profile,
               std::span<const std::int64_t> openStrings);

} // namespace qv::GhostString
