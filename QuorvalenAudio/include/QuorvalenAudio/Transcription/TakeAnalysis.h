#pragma once

#include "QuorvalenAudio/Transcription/DeadNoteFeatures.h"
#include "QuorvalenAudio/Transcription/GhostString.h"
#include "QuorvalenAudio/Transcription/GridFiller.h"
#include "QuorvalenAudio/Transcription/MuteDetector.h"
#include "QuorvalenAudio/Transcription/NetNoteFinder.h"
#include "QuorvalenAudio/Transcription/OnsetReseat.h"
#include "QuorvalenAudio/Transcription/PitchContext.h"
#include "QuorvalenAudio/Transcription/PitchReread.h"
#include "QuorvalenAudio/Transcription/ReattackFinder.h"
#include "QuorvalenAudio/Transcription/ReleaseNoteFilter.h"
#include "QuorvalenAudio/Transcription/RiseNoteFinder.h"
#include "QuorvalenAudio/Transcription/SecondPass.h"
#include "QuorvalenAudio/Transcription/TakeTracker.h"
#include "QuorvalenModels/Notation/RhythmGrid.h"
#include "QuorvalenModels/Notation/TimeSignature.h"
#include "QuorvalenModels/Score/TranscribedNote.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

/// Everything that runs after the notes of a recorded take were detected, in three stages a
/// caller runs in order: the gap stage finds what the detector missed and measures the take
/// frame by frame (the costly, timed stage), the refinement stage corrects and completes the
/// notes through fourteen passes in a fixed order, and the rhythm stage quantises the onsets.
/// Pure functions. [any thread]
namespace qv {
class CapturePipeline;
}

namespace qv::TakeAnalysis {

/// What the capture produced.
struct Take {
    std::vector<TranscribedNote> detected;
    std::vector<float> envelope; // one RMS value every 5 ms
    std::vector<float> signal;   // mono, at sampleRate
    double sampleRate = 0;
    bool truncated = false;     // the signal does not hold the whole take
    std::optional<double> beat; // seconds, when recorded to a known tempo
    double referenceA4 = 440;
    TakeTracker::PitchRange pitchRange{};
    std::vector<std::int64_t> openStrings;
    double duration = 0;
    std::vector<double> detectorOnsets;
};

/// Which passes run, and how.
struct Options {
    bool gridFill = true;
    GridFiller::Configuration gridFiller{};
    bool reattacks = true;
    ReattackFinder::Configuration reattackFinder = ReattackFinder::Configuration::standard();
    bool secondPass = true;
    bool retrigger = true;
    bool crowded = true;
    float crowdConfidenceCeiling = 0.7f;
    double crowdingRatio = 0.42;
    bool pitchContext = true;
    PitchContext::Configuration pitchContextConfiguration{};
    bool onsetReseat = true;
    bool releaseNotes = true;
    ReleaseNoteFilter::Configuration releaseNoteFilter{};
    bool pitchReread = true;
    PitchReread::Configuration pitchRereadConfiguration{};
    bool mutes = true;
    MuteDetector::Configuration muteDetector{};
    bool profileRefinement = true;
    bool riseNotes = true;
    bool netNotes = true;
    NetNoteFinder::Configuration netNoteFinder = NetNoteFinder::Configuration::standard();
    bool deadNotes = true;
    /// False: dead notes are only added as mutes; true: every measured note's mute flag is decided.
    bool deadNotesReplace = false;
    float deadNotesTakeClarity = 0.95f;
    bool ghostStrings = true;
    bool tail = true;

    static const Options& standard();
};

struct Seconds {
    double grid = 0;
    double reattacks = 0;
    double profile = 0;
};

struct Gaps {
    std::vector<TranscribedNote> notes;
    std::optional<GridFiller::Result> grid;
    std::optional<ReattackFinder::Result> reattacks;
    std::vector<TakeTracker::Frame> profile;
    std::vector<NetNoteFinder::Attack> netOnsets;
    Seconds seconds;
};

struct Result {
    std::vector<TranscribedNote> notes;
    std::optional<SecondPass::Outcome> secondPass;
    std::int64_t retriggerRemoved = 0;
    std::vector<TranscribedNote> crowdedInput;
    std::int64_t crowdedRemoved = 0;
    std::int64_t reseated = 0;
    std::int64_t muted = 0;
    std::vector<MuteDetector::Measurement> muteMeasurements;
    std::optional<TakeTracker::Refinement> refinement;
    std::int64_t deadAdded = 0;
    float takeClarity = 1;
    std::optional<GhostString::Result> ghost;
    bool tailExtended = false;
    std::vector<OnsetReseat::Move> reseatedOnsets;
    std::vector<ReleaseNoteFilter::Decision> releaseDecisions;
    std::vector<PitchReread::Change> pitchRereads;
    std::vector<RiseNoteFinder::Added> riseNotes;
    std::vector<RiseNoteFinder::Move> advancedOnsets;
    std::vector<NetNoteFinder::Added> netNotes;
    std::vector<NetNoteFinder::Move> netAdvanced;
    std::vector<NetNoteFinder::Decision> netDecisions;

    /// The mutes the profile refinement and the dead-note step added.
    std::int64_t totalAddedMutes() const { return (refinement ? refinement->addedMutes : 0) + deadAdded; }
};

struct Rhythm {
    std::unordered_map<Uuid, double> times; // quantised onset per note id, seconds
    RhythmGrid::Division division = RhythmGrid::Division::quarter;
    bool byModel = false; // from the rhythm model rather than the grid fit
    std::string log;      // one French line saying how the rhythm was found
};

/// The take a finished capture holds: its `detected` notes, its measures and recorded onsets,
/// and its length in seconds. The caller adds what the capture does not know (beat, pitch
/// range, open strings, reference pitch).
Take capturedTake(const CapturePipeline& pipeline, std::vector<TranscribedNote> detected, double duration);

/// The gap stage: grid fills and re-struck notes added, the profile, the network's attacks.
Gaps gaps(const Take& take, const Options& options = Options::standard());

/// The refinement stage, on the gaps' notes with their profile and attacks.
Result refine(const std::vector<TranscribedNote>& notes, const Take& take,
              const std::vector<TakeTracker::Frame>& profile,
              const std::vector<NetNoteFinder::Attack>& netOnsets,
              const Options& options = Options::standard());

/// Quantised onsets from the rhythm model when the bar holds whole sixteenths and the model
/// decodes, else from the grid fit; none when no grid fits (fewer than four notes, no beat).
std::optional<Rhythm> rhythm(const std::vector<TranscribedNote>& notes, const TimeSignature& signature,
                             bool decodesPhase, double beat);

/// Every note but the last that was cut at `cap` seconds lengthened up to the next note.
std::vector<TranscribedNote> extendCappedNotes(const std::vector<TranscribedNote>& notes, double cap);

/// Every measured note's mute flag set to whether it sounds dead, taken pairwise with its
/// features; only notes whose flag changes are copied.
std::vector<TranscribedNote> reclassifyDeadNotes(const std::vector<TranscribedNote>& notes,
                                                 std::span<const DeadNoteFeatures::Features> features);

} // namespace qv::TakeAnalysis
