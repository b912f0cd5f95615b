#pragma once

namespace qv {

/// The Chamberlin state-variable filter step shared by the swept-filter pedals: tuning factor
/// F = 2 sin(pi fc / sr) and damping 1/Q. [audio thread]
struct StateVariableFilter {
    float lp = 0.0f;
    float bp = 0.0f;
    float hp = 0.0f;

    void step(float x, float tuning, float q) noexcept
    {
        hp = x - lp - bp / q;
        bp = bp + tuning * hp;
        lp = lp + tuning * bp;
    }

    void reset() noexcept
    {
        lp = 0.0f;
        bp = 0.0f;
        hp = 0.0f;
    }
};

} // namespace qv
