#pragma once

#include "Pedals/PedalKnob.h"

#include <optional>

namespace qv {

// Turning a stomp knob by a vertical drag: 150 points cover the whole range (600 in fine mode,
// decided at each change), the running value stays unstepped so that slow drags accumulate, and a
// value is written only when the stepped, clamped candidate differs from the current one.
// [main thread]
class StompKnobDrag {
public:
    static constexpr double travel = 150;
    static constexpr float fineFactor = 0.25f;

    // A change of the drag: `translation` is the vertical distance from where it began (negative
    // upwards); `value` the knob's value as last read. Returns the value to write, if any.
    std::optional<float> changed(const PedalKnob& knob, float value, double translation, bool fine);
    void ended();
    bool isDragging() const { return start_.has_value(); }

private:
    std::optional<float> start_;
    double lastHeight_ = 0;
};

} // namespace qv
