#include "TakeTranscription.h"

#include "QuorvalenAudio/Transcription/CapturePipeline.h"
#include "QuorvalenModels/Notation/TabFingering.h"
#include "QuorvalenModels/Score/TimeSignature.h"
#include "QuorvalenPlatform/Audio/AudioFile.h"

namespace qv::transcriptioneval {

std::vector<std::optional<TabPosition>> fingering(const std::vector<TranscribedNote>& notes)
{
    return TabFingering::assign(notes, evaluatedTuning(), neckFrets, TabFingering::Weights::standard(), {})
        .positions;
}

Transcription transcribe(std::span<const float> samples, double sampleRate, std::optional<double> beat)
{
    Transcription result;
    for (const int open : evaluatedTuning().openNotes())
        result.openStrings.push_back(open);
    const NoteSegmenter::PitchRange range = evaluatedRange();
    const auto capture = CapturePipeline::create(0, range, 440, std::nullopt, false, sampleRate);
    if (!capture) {
        result.error = "the capture refuses a rate of " + std::to_string(sampleRate) + " Hz";
        return result;
    }
    TakeAnalysis::Take take;
    take.detected = capture->transcribe(samples);
    take.envelope = capture->envelope();
    take.signal = capture->decimatedSignal();
    take.sampleRate = capture->decimatedRate();
    take.truncated = capture->decimatedSignalTruncated();
    take.beat = beat;
    take.pitchRange = range;
    take.openStrings = result.openStrings;
    take.duration = static_cast<double>(samples.size()) / sampleRate;
    for (const auto& onset : capture->detectedOnsets())
        take.detectorOnsets.push_back(onset.time);

    const TakeAnalysis::Gaps gaps = TakeAnalysis::gaps(take);
    TakeAnalysis::Result refined = TakeAnalysis::refine(gaps.notes, take, gaps.profile, gaps.netOnsets);
    if (beat)
        result.rhythm = TakeAnalysis::rhythm(refined.notes, TimeSignature::fourFour(), false, *beat);
    result.captured = std::move(take.detected);
    result.gapFilled = gaps.notes;
    result.positions = fingering(refined.notes);
    result.notes = std::move(refined.notes);
    return result;
}

Transcription transcribeFile(const std::filesystem::path& path, std::optional<double> beat)
{
    AudioFile::ReadResult read = AudioFile::read(path);
    if (!read.buffer) {
        Transcription failed;
        failed.error = read.error;
        return failed;
    }
    const CapturePipeline::MonoTake mono =
        CapturePipeline::mixToMono(read.buffer->channels, read.buffer->sampleRate);
    return transcribe(mono.samples, mono.sampleRate, beat);
}

} // namespace qv::transcriptioneval
