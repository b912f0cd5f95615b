#pragma once

#include "QuorvalenPlatform/Audio/AudioFile.h"
#include "Transcription/CapturedTake.h"
#include "Transcription/TranscriptionSetup.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace qv {

// Why a file could not be captured, with the reader's reason for an unreadable one.
struct CaptureFailure {
    enum class Kind { unreadable, tooLong, unusableRate };
    Kind kind = Kind::unreadable;
    // Why the file could not be read, for `unreadable`.
    AudioFile::Failure reading = AudioFile::Failure::notAudio;
};

// A take read from an audio file and run through a capture pipeline.
struct FileCapture {
    // Longest file transcribed: as long as the pipeline keeps its signal for the analysis.
    static constexpr double maximumSeconds =
        static_cast<double>(CapturePipeline::maximumKeptSamples) / CapturePipeline::decimationTarget;

    std::shared_ptr<CapturePipeline> pipeline; // none on failure
    CapturedTake take;
    std::optional<CaptureFailure> failure;
};

// Reads the file mixed to mono and feeds it whole to a new pipeline. [any thread]
FileCapture captureFile(const std::filesystem::path& path, const TranscriptionSetup& setup);

} // namespace qv
