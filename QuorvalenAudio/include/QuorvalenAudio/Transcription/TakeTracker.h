#pragma once

#include "QuorvalenAudio/Transcription/NoteSegmenter.h"
#include "QuorvalenAudio/Transcription/TranscriptionDecision.h"
#include "QuorvalenModels/Score/TranscribedNote.h"

#include <optional>
#include <span>
#include <vector>

/// The offline analyser of a whole take: measures it frame by frame into a profile, tracks
/// notes from that profile on its own, and refines another note list against it (notes read a
/// harmonic too high, muted notes the list misses). Pure functions. [any thread]
namespace qv::TakeTracker {

using PitchRange = NoteSegmenter::PitchRange;

struct Configuration {
    double hop = 0.01;                // frame step, seconds
    double window = 0.064;            // analysis window, seconds
    double riseDb = 4.0;              // level rise that makes an onset
    double reattackRiseDb = 1.5;      // level rise that confirms a clarity-dip re-attack
    double riseSpan = 0.06;           // how far back a rise is measured, seconds
    float clarityFloor = 0.85f;       // clarity of a clear, trusted pitch frame
    float dip = 0.25f;                // clarity drop that marks a re-attack
    double minimumSpacing = 0.09;     // shortest distance between two onsets, seconds
    double silenceBelowPeakDb = 45.0; // frames this far below the loudest are silence
    double mutedMaxDuration = 0.15;   // longest burst taken as a muted note, seconds
    double mutedMinDuration = 0.03;   // shortest burst taken as a muted note, seconds
    float mutedMaxClarity = 0.5f;     // highest clarity a muted note may show
    double mutedLevelWithinDb = 12.0; // a muted note's peak lies at most this far below the median

    static const Configuration& standard();
};

/// One frame of a take's profile, measured every hop in time order.
struct Frame {
    double time = 0;            // seconds, the centre of the analysis window
    double level = -180;        // RMS level of the window in dB, at least −180
    std::optional<double> midi; // fractional MIDI pitch; none without a trusted pitch
    float clarity = 0;          // clarity of the pitch estimate; 0 without a pitch
    float flux = 0;             // normalised positive spectral flux of the band
    float bandEnergy = 0;       // summed magnitude of the band (400 to 4000 Hz)
};

struct Result {
    std::vector<TranscribedNote> notes;
    std::vector<Frame> frames;
    std::vector<double> onsets; // the onsets kept, seconds
    std::int64_t harmonicCorrections = 0;
    std::int64_t dropped = 0; // bursts and notes discarded
    std::vector<TranscriptionDecision> decisions;
};

struct Refinement {
    std::vector<TranscribedNote> notes;
    std::int64_t pitchCorrections = 0;
    std::int64_t addedMutes = 0;
    std::int64_t unmuted = 0; // the refinement never clears a mute flag
    std::vector<TranscriptionDecision> decisions;
};

/// The profile of mono `samples`: every hop, the window's level, its pitch and clarity when
/// trusted (searched from just below the range's lowest note up to 500 Hz) and the band flux.
/// Empty when the take is not longer than one window or the rate is unusable.
std::vector<Frame> frames(std::span<const float> samples, PitchRange pitchRange,
                          const Configuration& configuration, double sampleRate, double referenceA4);

/// The notes of a take found from its profile alone: onsets at level rises and at clarity dips
/// inside sustained notes, short pitchless bursts kept as muted notes, notes read a harmonic
/// too high lowered to their fundamental.
Result track(std::span<const float> samples, PitchRange pitchRange, const Configuration& configuration,
             double sampleRate, double referenceA4);

/// `notes` checked against `frames` (a profile made with the same configuration): notes read
/// a harmonic too high are lowered, and muted notes the list misses are added.
Refinement refine(const std::vector<TranscribedNote>& notes, std::span<const Frame> frames,
                  PitchRange pitchRange, const Configuration& configuration);

} // namespace qv::TakeTracker
