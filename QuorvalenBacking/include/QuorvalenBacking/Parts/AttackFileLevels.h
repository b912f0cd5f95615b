#pragma once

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
struct AttackSampleAudio {
    std::vector<float> samples;
    double sampleRate = 44100;
};

/// The loudness normalisation of sustained sample files (brass colours, string sections): each
/// file's attack, 50 to 350 ms in, is measured once, on first use, and its level remembered.
/// Safe to call from concurrent render jobs; a file is never read while the levels are
/// locked, so two jobs may measure the same file once each. [any thread]
class AttackFileLevels {
public:
    /// Reads one sample file; none when it cannot be read.
    using Reader = std::function<std::optional<AttackSampleAudio>(const std::filesystem::path&)>;

    explicit AttackFileLevels(Reader reader);

    /// Decibels that bring the file's attack window to −18 dB RMS, within ±24 dB; 0 dB for a
    /// file that cannot be read or is shorter than 50 ms. Cached under "folder name/file".
    double fileLevel(std::string_view file, const std::filesystem::path& folder);
    /// The same level as a linear gain.
    float fileGain(std::string_view file, const std::filesystem::path& folder);

    /// The level of a first channel's attack window. [any thread]
    static double levelOf(std::span<const float> samples, double sampleRate);

private:
    Reader reader_;
    std::mutex levelsLock_;
    std::map<std::string, double, std::less<>> levels_;
};

} // namespace qv
