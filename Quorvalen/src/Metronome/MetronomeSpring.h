#pragma once

#include "QuorvalenDesign/BrandMotion.h"

#include <functional>

class QVariantAnimation;
class QWidget;

namespace qv {

// A number that moves to new targets along a damped spring of any response and
// damping fraction: the animation's clock runs linearly and the spring's own curve
// gives the value, overshoot included. Each move starts from the current value.
// With animations switched off, or while the owner is hidden, it jumps. Every step
// and the arrival call `stepped`. [main thread]
class MetronomeSpring {
public:
    MetronomeSpring(QWidget* owner, double initial, const Motion& spring, std::function<void()> stepped);

    double value() const { return value_; }
    double target() const { return target_; }
    bool isMoving() const;
    void animateTo(double target);

private:
    QWidget* owner_;
    QVariantAnimation* clock_;
    Motion spring_;
    std::function<void()> stepped_;
    double from_;
    double value_;
    double target_;
};

} // namespace qv
