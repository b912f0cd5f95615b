#pragma once

#include <optional>
#include <vector>

namespace qv {

/// One rendered note, left and right channel of equal length.
struct StereoSamples {
    std::vector<float> left{};
    std::vector<float> right{};

    bool operator==(const StereoSamples&) const = default;
};

/// A keys instrument as the keys renderer sees it: one note at a time.
class KeysSource {
public:
    virtual ~KeysSource() = default;

    /// The note held for `seconds`; none when the instrument cannot play it. Two renders may
    /// call it at once. [any thread]
    virtual std::optional<StereoSamples> render(int midi, int velocity, double seconds, double sampleRate) = 0;
};

} // namespace qv
