/*
 * Adds each drag move to a running value that lives from the first changed() to ended(), then
 * derives the stepped value to write from it.
 */
#include "Pedals/StompKnobDrag.h"

#include <cmath>

namespace qv {

std::optional<float> StompKnobDrag::changed(const PedalKnob& knob, float value, double translation, bool fine)
{
    if (!start_) {
        start_ = knob.clamped(value);
        lastHeight_ = 0;
    }
    const float factor = fine ? fineFactor : 1.0f;
    // Only the move since the last call counts, so switching to fine mode causes no jump. On a
    // range of 0 to 10, 15 points up add 1, or 0.25 when fine.
    const float delta = float((translation - lastHeight_) / -travel) * factor;
    lastHeight_ = translation;
    float running = knob.clamped(*start_ + (knob.upper - knob.lower) * delta);
    if (std::isnan(running))
        running = knob.clamped(knob.defaultValue);
    start_ = running;
    float candidate = running;
    if (knob.step && *knob.step > 0)
        candidate = knob.clamped(std::round(running / *knob.step) * *knob.step);
    if (candidate != value || std::isnan(value))
        return candidate;
    return std::nullopt;
}

void StompKnobDrag::ended()
{
    start_.reset();
    lastHeight_ = 0;
}

} // namespace qv
