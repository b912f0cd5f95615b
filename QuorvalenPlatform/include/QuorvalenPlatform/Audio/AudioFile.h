#pragma once

#include "QuorvalenPlatform/Audio/SampleBuffer.h"

#include <filesystem>
#include <optional>

namespace qv {

// Reading and writing sound files (WAV, FLAC, AIFF, Ogg and what else libsndfile reads).
class AudioFile {
public:
    // Longest file read, in frames per channel: ten minutes at 192 kHz. Longer files are
    // refused rather than trusted with a huge allocation.
    static constexpr long long maximumFrames = 10LL * 60 * 192000;

    // Why a file gives no buffer, for the app to word in the user's language (what the
    // library says of it is English).
    enum class Failure {
        notAFile,          // missing, or no regular file that can be opened
        notAudio,          // no sound format the library reads
        unsupportedLayout, // a channel count or a rate the reader does not take
        empty,             // no frames
        tooLong,           // longer than the reader takes
        unreadableSamples, // the samples cannot be read
    };

    struct ReadResult {
        std::optional<SampleBuffer> buffer;
        std::optional<Failure> failure;
    };

    // [any thread] The whole file, planar float. Fails on missing, unreadable, empty or
    // oversized files.
    static ReadResult read(const std::filesystem::path& path);
    // [any thread] The whole file mixed to one channel (the mean of its channels), read a
    // slice at a time so that only the mix is held. Also fails on files longer than
    // `maximumSeconds`.
    static ReadResult readMono(const std::filesystem::path& path, double maximumSeconds);

    // [any thread] Writes a WAV file of 32-bit float samples, atomically (temporary file
    // in the same folder, then rename). False on failure, leaving any previous file.
    static bool writeWav(const std::filesystem::path& path, const SampleBuffer& buffer);
};

} // namespace qv
