/*
 * Works out a level in decibels for a sample file when it is first asked for, remembers it, and
 * supplies it to an instrument as a linear gain.
 */
#include "QuorvalenBacking/Samples/AttackFileLevels.h"

#include "QuorvalenBacking/Samples/SampleFileLevel.h"
#include "ResourceFile.h"

#include <cmath>
#include <mutex>
#include <optional>
#include <string>

namespace qv {

double AttackFileLevels::levelOf(std::span<const float> samples, double sampleRate)
{
    return sampleFileLevel(samples, sampleRate, 0.05, windowEndSeconds);
}

double AttackFileLevels::fileLevel(const std::string& file, const std::filesystem::path& folder)
{
    // Only the last folder name enters the key, so folders served by one object need distinct last
    // names.
    const std::string key = folder.filename().string() + "/" + file;
    {
        const std::lock_guard lock(levelsLock_);
        if (const auto found = levels_.find(key); found != levels_.end()) {
            return found->second;
        }
    }
    // Read without the lock, so other files are not held up. Two threads may both measure a file;
    // the later result stays.
    const auto path = resourceInside(folder, file);
    const auto audio = reader_ && path ? reader_(*path) : std::nullopt;
    // An unreadable file gets 0 dB, a gain of 1, and that is remembered too.
    const double level = audio ? levelOf(audio->samples, audio->sampleRate) : 0;
    const std::lock_guard lock(levelsLock_);
    levels_[key] = level;
    return level;
}

void AttackFileLevels::level(LoadedInstrument& instrument, const std::shared_ptr<AttackFileLevels>& levels)
{
    instrument.setFileGain([levels, folder = instrument.directory()](const std::string& file) {
        return static_cast<float>(std::pow(10.0, levels->fileLevel(file, folder) / 20));
    });
}

} // namespace qv
