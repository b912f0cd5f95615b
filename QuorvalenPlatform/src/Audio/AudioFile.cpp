/*
 * Reads sound files into float buffers through libsndfile, whole or mixed down to one channel, and
 * writes buffers out as float WAV. Both readers share one opening step that checks the kind of
 * file, its layout and its length, so what they allocate is sized from a header already held
 * within bounds. A refusal travels back as the reason in the result. The writer fills a temporary
 * file beside the target and then renames it over the target.
 */
#include "QuorvalenPlatform/Audio/AudioFile.h"

#include <sndfile.h>

#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace qv {

namespace {

struct FileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};
using FileHandle = std::unique_ptr<SNDFILE, FileCloser>;

// Opens a regular file for libsndfile without blocking: a named pipe or a device in its
// place would block the open or the reads forever. -1 when it is anything else.
int openRegularFile(const std::filesystem::path& path)
{
    // O_NONBLOCK keeps the open from waiting on a pipe that has no writer; O_NOCTTY keeps a
    // terminal from becoming the process's controlling one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    struct stat info {};
    // Checked on the open descriptor rather than the path, so the file examined is the very one
    // that will be read.
    if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// An open sound file whose layout was checked, or why it could not be opened.
struct OpenedFile {
    // Once openChecked() returns, exactly one of `file` and `failure` is set.
    FileHandle file;
    SF_INFO info{};
    std::optional<AudioFile::Failure> failure;
};

OpenedFile openChecked(const std::filesystem::path& path, long long maximumFrames)
{
    OpenedFile opened;
    const int fd = openRegularFile(path);
    if (fd < 0) {
        opened.failure = AudioFile::Failure::notAFile;
        return opened;
    }
    // SF_TRUE hands the descriptor over to the sound file, so sf_close closes it as well.
    opened.file.reset(sf_open_fd(fd, SFM_READ, &opened.info, SF_TRUE));
    const SF_INFO& info = opened.info;
    // The first test that fails names the reason: a file with 65 channels and no frames is an
    // unsupported layout, not an empty file.
    if (!opened.file)
        opened.failure = AudioFile::Failure::notAudio;
    else if (info.channels <= 0 || info.channels > 64 || info.samplerate <= 0)
        opened.failure = AudioFile::Failure::unsupportedLayout;
    else if (info.frames <= 0)
        opened.failure = AudioFile::Failure::empty;
    else if (info.frames > maximumFrames)
        opened.failure = AudioFile::Failure::tooLong;
    if (opened.failure)
        opened.file.reset();
    return opened;
}

} // namespace

AudioFile::ReadResult AudioFile::read(const std::filesystem::path& path)
{
    OpenedFile opened = openChecked(path, maximumFrames);
    if (!opened.file)
        return {std::nullopt, opened.failure};
    const SF_INFO& info = opened.info;
    const auto channels = static_cast<std::size_t>(info.channels);
    // Frames are at most maximumFrames and channels at most 64 here, which bounds this allocation.
    std::vector<float> interleaved(static_cast<std::size_t>(info.frames) * channels);
    const auto read = sf_readf_float(opened.file.get(), interleaved.data(), info.frames);
    if (read <= 0)
        return {std::nullopt, AudioFile::Failure::unreadableSamples};
    // Sized by the frames delivered, not by those the header claims, so a truncated file gives a
    // shorter buffer instead of a silent tail.
    SampleBuffer buffer =
        SampleBuffer::silent(info.samplerate, info.channels, static_cast<std::size_t>(read));
    for (std::size_t frame = 0; frame < static_cast<std::size_t>(read); ++frame) {
        // In stereo, frame 3 of channel 1 is interleaved sample 3 * 2 + 1 = 7.
        for (std::size_t channel = 0; channel < channels; ++channel)
            buffer.channels[channel][frame] = interleaved[frame * channels + channel];
    }
    return {std::move(buffer), {}};
}

AudioFile::ReadResult AudioFile::readMono(const std::filesystem::path& path, double maximumSeconds)
{
    OpenedFile opened = openChecked(path, maximumFrames);
    const SF_INFO& info = opened.info;
    // A second limit, in the file's own time: 10 seconds at 48000 Hz admit 480000 frames and
    // refuse 480001.
    if (opened.file && static_cast<double>(info.frames) > maximumSeconds * info.samplerate) {
        opened.file.reset();
        opened.failure = AudioFile::Failure::tooLong;
    }
    if (!opened.file)
        return {std::nullopt, opened.failure};
    // Read a slice at a time, so that only the mixed channel is ever held whole.
    constexpr sf_count_t sliceFrames = 8192;
    const auto channels = static_cast<std::size_t>(info.channels);
    // Averaging instead of summing keeps the mix within the range of its channels: 0.6 and 0.2
    // give 0.4.
    const float scale = 1.0f / static_cast<float>(channels);
    std::vector<float> slice(static_cast<std::size_t>(sliceFrames) * channels);
    SampleBuffer buffer = SampleBuffer::silent(info.samplerate, 1, 0);
    std::vector<float>& mono = buffer.channels.front();
    mono.reserve(static_cast<std::size_t>(info.frames));
    sf_count_t read = 0;
    // Reads until nothing more comes; a file that ends early keeps the frames gathered so far, and
    // only one that gives none is a failure.
    while ((read = sf_readf_float(opened.file.get(), slice.data(), sliceFrames)) > 0) {
        for (std::size_t frame = 0; frame < static_cast<std::size_t>(read); ++frame) {
            float sum = 0;
            for (std::size_t channel = 0; channel < channels; ++channel)
                sum += slice[frame * channels + channel];
            mono.push_back(sum * scale);
        }
    }
    if (mono.empty())
        return {std::nullopt, AudioFile::Failure::unreadableSamples};
    return {std::move(buffer), {}};
}

bool AudioFile::writeWav(const std::filesystem::path& path, const SampleBuffer& buffer)
{
    if (buffer.channelCount() == 0 || buffer.sampleRate <= 0)
        return false;
    // Same folder as the target, so the rename stays on one file system and readers of `path`
    // never meet a half-written file.
    auto temporary = path;
    temporary += ".tmp";
    SF_INFO info{};
    info.samplerate = static_cast<int>(buffer.sampleRate);
    info.channels = buffer.channelCount();
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    const auto frames = buffer.frameCount();
    std::vector<float> interleaved(frames * static_cast<std::size_t>(info.channels));
    for (std::size_t frame = 0; frame < frames; ++frame) {
        for (int channel = 0; channel < info.channels; ++channel)
            interleaved[frame * static_cast<std::size_t>(info.channels) + static_cast<std::size_t>(channel)] =
                buffer.channels[static_cast<std::size_t>(channel)][frame];
    }
    {
        // The handle lives in its own block so that libsndfile has completed the header and closed
        // the file before the rename.
        FileHandle file(sf_open(temporary.c_str(), SFM_WRITE, &info));
        if (!file)
            return false;
        const auto written = sf_writef_float(file.get(), interleaved.data(), static_cast<sf_count_t>(frames));
        sf_write_sync(file.get());
        if (written != static_cast<sf_count_t>(frames)) {
            file.reset();
            std::remove(temporary.c_str());
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error)
        std::filesystem::remove(temporary, error);
    return !error;
}

} // namespace qv
