/*
 * Provides small drawing helpers: blending two colours, framing a choice as chosen or not, and
 * centring a rectangle on a point.
 */
#include "Painting.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandMetrics.h"

namespace qv {

QColor mixColor(const QColor& from, const QColor& to, double t)
{
    // Nothing is clamped, so t must stay within 0 to 1 to keep the channels in range: from 0.2 to
    // 0.6 at 0.25 gives 0.3.
    const auto mix = [t](float a, float b) { return static_cast<float>(a + (b - a) * t); };
    return QColor::fromRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()),
                            mix(from.blueF(), to.blueF()), mix(from.alphaF(), to.alphaF()));
}

void paintChoiceFrame(QPainter& painter, const QRectF& rect, bool chosen, const QWidget* widget)
{
    if (chosen) {
        paintRoundedFrame(painter, rect, BrandMetrics::radiusControl,
                          BrandColor::accent().color(widget, 0.12), BrandColor::accent().color(widget), 1.5,
                          CornerStyle::continuous);
    } else {
        // The transparent fill lets the background show through; only the chosen frame is tinted.
        paintRoundedFrame(painter, rect, BrandMetrics::radiusControl, Qt::transparent,
                          BrandColor::text().color(widget, 0.3), 1, CornerStyle::continuous);
    }
}

QRectF centeredRect(QPointF center, double width, double height)
{
    return {center.x() - width / 2, center.y() - height / 2, width, height};
}

} // namespace qv
