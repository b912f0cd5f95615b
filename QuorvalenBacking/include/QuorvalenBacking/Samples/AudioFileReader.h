#pragma once

#include "QuorvalenBacking/Samples/SampleFile.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace qv::AudioFileReader {

/// One sample file in memory: two channels of equal length (a mono file gives its channel
/// twice, channels past the second are dropped) and the file's own rate.
struct Audio {
    std::vector<float> left{};
    std::vector<float> right{};
    double sampleRate = 0;

    bool operator==(const Audio&) const = default;
};

/// The longest file read, in frames: ten minutes at 192 kHz. Sample files are seconds long;
/// a longer header is refused before anything is allocated for it.
inline constexpr std::int64_t maximumFrames = 10LL * 60 * 192000;

/// The whole file (WAV, FLAC, AIFF, Ogg: what libsndfile reads), no conversion of rate or
/// level; of a file of more than two channels, the first two. None when the path is not a
/// regular readable file, the format is unknown, the header declares no channel, no rate or
/// more than `maximumFrames` frames, or the samples cannot be read; a file of zero frames
/// gives two empty channels.
/// [any thread]
std::optional<Audio> read(const std::filesystem::path& path);

/// The whole file as `read` reads it, held as a 16-bit PCM file stores it: as its 16-bit frames,
/// which read back as exactly the floats `read` gives, in half their memory. Files of other
/// sample formats are held as `read`'s floats. Refused as `read` refuses. [any thread]
std::optional<SampleFile> readSampleFile(const std::filesystem::path& path);

/// The file's opening `seconds` at its own rate and one frame more, so that a window that ends
/// there is whole; the whole file when it is shorter. Refused as `read` refuses. For measuring
/// the start of a sample without decoding all of it. [any thread]
std::optional<Audio> readOpening(const std::filesystem::path& path, double seconds);

} // namespace qv::AudioFileReader
