#pragma once

#include "QuorvalenAudio/Transcription/TakeTracker.h"
#include "QuorvalenModels/Score/TranscribedNote.h"

#include <cstdint>
#include <span>
#include <vector>

/// Looks inside every long enough gap between two consecutive notes for a note the detector
/// missed: a dip in pitch clarity between two clear stretches, loud enough, at a place that fits
/// the local rhythm and followed by a stable pitch. Each such place becomes a note. Pure
/// functions. [any thread]
namespace qv::ReattackFinder {

struct Configuration {
    float dip = 0.25f;                 // clarity drop that marks a re-attack
    float clarityFloor = 0.85f;        // clarity before and after the dip; 0.35 below it reads the pitch
    double analysisWindow = 0.064;     // seconds of every measurement
    double step = 0.005;               // seconds between scanned places
    double minimumSpacing = 0.14;      // closest a new note comes to the gap's notes and to another new one
    float loudnessFloor = 0.055f;      // share of the median note loudness the dip must keep
    double rhythmTolerance = 0.25;     // in rhythm units
    std::int64_t rhythmNeighbours = 4; // intervals on each side that make the local rhythm unit

    static const Configuration& standard();
};

struct Addition {
    double time = 0;
    float before = 0;
    float minimum = 0;
    float after = 0;
    std::vector<double> candidates; // the sorted MIDI readings of the new note's pitch
    std::int64_t midiNote = 0;
};

struct Result {
    std::vector<TranscribedNote> notes;
    std::int64_t added = 0;
    std::vector<Addition> additions; // in the order found
    std::int64_t rejectedForPitch = 0;
    std::int64_t rejectedForRhythm = 0;
};

/// `notes` sorted by onset; `samples` the take's mono signal at `sampleRate`.
Result find(const std::vector<TranscribedNote>& notes, std::span<const float> samples,
            TakeTracker::PitchRange pitchRange, const Configuration& configuration, double sampleRate,
            double referenceA4);

} // namespace qv::ReattackFinder
