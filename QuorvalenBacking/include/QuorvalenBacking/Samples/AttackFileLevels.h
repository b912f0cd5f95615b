#pragma once

#include "QuorvalenBacking/Samples/LoadedInstrument.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace qv {

/// The loudness correction of a sample set's files (brass and strings), by their attack: each
/// file is measured once, on its first use, and its level remembered. Safe from concurrent
/// renders; a file is never read while the levels are locked. [any thread]
class AttackFileLevels {
public:
    /// The first channel of a sample file and its rate; none when it cannot be read.
    struct Audio {
        std::vector<float> samples;
        double sampleRate = 44100;
    };
    using Reader = std::function<std::optional<Audio>(const std::filesystem::path&)>;

    explicit AttackFileLevels(Reader reader) : reader_(std::move(reader)) {}

    /// Decibels that bring the file's attack window (50 to 350 ms) to −18 dB RMS, within
    /// ±24 dB; 0 dB for a file that cannot be read or is shorter than 50 ms. Cached by the
    /// folder's last name and the file name.
    double fileLevel(const std::string& file, const std::filesystem::path& folder);

    /// The level of the attack window of `samples`.
    static double levelOf(std::span<const float> samples, double sampleRate);
    /// Where the attack window ends: a reader need not decode past it.
    static constexpr double windowEndSeconds = 0.35;

    /// Makes the file levels the gain of every file `instrument` plays; the gain holds the
    /// levels and the folder, never the instrument.
    static void level(LoadedInstrument& instrument, const std::shared_ptr<AttackFileLevels>& levels);

private:
    Reader reader_;
    std::mutex levelsLock_;
    std::map<std::string, double, std::less<>> levels_;
};

} // namespace qv
