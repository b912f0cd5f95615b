/*
 * Measures how loud percussion files are and turns that into a playback gain. Each file is read
 * and measured on first use, and its level is then kept under a lock.
 */
#include "QuorvalenBacking/Samples/PercussionFileLevels.h"

#include "QuorvalenBacking/Samples/SampleFileLevel.h"

#include <algorithm>
#include <cmath>

namespace qv {

PercussionFileLevels::PercussionFileLevels(std::filesystem::path percussionFolder, Reader reader)
    : folder_(std::move(percussionFolder)), reader_(std::move(reader))
{
}

double PercussionFileLevels::levelOf(std::span<const float> samples, double sampleRate)
{
    return sampleFileLevel(samples, sampleRate, 0, measuredSeconds);
}

double PercussionFileLevels::fileLevel(PercussionInstrument instrument, std::string_view file)
{
    const std::string folderName(rawValue(instrument));
    const std::string key = folderName + "/" + std::string(file);
    {
        const std::lock_guard lock(levelsLock_);
        if (const auto found = levels_.find(key); found != levels_.end()) {
            return found->second;
        }
    }
    // Read and measured without the lock, so two threads may both measure a new file; the later
    // result simply replaces the earlier. An unreadable file is remembered at level 0, which means
    // a gain of 1.
    const auto audio =
        reader_ ? reader_(folder_ / folderName / std::filesystem::path(std::string(file))) : std::nullopt;
    const double level = audio ? levelOf(audio->samples, audio->sampleRate) : 0;
    const std::lock_guard lock(levelsLock_);
    levels_[key] = level;
    return level;
}

float PercussionFileLevels::fileGain(PercussionInstrument instrument, std::string_view file)
{
    // The level is in decibels: -20 gives a gain of 0.1.
    return static_cast<float>(std::pow(10.0, fileLevel(instrument, file) / 20));
}

} // namespace qv
