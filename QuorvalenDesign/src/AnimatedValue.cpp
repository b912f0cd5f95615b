/*
 * Moves a number towards a target with a QVariantAnimation, repainting the owner at each step and
 * calling settled_ once the value rests there, whether the run ended by itself or setImmediately()
 * jumped.
 */
#include "QuorvalenDesign/AnimatedValue.h"

namespace qv {

AnimatedValue::AnimatedValue(QWidget* owner, double initial)
    : owner_(owner), animation_(new QVariantAnimation(owner)), value_(initial), target_(initial)
{
    QObject::connect(animation_, &QVariantAnimation::valueChanged, owner, [this](const QVariant& v) {
        value_ = v.toDouble();
        owner_->update();
    });
    QObject::connect(animation_, &QVariantAnimation::finished, owner, [this] {
        value_ = target_;
        owner_->update();
        if (settled_) {
            settled_();
        }
    });
}

void AnimatedValue::animateTo(double target, const Motion& motion)
{
    if (target == target_) {
        return;
    }
    target_ = target;
    animation_->stop();
    if (!BrandMotion::animationsEnabled() || !owner_->isVisible()) {
        setImmediately(target);
        return;
    }
    // Starting from the value shown now, not from the old target, keeps a retarget in mid-run free
    // of a jump; the run that was stopped does not call settled_.
    animation_->setStartValue(value_);
    animation_->setEndValue(target);
    animation_->setDuration(motion.durationMs());
    animation_->setEasingCurve(motion.easing());
    animation_->start();
}

void AnimatedValue::setImmediately(double target)
{
    animation_->stop();
    target_ = target;
    value_ = target;
    owner_->update();
    if (settled_) {
        settled_();
    }
}

} // namespace qv
