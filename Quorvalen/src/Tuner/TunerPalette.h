#pragma once

#include <QColor>

namespace qv::TunerPalette {

// The tuner's colours: amber for LEDs, scale and out-of-tune marks, green for in tune,
// brass for the rims (light at the top, dark at the bottom).
inline QColor amber()
{
    return QColor::fromRgbF(1.0f, 0.72f, 0.3f);
}
inline QColor green()
{
    return QColor::fromRgbF(0.45f, 1.0f, 0.55f);
}
inline QColor brassLight()
{
    return QColor::fromRgbF(0.95f, 0.8f, 0.48f);
}
inline QColor brassDark()
{
    return QColor::fromRgbF(0.6f, 0.44f, 0.18f);
}
// A grey of a white level, opaque.
inline QColor white(double level, double opacity = 1.0)
{
    return QColor::fromRgbF(float(level), float(level), float(level), float(opacity));
}

} // namespace qv::TunerPalette
