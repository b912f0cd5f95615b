#include "QuorvalenPlatform/Audio/AudioFile.h"

#include <sndfile.h>

#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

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
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    struct stat info {};
    if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

AudioFile::ReadResult AudioFile::read(const std::filesystem::path& path)
{
    const int fd = openRegularFile(path);
    if (fd < 0)
        return {std::nullopt, "not a readable regular file"};
    SF_INFO info{};
    FileHandle file(sf_open_fd(fd, SFM_READ, &info, SF_TRUE));
    if (!file)
        return {std::nullopt, sf_strerror(nullptr)};
    if (info.channels <= 0 || info.channels > 64 || info.samplerate <= 0)
        return {std::nullopt, "unsupported channel count or rate"};
    if (info.frames <= 0)
        return {std::nullopt, "empty file"};
    if (info.frames > maximumFrames)
        return {std::nullopt, "file too long"};
    const auto channels = static_cast<std::size_t>(info.channels);
    std::vector<float> interleaved(static_cast<std::size_t>(info.frames) * channels);
    const auto read = sf_readf_float(file.get(), interleaved.data(), info.frames);
    if (read <= 0)
        return {std::nullopt, "unreadable samples"};
    SampleBuffer buffer =
        SampleBuffer::silent(info.samplerate, info.channels, static_cast<std::size_t>(read));
    for (std::size_t frame = 0; frame < static_cast<std::size_t>(read); ++frame) {
        for (std::size_t channel = 0; channel < channels; ++channel)
            buffer.channels[channel][frame] = interleaved[frame * channels + channel];
    }
    return {std::move(buffer), {}};
}

bool AudioFile::writeWav(const std::filesystem::path& path, const SampleBuffer& buffer)
{
    if (buffer.channelCount() == 0 || buffer.sampleRate <= 0)
        return false;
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
