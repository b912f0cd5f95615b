#pragma once

#include "QuorvalenAudio/Transcription/NoteSegmenter.h"
#include "QuorvalenModels/Score/TranscribedNote.h"

#include <cstdint>
#include <span>
#include <vector>

/// Adds the notes the detector missed on the take's rhythm grid. A note struck again at the
/// same pitch often leaves no energy onset, only a short loss of periodicity while the string
/// is stopped and restarted: a grid point without a note gets one when the clarity is high
/// before it, drops around it, is high again after it, the take is loud enough there and a few
/// pitch readings just after it agree. Pure functions. [any thread]
namespace qv::GridFiller {

struct Configuration {
    float dip = 0.25f;             // clarity drop around the point below the stretches beside it
    float clarityFloor = 0.85f;    // clarity of the stretches before and after; 0.35 below it reads pitches
    double analysisWindow = 0.064; // seconds of every window
    double step = 0.005;           // seconds between clarity windows, the unit of the offsets
    float loudnessFloor = 0.055f;  // share of the median note loudness the point must keep

    static const Configuration& standard();
};

struct Addition {
    double time = 0; // the grid time, the new note's onset
    float before = 0;
    float minimum = 0;
    float after = 0;
    std::vector<double> candidates; // the readings that counted, fractional MIDI, sorted
    std::int64_t midiNote = 0;
};

struct Result {
    std::vector<TranscribedNote> notes;
    std::int64_t added = 0;
    std::vector<Addition> additions; // in grid order
};

/// `notes` in onset order (the first and the last bound the grid), `signal` the take at
/// `sampleRate`, `beat` its beat period in seconds.
Result fill(const std::vector<TranscribedNote>& notes, std::span<const float> signal,
            NoteSegmenter::PitchRange pitchRange, const Configuration& configuration, double sampleRate,
            double beat, double referenceA4);

} // namespace qv::GridFiller
