#pragma once

#include "QuorvalenDesign/BrandMotion.h"

#include <QVariantAnimation>
#include <QWidget>

#include <functional>

namespace qv {

// A level from 0 to 1 that the demo strip's parts draw from (a button's playing look,
// the hint's opacity). It moves to each new target along a design motion and repaints
// its owner; it jumps when animations are off or the owner is hidden. [main thread]
class DemoLevel {
public:
    DemoLevel(QWidget& owner, const Motion& motion, double initial);

    double value() const { return value_; }
    double target() const { return target_; }
    void moveTo(double target);
    // Called once the level has reached a target, animated or not.
    void onSettled(std::function<void()> settled) { settled_ = std::move(settled); }

private:
    void settle(double value);

    QWidget& owner_;
    Motion motion_;
    QVariantAnimation* animation_;
    double value_;
    double target_;
    std::function<void()> settled_;
};

} // namespace qv
