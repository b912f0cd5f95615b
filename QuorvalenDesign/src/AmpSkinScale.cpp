/*
 * Draws the scale around a knob, lit up to a value from 0 to 1, over 270 degrees with the gap at
 * the bottom. paintAmpSkinScale fits a circle into the frame, then either strokes one continuous
 * arc or paints eleven separate marks, asking scaleMarkLit about each. Both ways share the same
 * end points, so a value points in the same direction in every style.
 */
#include "QuorvalenDesign/AmpSkinDrawing.h"

#include "QuorvalenDesign/ContinuousCorners.h"
#include "QuorvalenDesign/HardwareColor.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <QtMath>
#include <cmath>

namespace qv {

namespace {

using Style = AmpSkin::Scale::Style;

struct Geometry {
    QPointF center;
    double radius;

    // The angle is in degrees clockwise from 12 o'clock, and the distance is measured from the
    // centre.
    QPointF onRay(double angle, double distance) const
    {
        return {center.x() + distance * std::sin(qDegreesToRadians(angle)),
                center.y() - distance * std::cos(qDegreesToRadians(angle))};
    }
};

double markAngle(int index)
{
    // Marks are 27 degrees apart: index 0 gives -135, 5 gives 0 at the top and 10 gives 135.
    return 270.0 * index / 10.0 - 135;
}

// Leaves the painter's pen and brush changed, so a mark must set its own after the glow.
void paintGlow(QPainter& p, QPointF center, double radius, const QColor& lit, double opacity)
{
    QRadialGradient gradient(center, radius);
    gradient.setColorAt(0, withOpacity(lit, opacity));
    gradient.setColorAt(1, withOpacity(lit, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(gradient);
    p.drawEllipse(center, radius, radius);
}

// A shape built in a frame whose negative y axis points outward along the ray,
// turned by the mark's angle and moved onto the ray.
QTransform markFrame(const Geometry& g, double angle, double distance)
{
    const QPointF origin = g.onRay(angle, distance);
    QTransform t;
    // The rotation acts on the shape first, about its own origin, and the move onto the ray
    // follows.
    t.translate(origin.x(), origin.y());
    t.rotate(angle);
    return t;
}

void paintMark(QPainter& p, const Geometry& g, const AmpSkin::Scale& s, int i, bool lit)
{
    const double angle = markAngle(i);
    // The two ends and the middle are drawn larger.
    const bool major = i == 0 || i == 5 || i == 10;
    const QColor color = lit ? s.lit : s.unlit;
    const double r = g.radius;
    switch (s.style) {
    case Style::glowingDots: {
        const double dot = major ? 2.2 : 1.5;
        const QPointF at = g.onRay(angle, r);
        if (lit) {
            paintGlow(p, at, dot * 2.6, s.lit, 0.45);
        }
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawEllipse(at, dot, dot);
        return;
    }
    case Style::inkTicks: {
        const double length = major ? 6 : 4;
        p.setPen(QPen(color, major ? 1.8 : 1.3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(g.onRay(angle, r - length), g.onRay(angle, r));
        return;
    }
    case Style::ledSegments: {
        const double length = major ? 6.5 : 5;
        if (lit) {
            paintGlow(p, g.onRay(angle, r - 2.5), 5, s.lit, 0.35);
        }
        // Outer ends line up and longer bars grow inward: the top edge is at radius + 0.5 for both
        // lengths, the inner edge at radius - 4.5 or, for major marks, - 6.
        const QPainterPath bar = continuousRoundedRect(QRectF(-1.4, -3, 2.8, length), 0.6);
        p.fillPath(markFrame(g, angle, r - 2.5).map(bar), color);
        return;
    }
    case Style::chevrons: {
        const double size = major ? 3.4 : 2.6;
        QPainterPath chevron;
        chevron.moveTo(-size, 0.6 * size);
        // Negative y is outward, so the chevron points away from the knob.
        chevron.lineTo(0, -0.6 * size);
        chevron.lineTo(size, 0.6 * size);
        p.strokePath(markFrame(g, angle, r - 2.5).map(chevron),
                     QPen(color, major ? 1.8 : 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        return;
    }
    case Style::teeth: {
        const double length = major ? 6.5 : 5;
        const double half = major ? 2.2 : 1.7;
        const QPointF base = g.onRay(angle, r);
        if (lit) {
            paintGlow(p, base, 5, s.lit, 0.3);
        }
        // A step at right angles to the ray, giving the tooth a base on the circle and a tip
        // pointing inward.
        const QPointF across(half * std::cos(qDegreesToRadians(angle)),
                             half * std::sin(qDegreesToRadians(angle)));
        QPainterPath tooth;
        tooth.moveTo(g.onRay(angle, r - length));
        tooth.lineTo(base + across);
        tooth.lineTo(base - across);
        tooth.closeSubpath();
        p.fillPath(tooth, color);
        return;
    }
    // This style has no separate marks; paintAmpSkinScale sends it to paintArcBar.
    case Style::arcBar:
        return;
    }
}

void paintArcBar(QPainter& p, const Geometry& g, const AmpSkin::Scale& s, float value)
{
    // Half the pen width of 3 comes off, so the bar's outer edge meets the circle.
    const double radius = g.radius - 1.5;
    const QRectF box(g.center.x() - radius, g.center.y() - radius, 2 * radius, 2 * radius);
    // Angles from the positive x axis toward positive y; Qt's arcs run the other way.
    auto arc = [&](double from, double to) {
        QPainterPath path;
        path.arcMoveTo(box, -from);
        path.arcTo(box, -from, -(to - from));
        return path;
    };
    p.strokePath(arc(-225, 45), QPen(s.unlit, 3, Qt::SolidLine, Qt::RoundCap));
    // Without this check the round caps would leave a lit dot at zero.
    if (value > 0.001f) {
        // Here angles count from 3 o'clock: a value of 0.5 ends at -90, the top, where mark 5
        // would be.
        const QPainterPath lit = arc(-225, 270.0 * value - 225);
        p.strokePath(lit, QPen(withOpacity(s.lit, 0.3), 7, Qt::SolidLine, Qt::RoundCap));
        p.strokePath(lit, QPen(s.lit, 3, Qt::SolidLine, Qt::RoundCap));
    }
}

} // namespace

// The small tolerance covers float rounding: 0.7f is slightly below 0.7 and would otherwise leave
// mark 7 dark. Mark 0 is lit even at a value of zero.
bool scaleMarkLit(float value, int index)
{
    return static_cast<double>(value) + 0.0001 >= index / 10.0;
}

void paintAmpSkinScale(QPainter& painter, const QRectF& frame, const AmpSkin::Scale& style, float value)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The shorter side sets the circle, less a margin of 3: a frame of 60 by 80 gives a radius of
    // 27.
    const Geometry geometry{frame.center(), std::min(frame.width(), frame.height()) / 2 - 3};
    if (style.style == Style::arcBar) {
        paintArcBar(painter, geometry, style, value);
    } else {
        for (int i = 0; i <= 10; ++i) {
            paintMark(painter, geometry, style, i, scaleMarkLit(value, i));
        }
    }
    painter.restore();
}

} // namespace qv
