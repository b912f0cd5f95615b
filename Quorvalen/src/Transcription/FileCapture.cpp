#include "Transcription/FileCapture.h"

#include "QuorvalenPlatform/Audio/AudioFile.h"

namespace qv {

FileCapture captureFile(const std::filesystem::path& path, const TranscriptionSetup& setup)
{
    FileCapture capture;
    auto read = AudioFile::readMono(path, FileCapture::maximumSeconds);
    if (!read.buffer) {
        capture.failure = read.isTooLong
                              ? CaptureFailure{CaptureFailure::Kind::tooLong, {}}
                              : CaptureFailure{CaptureFailure::Kind::unreadable, std::move(read.error)};
        return capture;
    }
    const SampleBuffer& mono = *read.buffer;
    capture.pipeline = setup.makePipeline(mono.sampleRate);
    if (!capture.pipeline) {
        capture.failure = CaptureFailure{CaptureFailure::Kind::unusableRate, {}};
        return capture;
    }
    auto notes = capture.pipeline->transcribe(mono.channels.front());
    capture.take = collectCapture(*capture.pipeline, std::move(notes), mono.duration());
    return capture;
}

} // namespace qv
