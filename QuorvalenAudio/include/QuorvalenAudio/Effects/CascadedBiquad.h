#pragma once

#include "QuorvalenAudio/Effects/BiquadFilter.h"

#include <array>
#include <cstddef>

namespace qv {

/// A chain of second-order sections run in order, each stage's output feeding the next.
template <std::size_t StageCount> struct CascadedBiquad {
    std::array<BiquadFilter, StageCount> stages{};

    float process(float x) noexcept
    {
        for (BiquadFilter& stage : stages) {
            x = stage.process(x);
        }
        return x;
    }

    void reset() noexcept
    {
        for (BiquadFilter& stage : stages) {
            stage.reset();
        }
    }

    [[nodiscard]] bool stateIsFinite() const noexcept
    {
        for (const BiquadFilter& stage : stages) {
            if (!stage.stateIsFinite()) {
                return false;
            }
        }
        return true;
    }
};

} // namespace qv
