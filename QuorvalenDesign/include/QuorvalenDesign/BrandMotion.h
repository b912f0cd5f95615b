#pragma once

#include <QEasingCurve>

namespace qv {

// One named animation: a damped spring (response, damping fraction) or a timed
// ease-out, ease-in-out or linear curve.
struct Motion {
    enum class Kind { spring, easeOut, easeInOut, linear };

    Kind kind = Kind::linear;
    // Seconds: the curve's duration, or the spring's response (its period).
    double seconds = 0.1;
    // The spring's damping fraction (1 is critically damped).
    double damping = 1;

    // The spring's position at time t (seconds) moving from 0 to 1 from rest; the
    // curve's value at t for the timed kinds.
    double valueAt(double t) const;
    // How long the animation runs: a spring until it stays within 0.1 % of its
    // target.
    double duration() const;
    int durationMs() const;
    QEasingCurve easing() const;
};

// The eight named animations of the design charter.
//
// [any thread] for the values; animations run on the [main thread].
namespace BrandMotion {

inline constexpr Motion springFast{Motion::Kind::spring, 0.25, 0.7};
inline constexpr Motion springMedium{Motion::Kind::spring, 0.35, 0.7};
inline constexpr Motion springSlow{Motion::Kind::spring, 0.5, 0.8};
inline constexpr Motion springBouncy{Motion::Kind::spring, 0.3, 0.5};
inline constexpr Motion easeOutFast{Motion::Kind::easeOut, 0.15};
inline constexpr Motion easeOutMedium{Motion::Kind::easeOut, 0.25};
inline constexpr Motion easeOutSlow{Motion::Kind::easeOut, 0.4};
inline constexpr Motion linear{Motion::Kind::linear, 0.1};

// Animations can be switched off for the whole process (offscreen rendering,
// tests): every animated value then jumps to its target at once.
bool animationsEnabled();
void setAnimationsEnabled(bool enabled);

} // namespace BrandMotion

} // namespace qv
