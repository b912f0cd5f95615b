/*
 * Animates one number for a widget and repaints that widget at each step. A move ends in settle,
 * whether it ran its course or was skipped, so the settled callback has a single place to run
 * from.
 */
#include "Audio/DemoLevel.h"

namespace qv {

DemoLevel::DemoLevel(QWidget& owner, const Motion& motion, double initial)
    : owner_(owner), motion_(motion), animation_(new QVariantAnimation(&owner)), value_(initial),
      target_(initial)
{
    animation_->setDuration(motion_.durationMs());
    animation_->setEasingCurve(motion_.easing());
    QObject::connect(animation_, &QVariantAnimation::valueChanged, &owner, [this](const QVariant& value) {
        value_ = value.toDouble();
        owner_.update();
    });
    // The animation's end writes the exact target, so no rounding from the last step remains.
    QObject::connect(animation_, &QVariantAnimation::finished, &owner, [this] { settle(target_); });
}

void DemoLevel::moveTo(double target)
{
    if (target == target_)
        return;
    target_ = target;
    // Stopping early does not emit finished, so an interrupted move does not settle.
    animation_->stop();
    // With animations off or the owner hidden, the value jumps to its target and the callback runs
    // before moveTo returns.
    if (!BrandMotion::animationsEnabled() || !owner_.isVisible()) {
        settle(target);
        return;
    }
    // Starting from the current value lets a reversed move turn round without a jump: stopped at
    // 0.6 on the way to 1, it runs back from 0.6.
    animation_->setStartValue(value_);
    animation_->setEndValue(target);
    animation_->start();
}

void DemoLevel::settle(double value)
{
    value_ = value;
    owner_.update();
    if (settled_)
        settled_();
}

} // namespace qv
