/*
 * Holds the arithmetic of a knob: value to angle, pointer movement to value, and angles to an arc
 * path. A drag is a run of changed() calls, each measured from the position of the one before, and
 * ended() closes it so that the next drag starts afresh.
 */
#include "QuorvalenDesign/KnobDrag.h"

#include <algorithm>

namespace qv {

double knobAngle(float value, const KnobSettings& settings)
{
    return settings.minAngle + static_cast<double>(value) * (settings.maxAngle - settings.minAngle);
}

float KnobDrag::changed(float value, double y, bool fine)
{
    // The first call only anchors the drag: its distance is zero, so the value does not jump.
    if (!isDragging_) {
        isDragging_ = true;
        lastDragLocation_ = y;
    }
    isFineMode_ = fine;
    const float step = fine ? settings_.sensitivity * settings_.fineModeMultiplier : settings_.sensitivity;
    // A smaller y raises the value: going from 100 to 90 adds 10 steps.
    float next = value + static_cast<float>(lastDragLocation_ - y) * step;
    next = std::clamp(next, 0.0f, 1.0f);
    // Moved on even when the value was clamped, so turning back at an end takes effect at once.
    lastDragLocation_ = y;
    return next;
}

void KnobDrag::ended()
{
    isDragging_ = false;
    isFineMode_ = false;
}

float KnobDrag::increment(float value) const
{
    return std::min(value + settings_.accessibilityStep, 1.0f);
}

float KnobDrag::decrement(float value) const
{
    return std::max(value - settings_.accessibilityStep, 0.0f);
}

QPainterPath arcShapePath(const QRectF& rect, double startAngle, double endAngle)
{
    const double radius = std::min(rect.width(), rect.height()) / 2;
    const QRectF box(rect.center().x() - radius, rect.center().y() - radius, 2 * radius, 2 * radius);
    // Qt measures arcs counter-clockwise from 3 o'clock.
    const double qtStart = 90 - startAngle;
    QPainterPath path;
    path.arcMoveTo(box, qtStart);
    // The negative sweep runs clockwise: -135 to 135 starts at Qt's 225 and sweeps -270.
    path.arcTo(box, qtStart, -(endAngle - startAngle));
    return path;
}

} // namespace qv
