/*
 * Turns a finished capture into refined notes with a rhythm. The capture is first completed with
 * the setup's tempo, concert pitch, range and strings, then gaps are filled, the notes refined,
 * and their onsets fitted to a grid. The capture itself is only read, so it can be shared with
 * other readers meanwhile.
 */
#include "Transcription/TakeRefinement.h"

#include "QuorvalenAudio/Transcription/TempoEstimate.h"

namespace qv {

namespace {

// A tempo that yields no beat length counts as not given, so the callers can rely on the beat of
// what they get.
std::optional<CaptureTempo> givenTempo(const TranscriptionSetup& setup)
{
    if (setup.tempo && setup.tempo->beatSeconds())
        return setup.tempo;
    return std::nullopt;
}

// Quantises the notes to the given tempo, else to the tempo their onsets follow.
void findRhythm(TakeRefinement& refinement, const TranscriptionSetup& setup)
{
    refinement.tempo = givenTempo(setup);
    refinement.phaseIsUnknown = !refinement.tempo;
    if (!refinement.tempo) {
        std::vector<double> onsets;
        for (const TranscribedNote& note : refinement.notes)
            onsets.push_back(note.onset());
        const auto bpm = TempoEstimate::estimate(onsets);
        // Without an estimate the tempo stays none and the onsets stay unquantised.
        if (!bpm)
            return;
        // The single slot per beat only holds until the grid's division is known below.
        refinement.tempo = CaptureTempo{*bpm, TimeSignature::fourFour(), 1};
    }
    const auto rhythm = TakeAnalysis::rhythm(refinement.notes, refinement.tempo->signature,
                                             refinement.phaseIsUnknown, *refinement.tempo->beatSeconds());
    // The tempo is kept even when no grid fits the notes.
    if (!rhythm)
        return;
    refinement.quantisedOnsets = rhythm->times;
    refinement.gridDivision = rhythm->division;
    refinement.rhythmLog = rhythm->log;
    // A given tempo keeps its own slots; an estimated one takes them from the division found.
    if (refinement.phaseIsUnknown)
        refinement.tempo->slotsPerBeat = RhythmGrid::subdivisions(rhythm->division);
}

} // namespace

TakeAnalysis::Take analysisTake(const CapturedTake& capture, const TranscriptionSetup& setup)
{
    TakeAnalysis::Take take = capture.take;
    if (const auto tempo = givenTempo(setup))
        take.beat = tempo->beatSeconds();
    take.referenceA4 = setup.referenceA4;
    take.pitchRange = setup.pitchRange();
    take.openStrings = setup.openStrings();
    return take;
}

TakeRefinement refineTake(const CapturedTake& capture, const TranscriptionSetup& setup)
{
    const TakeAnalysis::Take take = analysisTake(capture, setup);
    TakeAnalysis::Gaps gaps = TakeAnalysis::gaps(take);
    // Reads the profile and net onsets, so they may be moved out of the gaps only afterwards.
    const TakeAnalysis::Result result = TakeAnalysis::refine(gaps.notes, take, gaps.profile, gaps.netOnsets);
    TakeRefinement refinement;
    refinement.notes = result.notes;
    refinement.reseatedByContext = result.reseated;
    refinement.mutedCount = result.muted;
    refinement.filledByGrid = gaps.grid ? gaps.grid->added : 0;
    refinement.recoveredReattacks = gaps.reattacks ? gaps.reattacks->added : 0;
    refinement.profileMutes = result.totalAddedMutes();
    refinement.profile = std::move(gaps.profile);
    refinement.netOnsets = std::move(gaps.netOnsets);
    // Needs the refined notes in place, since it takes its onsets from them.
    findRhythm(refinement, setup);
    return refinement;
}

} // namespace qv
