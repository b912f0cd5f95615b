/*
 * Makes the colours, gradients, rounded outlines and scattered marks that the skin drawings share.
 * Nothing is kept between calls; scatter advances the generator it is given, so a texture depends
 * on the draws made from it before.
 */
#include "Amp/Skin/SkinPaint.h"

#include "Amp/Skin/SkinTextureRandom.h"

#include "QuorvalenDesign/ContinuousCorners.h"

#include <QPainter>

namespace qv::SkinPaint {

QPainterPath rounded(const QRectF& rect, double radius)
{
    return continuousRoundedRect(rect, radius);
}

QColor at(QColor color, double opacity)
{
    // Repeated calls compound: a colour already at 0.5, passed with 0.4, comes out at about 0.2.
    color.setAlphaF(static_cast<float>(color.alphaF() * opacity));
    return color;
}

QLinearGradient linear(QPointF from, QPointF to, const Colors& colors)
{
    QLinearGradient gradient(from, to);
    // The loop below would divide by size - 1 = 0 for a single colour, so that case sets both ends
    // here.
    if (colors.size() == 1) {
        gradient.setColorAt(0, colors.front());
        gradient.setColorAt(1, colors.front());
    }
    for (std::size_t i = 0; colors.size() > 1 && i < colors.size(); ++i)
        gradient.setColorAt(static_cast<double>(i) / static_cast<double>(colors.size() - 1), colors[i]);
    return gradient;
}

void scatter(QPainter& painter, SkinTextureRandom& random, QSizeF size, double area,
             const std::function<void(QPainterPath&, double x, double y)>& add, const QColor& light,
             const QColor& dark)
{
    QPainterPath lightMarks, darkMarks;
    const int count = skinMarkCount(size.width(), size.height(), area);
    for (int i = 0; i < count; ++i) {
        // Separate initialisers fix the order of the draws, x before y; as arguments of one call
        // their order would be unspecified.
        const double x = random.next() * size.width(), y = random.next() * size.height();
        add(random.next() > 0.5 ? lightMarks : darkMarks, x, y);
    }
    painter.fillPath(lightMarks, light);
    painter.fillPath(darkMarks, dark);
}

QLinearGradient linearStops(QPointF from, QPointF to, std::initializer_list<std::pair<double, QColor>> stops)
{
    QLinearGradient gradient(from, to);
    for (const auto& [location, color] : stops)
        gradient.setColorAt(location, color);
    return gradient;
}

} // namespace qv::SkinPaint
