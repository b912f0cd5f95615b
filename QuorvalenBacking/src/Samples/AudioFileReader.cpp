#include "QuorvalenBacking/Samples/AudioFileReader.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace qv::AudioFileReader {

namespace {

struct SoundFileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};

struct OpenedSampleFile {
    int descriptor = -1;
    std::int64_t bytes = 0;
};

// A FIFO or a device in place of a sample file would block the open or the reads: only a
// regular file is handed to libsndfile, which then owns the descriptor.
OpenedSampleFile openSampleFile(const std::filesystem::path& path)
{
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (descriptor < 0) {
        return {};
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        return {};
    }
    return {descriptor, static_cast<std::int64_t>(status.st_size)};
}

// At most `seconds` (and a frame) when given, else the whole file.
std::optional<Audio> readFrames(const std::filesystem::path& path, std::optional<double> seconds)
{
    const OpenedSampleFile opened = openSampleFile(path);
    if (opened.descriptor < 0) {
        return std::nullopt;
    }
    SF_INFO info{};
    const std::unique_ptr<SNDFILE, SoundFileCloser> file(
        sf_open_fd(opened.descriptor, SFM_READ, &info, SF_TRUE));
    if (!file || info.channels < 1 || info.channels > maximumChannels || info.samplerate <= 0
        || info.frames < 0 || info.frames > maximumFrames) {
        return std::nullopt;
    }
    sf_count_t frames = info.frames;
    if (seconds) {
        const double opening =
            std::clamp(std::floor(*seconds * info.samplerate), 0.0, static_cast<double>(maximumFrames));
        frames = std::min(frames, static_cast<sf_count_t>(opening) + 1);
    }
    const auto channels = static_cast<std::size_t>(info.channels);
    Audio audio;
    audio.sampleRate = info.samplerate;
    // A header may promise more frames than the file holds: memory is set aside for no more
    // frames than the file has bytes, and grows only with what is really read.
    const auto expected = static_cast<std::size_t>(std::min<std::int64_t>(frames, opened.bytes));
    audio.left.reserve(expected);
    audio.right.reserve(expected);
    // Read in blocks so that only the two kept channels are ever held whole. Each block is split
    // into two reused buffers and appended as a whole: no sample is zeroed before it is written.
    constexpr sf_count_t blockFrames = 4096;
    std::vector<float> block(static_cast<std::size_t>(blockFrames) * channels);
    std::vector<float> leftBlock(static_cast<std::size_t>(blockFrames));
    std::vector<float> rightBlock(static_cast<std::size_t>(blockFrames));
    const std::size_t second = channels > 1 ? 1 : 0;
    for (sf_count_t done = 0; done < frames;) {
        const sf_count_t got = sf_readf_float(file.get(), block.data(), std::min(blockFrames, frames - done));
        if (got <= 0) {
            // The end came early: what was read is the file, unless the read failed.
            if (sf_error(file.get()) != SF_ERR_NO_ERROR) {
                return std::nullopt;
            }
            break;
        }
        const auto count = static_cast<std::size_t>(got);
        for (std::size_t frame = 0; frame < count; ++frame) {
            const float* samples = block.data() + frame * channels;
            leftBlock[frame] = samples[0];
            rightBlock[frame] = samples[second];
        }
        audio.left.insert(audio.left.end(), leftBlock.begin(),
                          leftBlock.begin() + static_cast<std::ptrdiff_t>(count));
        audio.right.insert(audio.right.end(), rightBlock.begin(),
                           rightBlock.begin() + static_cast<std::ptrdiff_t>(count));
        done += got;
    }
    return audio;
}

} // namespace

std::optional<Audio> read(const std::filesystem::path& path)
{
    return readFrames(path, std::nullopt);
}

std::optional<Audio> readOpening(const std::filesystem::path& path, double seconds)
{
    return readFrames(path, seconds);
}

} // namespace qv::AudioFileReader
