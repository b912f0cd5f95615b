#pragma once

#include "QuorvalenAudio/Transcription/OnsetDSP.h"
#include "QuorvalenAudio/Transcription/TakeTracker.h"
#include "QuorvalenModels/Score/TranscribedNote.h"

#include <span>
#include <string>
#include <vector>

/// Decodes the notes of a whole take from its frame profile with a hidden Markov model: for
/// every candidate pitch three attack states and a sustain, beside silence and a muted note,
/// searched with Viterbi. Notes may only begin where the onset evidence (detector onsets and
/// dips of pitch clarity) allows. Pure functions. [any thread]
namespace qv::NoteHMM {

/// A detector onset; only its time is read.
using Onset = OnsetDSP::Onset;

struct Configuration {
    double pitchSigma = 0.7;       // semitones of a frame's pitch around its note's
    float clarityFloor = 0.3f;     // frames less clear carry no pitch evidence
    double onsetFloor = 0.0;       // onset evidence of every frame before onsets are added
    double transientWeight = 0.8;  // weight of the transient measure in attacks and sustains
    double onsetProbability = 0.7; // evidence at a detector onset the signal supports
    double dipProbability = 0.3;   // evidence at a clarity dip without a detector onset
    float dipBandFloor = 0.002f;   // band energy a dip must reach nearby
    double unsupportedOnsetProbability = 0.5;
    double legatoProbability = 0.0; // of a pitch change without a new attack
    bool decidePitchAfterAttack = false;
    int legatoMaxInterval = 2;      // semitones; below 1 allows no legato change
    double jumpCostPerOctave = 0.3; // log-probability cost of the distance between notes
    double noteEndProbability = 0.02;
    double muteMeanFrames = 5.0;
    double silenceFloorDb = -60.0;
    double silenceBelowPeakDb = 40.0; // kept with the configuration, not read
    double levelSoftness = 6.0;       // dB scale of the level penalties
    double muteLevelWithinDb = 12.0;

    static const Configuration& standard();
};

struct Result {
    std::vector<TranscribedNote> notes;
    /// One character per frame: '.' silence, 'x' muted note, '^' attack, '=' sustain.
    std::string path;
    double logLikelihood = 0;
    std::vector<double> onsetEvidence;
};

/// The notes between MIDI `lowest` and `highest`; empty with fewer than 11 frames, fewer than
/// two candidate pitches, or frame times that do not rise.
Result decode(std::span<const TakeTracker::Frame> frames, std::span<const Onset> onsets, int lowest,
              int highest, const Configuration& configuration = Configuration::standard());

} // namespace qv::NoteHMM
