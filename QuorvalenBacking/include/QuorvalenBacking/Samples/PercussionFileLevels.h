#pragma once

#include "QuorvalenBacking/Percussion/PercussionInstrument.h"

#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

/// The first channel of a decoded sample file and its rate.
struct PercussionSampleAudio {
    std::vector<float> samples;
    double sampleRate = 44100;
};

/// The loudness normalisation of the percussion sample files: each file is measured once, on
/// its first use, and its level remembered for every later render. Safe to call from the
/// concurrent render jobs; a file is never read while the levels are locked. [any thread]
class PercussionFileLevels {
public:
    /// Reads one sample file; none when it cannot be read.
    using Reader = std::function<std::optional<PercussionSampleAudio>(const std::filesystem::path&)>;

    /// `percussionFolder` holds one folder per instrument, named by its raw value.
    PercussionFileLevels(std::filesystem::path percussionFolder, Reader reader);

    /// Decibels that bring the file's first 120 ms to a mean power of −18 dB full scale,
    /// within ±24 dB; 0 dB for a file that cannot be read or holds no samples.
    double fileLevel(PercussionInstrument instrument, std::string_view file);
    /// The same level as a linear gain.
    float fileGain(PercussionInstrument instrument, std::string_view file);

    /// The level of the first channel's first 120 ms. [any thread]
    static double levelOf(std::span<const float> samples, double sampleRate);
    /// The 120 ms measured: a reader need not decode past them.
    static constexpr double measuredSeconds = 0.12;

private:
    std::filesystem::path folder_;
    Reader reader_;
    std::mutex levelsLock_;
    /// By "instrument folder/file name".
    std::map<std::string, double, std::less<>> levels_;
};

} // namespace qv
