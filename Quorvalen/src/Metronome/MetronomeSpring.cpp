/*
 * Drives a value along a spring curve: animateTo sets the end points and starts the clock, whose
 * steps recompute value_ and call stepped_.
 */
#include "Metronome/MetronomeSpring.h"

#include <QVariantAnimation>
#include <QWidget>

namespace qv {

MetronomeSpring::MetronomeSpring(QWidget* owner, double initial, const Motion& spring,
                                 std::function<void()> stepped)
    : owner_(owner), clock_(new QVariantAnimation(owner)), spring_(spring), stepped_(std::move(stepped)),
      from_(initial), value_(initial), target_(initial)
{
    clock_->setStartValue(0.0);
    clock_->setEndValue(spring_.duration());
    clock_->setDuration(spring_.durationMs());
    // The clock's value is elapsed seconds, not progress. Going from 1 to 0.92, a curve value of
    // 0.5 gives 0.96.
    QObject::connect(clock_, &QVariantAnimation::valueChanged, owner, [this](const QVariant& seconds) {
        value_ = from_ + (target_ - from_) * spring_.valueAt(seconds.toDouble());
        stepped_();
    });
    // Lands exactly on the target, wherever the curve stands at the end.
    QObject::connect(clock_, &QVariantAnimation::finished, owner, [this] {
        value_ = target_;
        stepped_();
    });
}

bool MetronomeSpring::isMoving() const
{
    return clock_->state() == QAbstractAnimation::Running;
}

void MetronomeSpring::animateTo(double target)
{
    if (target == target_)
        return;
    // Stopping early does not emit finished, so value_ stays where it was and becomes the new
    // start.
    clock_->stop();
    target_ = target;
    from_ = value_;
    if (!BrandMotion::animationsEnabled() || !owner_->isVisible()) {
        value_ = target;
        stepped_();
        return;
    }
    clock_->start();
}

} // namespace qv
