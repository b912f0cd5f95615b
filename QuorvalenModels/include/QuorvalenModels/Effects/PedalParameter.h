#pragma once

#include <optional>
#include <string>

namespace qv {

/// One parameter of a pedal model, in its own unit ("dB", "ms", "s", "Hz", "cents" or empty).
struct PedalParameter {
    std::string id;
    std::string name;
    std::string shortName;
    float value = 0.0f;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float defaultValue = 0.0f;
    std::string unit;

    PedalParameter() = default;
    /// A missing short name takes the name; the default takes the value.
    PedalParameter(std::string id, std::string name, std::optional<std::string> shortName, float value,
                   float minValue, float maxValue, std::string unit = {});

    /// The value's position in the range; neither side clamps, and an empty range gives a
    /// non-finite position.
    [[nodiscard]] float normalizedValue() const noexcept;
    void setNormalizedValue(float position) noexcept;

    friend bool operator==(const PedalParameter&, const PedalParameter&) = default;
};

} // namespace qv
