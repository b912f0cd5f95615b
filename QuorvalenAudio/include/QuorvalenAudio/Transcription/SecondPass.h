#pragma once

#include "QuorvalenAudio/Transcription/NoteSegmenter.h"
#include "QuorvalenModels/Score/TranscribedNote.h"

#include <cstdint>
#include <span>
#include <vector>

/// Measures the pitch of every note again on the take's signal, over a longer and later window
/// than the live detection could wait for (from 40 ms after the onset, up to half a second),
/// and corrects the note's MIDI number and cents. Pure functions. [any thread]
namespace qv::SecondPass {

struct Outcome {
    std::vector<TranscribedNote> notes; // in the input order
    std::int64_t corrected = 0;         // notes whose MIDI number changed
    std::int64_t reviewed = 0;          // notes whose pitch was measured
};

/// `notes` in onset order; `signal` the take at `sampleRate`.
Outcome review(const std::vector<TranscribedNote>& notes, std::span<const float> signal,
               NoteSegmenter::PitchRange pitchRange, double sampleRate, double referenceA4);

} // namespace qv::SecondPass
