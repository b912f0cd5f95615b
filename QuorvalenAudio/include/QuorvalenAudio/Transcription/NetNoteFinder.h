#pragma once

#include "QuorvalenAudio/Transcription/OnsetMLP.h"
#include "QuorvalenAudio/Transcription/TakeTracker.h"
#include "QuorvalenAudio/Transcription/TranscriptionRecords.h"
#include "QuorvalenModels/Score/TranscribedNote.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

/// Brings the onset network into the analysis of a take: scans the signal once for attacks,
/// then decides for every attack no detected note explains whether it is a missed note (added),
/// the true start of a note of the same pitch (that note is moved to it) or nothing. Every
/// decision is logged with its French verdict. Pure functions. [any thread]
namespace qv::NetNoteFinder {

/// An attack the network found: when, and its probability at that frame.
struct Attack {
    double time = 0;
    float strength = 0;

    friend bool operator==(const Attack&, const Attack&) = default;
};

struct Configuration {
    double spacing = 0.06;          // seconds; an attack this close to any note is ignored
    float clarity = 0.9f;           // a held pitch keeps it; 0.1 below it lets a note advance
    double held = 0.06;             // seconds a pitch must be held right after the attack
    float samePitchStrength = 0.7f; // to add a note at the pitch of the one before it
    float confirmedStrength = 0.7f; // to read a pitch without a held stretch …
    float confirmedClarity = 0.75f; // … whose frames keep this median clarity
    /// dB; an attack an octave or more above its neighbours is kept only when its level rises
    /// this much. The default keeps none.
    double outOfHandRise = std::numeric_limits<double>::infinity();

    static const Configuration& standard();
};

using Added = TimedNote;

struct Decision {
    double time = 0;
    std::int64_t midi = 0;
    float strength = 0;
    bool samePitch = false;
    std::string verdict;
};

using Move = MovedOnset;

struct Result {
    std::vector<TranscribedNote> notes; // sorted by onset
    std::vector<Added> added;
    std::vector<Decision> decisions; // in the order of the attacks
    std::vector<Move> advanced;      // notes moved to an attack, advanced or re-timed
    std::int64_t rejected = 0;
};

/// The attacks of `signal` at `sampleRate`: the peaks of the network's probabilities at or above
/// `threshold`, 50 ms apart at least. Empty without a network or signal.
std::vector<Attack> attacks(std::span<const float> signal, const OnsetMLP* network, float threshold,
                            double sampleRate);

/// `notes` with the attacks they miss decided against the take's profile. `lowest` … `highest`
/// is the take's pitch range; `detectorOnsets` the onsets the detector found while capturing.
Result find(const std::vector<TranscribedNote>& notes, std::span<const Attack> attacks,
            std::span<const TakeTracker::Frame> profile, std::int64_t lowest, std::int64_t highest,
            std::span<const double> detectorOnsets, const Configuration& configuration);

} // namespace qv::NetNoteFinder
