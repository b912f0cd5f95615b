#pragma once

namespace qv {

/// One-pole, one-zero DC blocker: y = (x - x1) + R * y1. [audio thread]
struct DCBlocker {
    float x1 = 0.0f;
    float y1 = 0.0f;
    float R = 0.995f;

    float process(float x) noexcept
    {
        const float y = (x - x1) + R * y1;
        x1 = x;
        y1 = y;
        return y;
    }

    void reset() noexcept
    {
        x1 = 0.0f;
        y1 = 0.0f;
    }
};

} // namespace qv
