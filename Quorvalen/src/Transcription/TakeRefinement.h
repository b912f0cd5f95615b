#pragma once

#include "Transcription/CaptureTempo.h"
#include "Transcription/CapturedTake.h"
#include "Transcription/TranscriptionSetup.h"

#include "QuorvalenAudio/Transcription/NetNoteFinder.h"
#include "QuorvalenAudio/Transcription/TakeAnalysis.h"
#include "QuorvalenAudio/Transcription/TakeTracker.h"
#include "QuorvalenModels/Notation/RhythmGrid.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace qv {

// The take analysis of a capture: the refined notes, the counts shown of the passes and
// the rhythm of the notes.
struct TakeRefinement {
    std::vector<TranscribedNote> notes;
    std::int64_t reseatedByContext = 0;  // notes moved to another pitch by their context
    std::int64_t mutedCount = 0;         // notes the mute detector found muted
    std::int64_t filledByGrid = 0;       // notes added on empty grid points
    std::int64_t recoveredReattacks = 0; // re-struck notes found
    std::int64_t profileMutes = 0;       // mutes added from the frame profile
    std::vector<TakeTracker::Frame> profile;
    std::vector<NetNoteFinder::Attack> netOnsets;
    std::unordered_map<Uuid, double> quantisedOnsets; // seconds from the first grid point
    std::optional<RhythmGrid::Division> gridDivision;
    // The tempo given with the take, else the one its notes follow (in 4/4, its slots the
    // grid's subdivisions); none when neither is known.
    std::optional<CaptureTempo> tempo;
    // True unless the tempo came with the take: the bar's phase is then decoded too.
    bool phaseIsUnknown = true;
    std::string rhythmLog; // how the rhythm was found, in French; empty without one
};

// What the analysis is given of a capture. Only a tempo given with the take lets the grid
// filler add notes: an estimated beat would invent them.
TakeAnalysis::Take analysisTake(const CapturedTake& capture, const TranscriptionSetup& setup);

// The three stages of the take analysis on the capture. Long. [any thread]
TakeRefinement refineTake(const CapturedTake& capture, const TranscriptionSetup& setup);

} // namespace qv
