/*
 * Carries a take from sound to fingered notes. `transcribeFile` reads and mixes the file, then
 * hands the samples to `transcribe`, which runs capture, gap stage and refinement in that order,
 * each working on what the one before it left. Failures are reported through `error` with the note
 * lists empty, so callers must check it before using the notes. `fingering` is shared with callers
 * that place notes from another source, which keeps their positions comparable.
 */
#include "TakeTranscription.h"

#include "QuorvalenAudio/Transcription/CapturePipeline.h"
#include "QuorvalenAudio/Transcription/OnsetNetworkFiles.h"
#include "QuorvalenModels/Notation/TimeSignature.h"
#include "QuorvalenModels/Transcribing/TabFingering.h"
#include "QuorvalenPlatform/Audio/AudioFile.h"

namespace qv::transcriptioneval {

// The order carries meaning: `transcribe` switches passes off from a given index onward, and the
// printed pass rows take their names from the same positions. Keep the size in step with the
// entries, since a missing one would compile and leave a null name and a null member pointer.
const std::array<RefinementPass, 14> refinementPasses{{
    {"second pass", &TakeAnalysis::Options::secondPass},
    {"retrigger", &TakeAnalysis::Options::retrigger},
    {"crowded", &TakeAnalysis::Options::crowded},
    {"pitch context", &TakeAnalysis::Options::pitchContext},
    {"onset reseat", &TakeAnalysis::Options::onsetReseat},
    {"release notes", &TakeAnalysis::Options::releaseNotes},
    {"pitch reread", &TakeAnalysis::Options::pitchReread},
    {"mutes", &TakeAnalysis::Options::mutes},
    {"profile refinement", &TakeAnalysis::Options::profileRefinement},
    {"rise notes", &TakeAnalysis::Options::riseNotes},
    {"net notes", &TakeAnalysis::Options::netNotes},
    {"dead notes", &TakeAnalysis::Options::deadNotes},
    {"ghost strings", &TakeAnalysis::Options::ghostStrings},
    {"tail", &TakeAnalysis::Options::tail},
}};

std::vector<std::optional<TabPosition>> fingering(const std::vector<TranscribedNote>& notes)
{
    return TabFingering::assign(notes, evaluatedTuning(), neckFrets, TabFingering::Weights::standard(), {})
        .positions;
}

Transcription transcribe(std::span<const float> samples, double sampleRate, std::optional<double> beat,
                         bool passByPass)
{
    Transcription result;
    // Filled before the first early return, so a result that fails below still carries the tuning.
    for (const int open : evaluatedTuning().openNotes())
        result.openStrings.push_back(open);
    // Without its network the analysis quietly skips the attacks it finds: not the application's
    // transcription.
    if (!OnsetNetworkFiles::shared().network) {
        result.error = "the onset network is not in resources/Transcription beside the program";
        return result;
    }
    const NoteSegmenter::PitchRange range = evaluatedRange();
    const auto capture = CapturePipeline::create(0, range, 440, std::nullopt, false, sampleRate);
    if (!capture) {
        result.error = "the capture refuses a rate of " + std::to_string(sampleRate) + " Hz";
        return result;
    }
    auto detected = capture->transcribe(samples);
    // The take's length in seconds is samples over rate: 96000 samples at 48000 Hz are 2 seconds.
    // `detected` is moved into the take and must not be read afterwards.
    TakeAnalysis::Take take = TakeAnalysis::capturedTake(*capture, std::move(detected),
                                                         static_cast<double>(samples.size()) / sampleRate);
    // These fields have to be set before the take goes to `gaps` and `refine`.
    take.beat = beat;
    take.pitchRange = range;
    take.openStrings = result.openStrings;

    const TakeAnalysis::Gaps gaps = TakeAnalysis::gaps(take);
    TakeAnalysis::Result refined = TakeAnalysis::refine(gaps.notes, take, gaps.profile, gaps.netOnsets);
    if (beat)
        result.rhythm = TakeAnalysis::rhythm(refined.notes, TimeSignature::fourFour(), false, *beat);
    if (passByPass) {
        // Each round starts again from the gap stage's notes, not from the previous round's
        // result. With count 1 the passes from index 1 on are off; with count 14 none is switched
        // off. This costs 14 refinements on top of the main one, so it runs only on request.
        for (std::size_t count = 1; count <= refinementPasses.size(); ++count) {
            TakeAnalysis::Options options = TakeAnalysis::Options::standard();
            for (std::size_t later = count; later < refinementPasses.size(); ++later)
                options.*refinementPasses[later].option = false;
            result.afterPasses.push_back(
                TakeAnalysis::refine(gaps.notes, take, gaps.profile, gaps.netOnsets, options).notes);
        }
    }
    // The moves come last because `take` and `refined.notes` are read until here; the fingering in
    // particular must be worked out before the notes are moved away.
    result.captured = std::move(take.detected);
    result.gapFilled = gaps.notes;
    result.gapSeconds = gaps.seconds;
    result.positions = fingering(refined.notes);
    result.notes = std::move(refined.notes);
    return result;
}

Transcription transcribeFile(const std::filesystem::path& path, std::optional<double> beat, bool passByPass)
{
    AudioFile::ReadResult read = AudioFile::read(path);
    if (!read.buffer) {
        Transcription failed;
        failed.error = "not readable as audio";
        return failed;
    }
    const CapturePipeline::MonoTake mono =
        CapturePipeline::mixToMono(read.buffer->channels, read.buffer->sampleRate);
    // The rate is taken from the mix together with its samples, so the two belong together.
    // `transcribe` receives only a view of the samples, so `mono` has to outlive the call.
    return transcribe(mono.samples, mono.sampleRate, beat, passByPass);
}

} // namespace qv::transcriptioneval
