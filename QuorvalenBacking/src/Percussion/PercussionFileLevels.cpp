/*
 * Evens out the loudness of recorded files by measuring the start of each one and returning the
 * gain that brings it to a common target. Levels are kept per instrument and file under a lock, so
 * later requests skip the reading.
 */
#include "QuorvalenBacking/Percussion/PercussionFileLevels.h"

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

constexpr double measuredSeconds = 0.12;
constexpr double targetDecibels = -18;
constexpr double levelLimit = 24;

} // namespace

PercussionFileLevels::PercussionFileLevels(std::filesystem::path percussionFolder, Reader reader)
    : folder_(std::move(percussionFolder)), reader_(std::move(reader))
{
}

double PercussionFileLevels::levelOf(std::span<const float> samples, double sampleRate)
{
    const double window = std::isfinite(sampleRate) ? std::max(sampleRate * measuredSeconds, 0.0) : 0.0;
    // The cap keeps the cast in range. A NaN or infinite rate gives an empty window and so level
    // 0.
    const auto n = std::min(samples.size(), static_cast<std::size_t>(std::min(window, 1e12)));
    if (n < 1) {
        return 0;
    }
    double power = 0;
    for (std::size_t i = 0; i < n; ++i) {
        power += static_cast<double>(samples[i]) * static_cast<double>(samples[i]);
    }
    const double meanSquare = power / static_cast<double>(n);
    // A mean square of 0.25 gives about −12; digital silence gives 102, which the clamp cuts to
    // 24.
    const double level = -10 * std::log10(meanSquare + 1e-12) + targetDecibels;
    // A file of NaNs measures as nothing rather than as an arbitrary gain.
    return std::isfinite(level) ? std::clamp(level, -levelLimit, levelLimit) : 0;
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
    // Read outside the lock so a slow file does not hold up other lookups. Two threads may measure
    // the same file, and the later one stores its result.
    const auto audio =
        reader_ ? reader_(folder_ / folderName / std::filesystem::path(std::string(file))) : std::nullopt;
    // A failed read is stored as 0 too, so it is not tried again.
    const double level = audio ? levelOf(audio->samples, audio->sampleRate) : 0;
    const std::lock_guard lock(levelsLock_);
    levels_[key] = level;
    return level;
}

float PercussionFileLevels::fileGain(PercussionInstrument instrument, std::string_view file)
{
    return static_cast<float>(std::pow(10.0, fileLevel(instrument, file) / 20));
}

} // namespace qv
