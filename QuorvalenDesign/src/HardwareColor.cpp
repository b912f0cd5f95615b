/*
 * Supplies the fixed palette of the hardware look and the helpers that build its colours and
 * gradients. Channels and opacity run from 0 to 1, and results are returned by value, so a caller
 * may alter its copy freely.
 */
#include "QuorvalenDesign/HardwareColor.h"

#include <vector>

namespace qv {

QColor srgb(double red, double green, double blue, double opacity)
{
    return QColor::fromRgbF(static_cast<float>(red), static_cast<float>(green), static_cast<float>(blue),
                            static_cast<float>(opacity));
}

QColor grey(double white, double opacity)
{
    return srgb(white, white, white, opacity);
}

QColor withOpacity(QColor color, double factor)
{
    // Scales the alpha the colour already has: 0.5 with a factor of 0.5 gives 0.25.
    color.setAlphaF(static_cast<float>(color.alphaF() * factor));
    return color;
}

QLinearGradient evenGradient(QPointF start, QPointF end, std::initializer_list<QColor> colors)
{
    QLinearGradient gradient(start, end);
    const std::vector<QColor> stops(colors);
    // Spreads the stops from 0 to 1: three colours sit at 0, 0.5 and 1. A single colour divides by
    // 1 instead of 0 and sits at the start.
    const auto last = stops.size() > 1 ? static_cast<double>(stops.size() - 1) : 1.0;
    for (std::size_t i = 0; i < stops.size(); ++i) {
        gradient.setColorAt(static_cast<double>(i) / last, stops[i]);
    }
    return gradient;
}

namespace HardwareColor {

QColor black()
{
    return grey(0.05);
}
QColor darkGray()
{
    return grey(0.12);
}
QColor gray()
{
    return grey(0.2);
}
QColor lightGray()
{
    return grey(0.28);
}
// The lightest of the five greys, above lightGray at 0.28.
QColor mediumGray()
{
    return grey(0.35);
}
QColor cream()
{
    return srgb(0.94, 0.9, 0.82);
}
QColor creamDark()
{
    return srgb(0.66, 0.6, 0.5);
}
QColor creamMuted()
{
    return srgb(0.55, 0.5, 0.42);
}
QColor gold()
{
    return srgb(0.79, 0.64, 0.15);
}
QColor goldLight()
{
    return srgb(0.89, 0.78, 0.36);
}
QColor goldDark()
{
    return srgb(0.6, 0.48, 0.11);
}
QColor amber()
{
    return srgb(0.83, 0.63, 0.24);
}
QColor orange()
{
    return srgb(0.88, 0.44, 0.13);
}
// The glow tones are brighter in all three channels than their plain partners.
QColor orangeGlow()
{
    return srgb(1, 0.52, 0.2);
}
QColor red()
{
    return srgb(0.77, 0.27, 0.21);
}
QColor redGlow()
{
    return srgb(0.95, 0.35, 0.28);
}
QColor green()
{
    return srgb(0.35, 0.61, 0.38);
}
QColor greenGlow()
{
    return srgb(0.44, 0.75, 0.45);
}
QColor blue()
{
    return srgb(0.29, 0.48, 0.62);
}
QColor blueGlow()
{
    return srgb(0.36, 0.62, 0.83);
}
QColor brown()
{
    return srgb(0.42, 0.27, 0.15);
}
QColor stringSteel()
{
    return srgb(0.7, 0.68, 0.65);
}

QLinearGradient metalGradient(const QRectF& rect)
{
    // The end points are in the rectangle's own coordinates, so pass the one that will be filled.
    return evenGradient({rect.center().x(), rect.top()}, {rect.center().x(), rect.bottom()},
                        {lightGray(), gray(), darkGray()});
}

QLinearGradient knobGradient(const QRectF& rect)
{
    // Goes one tone darker than metalGradient, so darkGray sits at two thirds instead of the
    // bottom.
    return evenGradient({rect.center().x(), rect.top()}, {rect.center().x(), rect.bottom()},
                        {lightGray(), gray(), darkGray(), black()});
}

} // namespace HardwareColor

} // namespace qv
