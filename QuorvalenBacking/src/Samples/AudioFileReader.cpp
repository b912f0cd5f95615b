#include "QuorvalenBacking/Samples/AudioFileReader.h"

#include <sndfile.h>

#include <algorithm>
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

} // namespace

std::optional<Audio> read(const std::filesystem::path& path)
{
    const OpenedSampleFile opened = openSampleFile(path);
    if (opened.descriptor < 0) {
        return std::nullopt;
    }
    SF_INFO info{};
    const std::unique_ptr<SNDFILE, SoundFileCloser> file(sf_open_fd(opened.descriptor, SFM_READ, &info, SF_TRUE));
    if (!file || info.channels < 1 || info.channels > maximumChannels || info.samplerate <= 0 ||
        info.frames < 0 || info.frames > maximumFrames) {
        return std::nullopt;
    }
    const auto channels = static_cast<std::size_t>(info.channels);
    Audio audio;
    audio.sampleRate = info.samplerate;
    // A header may promise more frames than the file holds: memory is set aside for no more
    // frames than the file has bytes, and grows only with what is really read.
    const auto expected = static_cast<std::size_t>(std::min<std::int64_t>(info.frames, opened.bytes));
    audio.left.reserve(expected);
    audio.right.reserve(expected);
    // Read in blocks so that only the two kept channels are ever held whole.
    constexpr sf_count_t blockFrames = 4096;
    std::vector<float> block(static_cast<std::size_t>(blockFrames) * channels);
    for (sf_count_t done = 0; done < info.frames;) {
        const sf_count_t got = sf_readf_float(file.get(), block.data(), std::min(blockFrames, info.frames - done));
        if (got <= 0) {
            // The end came early: what was read is the file, unless the read failed.
            if (sf_error(file.get()) != SF_ERR_NO_ERROR) {
                return std::nullopt;
            }
            break;
        }
        // Written through pointers into channels grown by the block: a push per sample costs
        // several times the copy.
        const auto count = static_cast<std::size_t>(got);
        const auto at = static_cast<std::size_t>(done);
        audio.left.resize(at + count);
        audio.right.resize(at + count);
        float* left = audio.left.data() + at;
        float* right = audio.right.data() + at;
        const std::size_t second = channels > 1 ? 1 : 0;
        for (std::size_t frame = 0; frame < count; ++frame) {
            const float* samples = block.data() + frame * channels;
            left[frame] = samples[0];
            right[frame] = samples[second];
        }
        done += got;
    }
    return audio;
}

} // namespace qv::AudioFileReader
