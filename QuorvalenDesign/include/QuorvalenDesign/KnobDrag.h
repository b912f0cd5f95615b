#pragma once

#include <QPainterPath>
#include <QRectF>

namespace qv {

// The settings every rotary knob is built with.
struct KnobSettings {
    double minAngle = -135;
    double maxAngle = 135;
    // Change of value per point of vertical drag: the full range in 333 1/3 pt.
    float sensitivity = 0.003f;
    float fineModeMultiplier = 0.25f;
    double hitAreaMultiplier = 1.6;
    float accessibilityStep = 0.05f;
};

// The knob's angle for a normalised value, in degrees clockwise from 12 o'clock.
double knobAngle(float value, const KnobSettings& settings = {});

// The vertical drag of a rotary knob on a normalised value 0...1. The first change
// of a drag only records the position; every later one moves the value by the
// travel upwards times the sensitivity (a quarter of it in fine mode, decided anew
// at each change), clamped to 0...1 so that reversing moves at once.
//
// [main thread]
class KnobDrag {
public:
    explicit KnobDrag(KnobSettings settings = {}) : settings_(settings) {}

    // A change of the drag at vertical position `y`; returns the value to write.
    float changed(float value, double y, bool fine);
    void ended();

    bool isDragging() const { return isDragging_; }
    bool isFineMode() const { return isFineMode_; }
    const KnobSettings& settings() const { return settings_; }

    float increment(float value) const;
    float decrement(float value) const;

private:
    KnobSettings settings_;
    bool isDragging_ = false;
    bool isFineMode_ = false;
    double lastDragLocation_ = 0;
};

// An open circular arc about the centre of `rect` with radius half its smaller
// side, running clockwise from `startAngle` to `endAngle` (degrees clockwise from
// 12 o'clock).
QPainterPath arcShapePath(const QRectF& rect, double startAngle, double endAngle);

} // namespace qv
