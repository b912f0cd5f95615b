#pragma once

#include <vector>

namespace qv {

/// Two processed channels of a stem.
struct StereoStem {
    std::vector<float> left{};
    std::vector<float> right{};

    bool operator==(const StereoStem&) const = default;
};

/// Saturates the bass stem above its low band, which stays clean; the result keeps the input's
/// peak, so the drive changes colour, not level. The input comes back unchanged when a channel
/// is empty, `amount` or the sample rate is 0 or less, or the stem is silent; otherwise both
/// channels are cut to the shorter one and processed in their own storage. [render job]
StereoStem driveBassStem(std::vector<float> left, std::vector<float> right, double sampleRate, float amount);
/// The same over a bass of one channel: what either channel of a stem of two equal ones becomes.
/// [render job]
std::vector<float> driveBassChannel(std::vector<float> samples, double sampleRate, float amount);

/// Saturates the organ's keys stem and mixes it with the clean signal, keeping the input's peak;
/// the same conditions as the bass. [render job]
StereoStem driveOrganStem(std::vector<float> left, std::vector<float> right, double sampleRate, float amount);

} // namespace qv
