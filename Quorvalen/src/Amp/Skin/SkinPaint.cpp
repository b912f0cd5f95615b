#include "Amp/Skin/SkinPaint.h"

namespace qv::SkinPaint {

QColor at(QColor color, double opacity)
{
    color.setAlphaF(static_cast<float>(color.alphaF() * opacity));
    return color;
}

QLinearGradient linear(QPointF from, QPointF to, const Colors& colors)
{
    QLinearGradient gradient(from, to);
    if (colors.size() == 1) {
        gradient.setColorAt(0, colors.front());
        gradient.setColorAt(1, colors.front());
    }
    for (std::size_t i = 0; colors.size() > 1 && i < colors.size(); ++i)
        gradient.setColorAt(static_cast<double>(i) / static_cast<double>(colors.size() - 1), colors[i]);
    return gradient;
}

QLinearGradient linearStops(QPointF from, QPointF to, std::initializer_list<std::pair<double, QColor>> stops)
{
    QLinearGradient gradient(from, to);
    for (const auto& [location, color] : stops)
        gradient.setColorAt(location, color);
    return gradient;
}

} // namespace qv::SkinPaint
