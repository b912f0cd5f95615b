/*
 * Turns drawing calls, mostly given in fractions of a rectangle, into QPainter strokes and fills.
 * The constructor saves the borrowed painter and sets clip and antialiasing, and the destructor
 * restores it, so those settings last as long as the canvas. Calls in between may leave a pen or
 * brush behind, so each drawing method sets or passes its own. Widths and diameters are in painter
 * units, not fractions.
 */
#include "Pedals/DisplayCanvas.h"

#include "Pedals/StompParts.h"

#include "QuorvalenDesign/ContinuousCorners.h"

#include <QPainter>

#include <algorithm>

namespace qv {

DisplayCanvas::DisplayCanvas(QPainter& painter, QRectF rect, QColor color)
    : rect(rect), color(color), painter_(painter)
{
    painter_.save();
    // The margin of 2 keeps thin strokes along the edge from being cut in half, and intersecting
    // respects a clip the caller has set.
    painter_.setClipRect(rect.adjusted(-2, -2, 2, 2), Qt::IntersectClip);
    painter_.setRenderHint(QPainter::Antialiasing);
}

DisplayCanvas::~DisplayCanvas()
{
    // Undoes the constructor's save, so the painter must outlive the canvas and saves made in
    // between must be balanced by now.
    painter_.restore();
}

double DisplayCanvas::levelY(double decibels)
{
    // Clamped, then flipped so that 0 dB is the top: -15 gives 0.25 and -90 gives 1.
    return std::min(std::max(decibels, -60.0), 0.0) / -60.0;
}

QPointF DisplayCanvas::point(double x, double y) const
{
    // No clamping: fractions outside 0...1 land outside the rectangle.
    return {rect.left() + x * rect.width(), rect.top() + y * rect.height()};
}

void DisplayCanvas::grid(const std::vector<double>& across, const std::vector<double>& down, double opacity)
{
    QPainterPath path;
    for (double x : across) {
        path.moveTo(point(x, 0));
        path.lineTo(point(x, 1));
    }
    for (double y : down) {
        path.moveTo(point(0, y));
        path.lineTo(point(1, y));
    }
    QPen pen(grey(1, opacity), 1);
    pen.setCapStyle(Qt::FlatCap);
    painter_.strokePath(path, pen);
}

void DisplayCanvas::unityLine(const QVector<qreal>& dashes)
{
    line(point(0, 1), point(1, 0), grey(1, 0.18), 1, dashes);
}

void DisplayCanvas::verticalLine(double x, QColor lineColor, double width, const QVector<qreal>& dashes)
{
    line(point(x, 0), point(x, 1), lineColor, width, dashes);
}

void DisplayCanvas::curve(int count, const std::function<QPointF(int)>& pointAt, QColor curveColor,
                          double width)
{
    QPainterPath path;
    // pointAt runs only within this loop, in rising order, so callers can capture their locals by
    // reference.
    for (int i = 0; i < count; ++i) {
        const QPointF fraction = pointAt(i);
        const QPointF at = point(fraction.x(), fraction.y());
        if (i == 0)
            path.moveTo(at);
        else
            path.lineTo(at);
    }
    QPen pen(curveColor, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter_.strokePath(path, pen);
}

void DisplayCanvas::stroke(const QPainterPath& path, QColor strokeColor, double width)
{
    QPen pen(strokeColor, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter_.strokePath(path, pen);
}

void DisplayCanvas::line(QPointF from, QPointF to, QColor lineColor, double width,
                         const QVector<qreal>& dashes)
{
    QPen pen(lineColor, width);
    // Round caps would reach into the gaps of a dashed line, so only solid lines wider than 1 get
    // them.
    pen.setCapStyle(dashes.isEmpty() && width > 1 ? Qt::RoundCap : Qt::FlatCap);
    if (!dashes.isEmpty()) {
        QVector<qreal> pattern;
        // Qt counts dashes in pen widths: a dash of 6 at width 2 becomes 3. The width must not be
        // zero here.
        for (qreal dash : dashes)
            pattern.push_back(dash / width);
        pen.setDashPattern(pattern);
    }
    painter_.setPen(pen);
    painter_.drawLine(from, to);
}

void DisplayCanvas::bar(double x, double height, QColor barColor, double width)
{
    const QPointF base = point(x, 1);
    const double tall = height * rect.height();
    // drawPath also outlines with the current pen, which would widen the bar.
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(barColor);
    painter_.drawPath(continuousRoundedRect(QRectF(base.x() - width / 2, base.y() - tall, width, tall), 1.5));
}

void DisplayCanvas::fillRect(const QRectF& area, QColor fill)
{
    painter_.fillRect(area, fill);
}

void DisplayCanvas::fillPath(const QPainterPath& path, QColor fill)
{
    painter_.fillPath(path, fill);
}

void DisplayCanvas::dot(QPointF center, double diameter, QColor fill)
{
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(fill);
    painter_.drawEllipse(center, diameter / 2, diameter / 2);
}

void DisplayCanvas::arrow(double from, double to, double y, QColor arrowColor)
{
    const QPointF start = point(from, y);
    const QPointF end = point(to, y);
    // The barbs sit behind the tip whichever way the arrow runs; equal ends count as pointing
    // right.
    const double back = to >= from ? -6 : 6;
    QPainterPath path;
    path.moveTo(start);
    path.lineTo(end);
    path.moveTo(end + QPointF(back, -4));
    path.lineTo(end);
    path.lineTo(end + QPointF(back, 4));
    QPen pen(arrowColor, 1.5);
    pen.setCapStyle(Qt::FlatCap);
    painter_.strokePath(path, pen);
}

void DisplayCanvas::legend(const QString& text)
{
    const StompParts::TextStyle style{8, QFont::Bold, 0, false, false, true, 1};
    StompParts::text(painter_,
                     QRectF(rect.left(), rect.top() + 2, rect.width() - 2, StompParts::textHeight(style)),
                     text, style, grey(1, 0.65), Qt::AlignRight | Qt::AlignTop);
}

} // namespace qv
