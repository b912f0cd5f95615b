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

struct OpenedSoundFile {
    std::unique_ptr<SNDFILE, SoundFileCloser> file;
    SF_INFO info{};
    std::int64_t bytes = 0;
};

// The file open for reading; none when `read` refuses it.
std::optional<OpenedSoundFile> openSoundFile(const std::filesystem::path& path)
{
    const OpenedSampleFile opened = openSampleFile(path);
    if (opened.descriptor < 0) {
        return std::nullopt;
    }
    OpenedSoundFile sound;
    sound.file.reset(sf_open_fd(opened.descriptor, SFM_READ, &sound.info, SF_TRUE));
    sound.bytes = opened.bytes;
    const SF_INFO& info = sound.info;
    if (!sound.file || info.channels < 1 || info.samplerate <= 0 || info.frames < 0
        || info.frames > maximumFrames) {
        return std::nullopt;
    }
    return sound;
}

sf_count_t readBlock(SNDFILE* file, float* samples, sf_count_t frames)
{
    return sf_readf_float(file, samples, frames);
}

sf_count_t readBlock(SNDFILE* file, std::int16_t* samples, sf_count_t frames)
{
    return sf_readf_short(file, samples, frames);
}

// At most `seconds` (and a frame) when given, else the whole file, as `Sample`s: libsndfile's
// floats (16-bit frames divided by 32768) or its 16-bit frames.
template <class Sample>
std::optional<SampleFile::Channels<Sample>> readChannels(const OpenedSoundFile& sound,
                                                         std::optional<double> seconds)
{
    const SF_INFO& info = sound.info;
    sf_count_t frames = info.frames;
    if (seconds) {
        const double opening =
            std::clamp(std::floor(*seconds * info.samplerate), 0.0, static_cast<double>(maximumFrames));
        frames = std::min(frames, static_cast<sf_count_t>(opening) + 1);
    }
    const auto channels = static_cast<std::size_t>(info.channels);
    SampleFile::Channels<Sample> audio;
    // A header may promise more frames than the file holds: memory is set aside for no more
    // frames than the file has bytes, and grows only with what is really read.
    const auto expected = static_cast<std::size_t>(std::min<std::int64_t>(frames, sound.bytes));
    audio.left.reserve(expected);
    audio.right.reserve(expected);
    // Read in blocks so that only the two kept channels are ever held whole. Each block is split
    // into two reused buffers and appended as a whole: no sample is zeroed before it is written.
    constexpr sf_count_t blockFrames = 4096;
    std::vector<Sample> block(static_cast<std::size_t>(blockFrames) * channels);
    std::vector<Sample> leftBlock(static_cast<std::size_t>(blockFrames));
    std::vector<Sample> rightBlock(static_cast<std::size_t>(blockFrames));
    const std::size_t second = channels > 1 ? 1 : 0;
    for (sf_count_t done = 0; done < frames;) {
        const sf_count_t got =
            readBlock(sound.file.get(), block.data(), std::min(blockFrames, frames - done));
        if (got <= 0) {
            // The end came early: what was read is the file, unless the read failed.
            if (sf_error(sound.file.get()) != SF_ERR_NO_ERROR) {
                return std::nullopt;
            }
            break;
        }
        const auto count = static_cast<std::size_t>(got);
        for (std::size_t frame = 0; frame < count; ++frame) {
            const Sample* samples = block.data() + frame * channels;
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

std::optional<Audio> readFrames(const std::filesystem::path& path, std::optional<double> seconds)
{
    const auto sound = openSoundFile(path);
    auto channels = sound ? readChannels<float>(*sound, seconds) : std::nullopt;
    if (!channels) {
        return std::nullopt;
    }
    return Audio{std::move(channels->left), std::move(channels->right),
                 static_cast<double>(sound->info.samplerate)};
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

std::optional<SampleFile> readSampleFile(const std::filesystem::path& path)
{
    const auto sound = openSoundFile(path);
    if (!sound) {
        return std::nullopt;
    }
    // Only a 16-bit PCM file is read as its frames: libsndfile's float for such a frame is the
    // frame divided by 32768, which `SampleFile` gives back exactly. Other depths stay floats.
    if ((sound->info.format & SF_FORMAT_SUBMASK) == SF_FORMAT_PCM_16) {
        auto frames = readChannels<std::int16_t>(*sound, std::nullopt);
        return frames ? std::optional(SampleFile(std::move(*frames))) : std::nullopt;
    }
    auto samples = readChannels<float>(*sound, std::nullopt);
    return samples ? std::optional(SampleFile(std::move(*samples))) : std::nullopt;
}

} // namespace qv::AudioFileReader
