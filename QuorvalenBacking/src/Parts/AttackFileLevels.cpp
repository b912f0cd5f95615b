/*
 * Works out how much to raise or lower an audio file to bring it to a common level, and remembers
 * the answer per file. fileGain converts the decibels from fileLevel, which consults the shared
 * table before it reads and measures. The lock guards just that table.
 */
#include "QuorvalenBacking/Parts/AttackFileLevels.h"

#include <algorithm>
#include <cmath>

namespace qv {

AttackFileLevels::AttackFileLevels(Reader reader) : reader_(std::move(reader)) {}

double AttackFileLevels::levelOf(std::span<const float> samples, double sampleRate)
{
    if (!std::isfinite(sampleRate) || sampleRate <= 0) {
        return 0;
    }
    const auto count = static_cast<std::int64_t>(samples.size());
    // Measures from 50 to 350 ms, at 48000 Hz samples 2400 up to 16800. A file that ends before
    // the window starts gets 0 dB.
    const auto start = std::min(count, static_cast<std::int64_t>(0.05 * sampleRate));
    const auto end = std::min(count, static_cast<std::int64_t>(0.35 * sampleRate));
    if (start >= end) {
        return 0;
    }
    double power = 0;
    for (std::int64_t i = start; i < end; ++i) {
        const double x = samples[static_cast<std::size_t>(i)];
        power += x * x;
    }
    // The correction brings the mean power to -18 dB: a mean of 0.01 is -20 dB and gives +2. The
    // tiny addend keeps silence away from the logarithm of zero.
    const double level = -10 * std::log10(power / static_cast<double>(end - start) + 1e-12) - 18;
    // A file of NaNs measures as nothing rather than as an arbitrary gain.
    return std::isfinite(level) ? std::clamp(level, -24.0, 24.0) : 0;
}

double AttackFileLevels::fileLevel(std::string_view file, const std::filesystem::path& folder)
{
    const std::string key = folder.filename().string() + "/" + std::string(file);
    {
        const std::lock_guard lock(levelsLock_);
        if (const auto found = levels_.find(key); found != levels_.end()) {
            return found->second;
        }
    }
    const auto audio = reader_ ? reader_(folder / std::filesystem::path(std::string(file))) : std::nullopt;
    // A file that cannot be read gets 0 dB, a gain of 1, and that too is remembered. The lock is
    // not held while reading, so two threads may measure the same file.
    const double level = audio ? levelOf(audio->samples, audio->sampleRate) : 0;
    const std::lock_guard lock(levelsLock_);
    levels_[key] = level;
    return level;
}

float AttackFileLevels::fileGain(std::string_view file, const std::filesystem::path& folder)
{
    return static_cast<float>(std::pow(10.0, fileLevel(file, folder) / 20));
}

} // namespace qv
