#pragma once

#include "QuorvalenDesign/BrandMotion.h"

#include <QVariantAnimation>
#include <QWidget>

#include <functional>

namespace qv {

// A number that a widget draws from and that moves to new targets along a named
// motion, repainting its owner at every step. With animations switched off it
// jumps at once.
//
// [main thread]
class AnimatedValue {
public:
    AnimatedValue(QWidget* owner, double initial);

    double value() const { return value_; }
    double target() const { return target_; }
    // Moves to `target` along `motion`; nothing happens when it is already there.
    void animateTo(double target, const Motion& motion);
    void setImmediately(double target);
    // Called each time the value comes to rest on its target, animated or not.
    void onSettled(std::function<void()> settled) { settled_ = std::move(settled); }

private:
    QWidget* owner_;
    QVariantAnimation* animation_;
    double value_;
    double target_;
    std::function<void()> settled_;
};

} // namespace qv
