/*
 * Decodes a sound file to mono, builds a pipeline for its sample rate and feeds it the signal in
 * one go, returning at the first step that fails. A result holds either a failure or both a
 * pipeline and a take.
 */
#include "Transcription/FileCapture.h"

#include "QuorvalenPlatform/Audio/AudioFile.h"

namespace qv {

FileCapture captureFile(const std::filesystem::path& path, const TranscriptionSetup& setup)
{
    FileCapture capture;
    auto read = AudioFile::readMono(path, FileCapture::maximumSeconds);
    if (!read.buffer) {
        // A failed read that gives no reason counts as notAudio, which makes its kind unreadable.
        const AudioFile::Failure failure = read.failure.value_or(AudioFile::Failure::notAudio);
        capture.failure =
            CaptureFailure{failure == AudioFile::Failure::tooLong ? CaptureFailure::Kind::tooLong
                                                                  : CaptureFailure::Kind::unreadable,
                           failure};
        return capture;
    }
    const SampleBuffer& mono = *read.buffer;
    capture.pipeline = setup.makePipeline(mono.sampleRate);
    if (!capture.pipeline) {
        capture.failure = CaptureFailure{CaptureFailure::Kind::unusableRate};
        return capture;
    }
    auto notes = capture.pipeline->transcribe(mono.channels.front());
    capture.take = collectCapture(*capture.pipeline, std::move(notes), mono.duration());
    return capture;
}

} // namespace qv
