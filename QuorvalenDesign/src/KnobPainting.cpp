/*
 * Paints a knob in layers from back to front, with each blurred glow or shadow laid down before
 * the crisp shape that covers its middle. The ring is placed by its rectangle, but the body is
 * drawn around the painter's origin, so the painter must be translated to the knob's centre first.
 */
#include "KnobPainting.h"

#include "Painting.h"
#include "QuorvalenDesign/BlurCache.h"
#include "QuorvalenDesign/HardwareColor.h"
#include "QuorvalenDesign/KnobDrag.h"

#include <QPainterPathStroker>

namespace qv {

void paintArcRing(QPainter& p, const QRectF& ring, double angle, const QColor& color, const ArcRingLook& look)
{
    p.strokePath(arcShapePath(ring, -135, 135),
                 QPen(HardwareColor::gray(), look.width, Qt::SolidLine, Qt::RoundCap));
    const QPainterPath valueArc = arcShapePath(ring, -135, angle);
    // The blur takes a filled shape, so the arc is turned into its outline, with the same width
    // and caps as the stroke drawn over it.
    QPainterPathStroker stroker;
    stroker.setWidth(look.width);
    stroker.setCapStyle(Qt::RoundCap);
    paintBlurred(p, stroker.createStroke(valueArc), withOpacity(color, look.glowOpacity), look.glowRadius);
    p.strokePath(valueArc, QPen(color, look.width, Qt::SolidLine, Qt::RoundCap));
}

void paintPlainKnobBody(QPainter& p, double s, const PlainBodyLook& look)
{
    QPainterPath rim;
    // These are radii: a size of 40 with a growth of 4 gives 22, which leaves 2 visible around the
    // body.
    rim.addEllipse(QPointF(), (s + look.rimGrowth) / 2, (s + look.rimGrowth) / 2);
    paintBlurred(p, rim, QColor::fromRgbF(0, 0, 0, 0.5f), look.shadowRadius, {0, look.shadowDrop});
    p.fillPath(rim, HardwareColor::black());
    const QRectF body = centeredRect({}, s, s);
    p.setPen(Qt::NoPen);
    p.setBrush(HardwareColor::knobGradient(body));
    p.drawEllipse(body);
    p.setPen(QPen(HardwareColor::gray(), 1, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centeredRect({}, s - look.ringInset, s - look.ringInset));
}

} // namespace qv
