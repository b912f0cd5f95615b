/*
 * Computes animation curves and their lengths, and turns them into QEasingCurve objects. For
 * springs, easing looks up a precompiled function that maps progress from 0 to 1 onto valueAt over
 * the spring's own duration, so a curve has to run for durationMs to keep its intended speed. The
 * switch for animations is a separate flag, which the Motion methods do not consult.
 */
#include "QuorvalenDesign/BrandMotion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qv {

namespace {

bool enabled = true;

// QEasingCurve takes a plain function pointer, so each spring shape is its own
// instantiation.
template <int ResponseMs, int DampingPermille> qreal springEasing(qreal progress)
{
    constexpr Motion spring{Motion::Kind::spring, ResponseMs / 1000.0, DampingPermille / 1000.0};
    // At its duration the spring is only very near 1; returning exactly 1 makes the animation end
    // on its target.
    if (progress >= 1) {
        return 1;
    }
    return spring.valueAt(progress * spring.duration());
}

using Easing = qreal (*)(qreal);

// A spring with a new response and damping pair needs its own entry here; otherwise the result is
// null and easing uses OutCubic, without overshoot.
Easing springFunction(const Motion& motion)
{
    // Rounded, since a product just below a whole number would be truncated to the wrong key.
    const int response = static_cast<int>(std::lround(motion.seconds * 1000));
    const int damping = static_cast<int>(std::lround(motion.damping * 1000));
    if (response == 250 && damping == 700) {
        return springEasing<250, 700>;
    }
    if (response == 350 && damping == 700) {
        return springEasing<350, 700>;
    }
    if (response == 500 && damping == 800) {
        return springEasing<500, 800>;
    }
    if (response == 300 && damping == 500) {
        return springEasing<300, 500>;
    }
    if (response == 250 && damping == 600) {
        return springEasing<250, 600>;
    }
    // The signal run's stages, sliding while a drag reorders them and settling at its end.
    if (response == 180 && damping == 860) {
        return springEasing<180, 860>;
    }
    if (response == 180 && damping == 900) {
        return springEasing<180, 900>;
    }
    return nullptr;
}

} // namespace

// `seconds` must not be zero, as each kind divides by it. The eased kinds clamp their time:
// halfway, easeOut has reached 0.75 and easeInOut 0.5.
double Motion::valueAt(double t) const
{
    switch (kind) {
    case Kind::linear:
        return std::clamp(t / seconds, 0.0, 1.0);
    case Kind::easeOut: {
        const double p = std::clamp(t / seconds, 0.0, 1.0);
        return 1 - (1 - p) * (1 - p);
    }
    case Kind::easeInOut: {
        const double p = std::clamp(t / seconds, 0.0, 1.0);
        return p < 0.5 ? 2 * p * p : 1 - 2 * (1 - p) * (1 - p);
    }
    case Kind::spring:
        break;
    }
    const double omega = 2 * std::numbers::pi / seconds;
    // At a damping of 1 omegaD would be zero and the division below would fail, so damping stops
    // just short of it.
    const double zeta = std::min(damping, 0.999);
    const double decay = zeta * omega;
    const double omegaD = omega * std::sqrt(1 - zeta * zeta);
    return 1 - std::exp(-decay * t) * (std::cos(omegaD * t) + decay / omegaD * std::sin(omegaD * t));
}

double Motion::duration() const
{
    if (kind != Kind::spring) {
        return seconds;
    }
    const double omega = 2 * std::numbers::pi / seconds;
    // The time for the decay envelope to fall to 0.001: response 0.25 and damping 0.7 give 6.908 /
    // (0.7 * 25.13), about 0.393 seconds. Damping must be above zero.
    return -std::log(0.001) / (std::min(damping, 0.999) * omega);
}

int Motion::durationMs() const
{
    return static_cast<int>(std::lround(duration() * 1000));
}

QEasingCurve Motion::easing() const
{
    switch (kind) {
    case Kind::linear:
        return QEasingCurve(QEasingCurve::Linear);
    case Kind::easeOut:
        return QEasingCurve(QEasingCurve::OutQuad);
    case Kind::easeInOut:
        return QEasingCurve(QEasingCurve::InOutQuad);
    case Kind::spring:
        break;
    }
    QEasingCurve curve;
    if (Easing function = springFunction(*this)) {
        curve.setCustomType(function);
    } else {
        curve.setType(QEasingCurve::OutCubic);
    }
    return curve;
}

namespace BrandMotion {

bool animationsEnabled()
{
    return enabled;
}

void setAnimationsEnabled(bool value)
{
    enabled = value;
}

} // namespace BrandMotion

} // namespace qv
