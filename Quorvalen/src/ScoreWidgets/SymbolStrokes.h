#pragma once

#include <QPainter>
#include <QPainterPath>

#include <initializer_list>

namespace qv::SymbolStrokes {

// A point of a symbol's box given in units of its side.
inline QPointF at(const QRectF& box, QPointF unit)
{
    return {box.left() + unit.x() * box.width(), box.top() + unit.y() * box.height()};
}

// A path through points in box units.
inline QPainterPath pathThrough(const QRectF& box, std::initializer_list<QPointF> points)
{
    QPainterPath path;
    for (const QPointF& point : points) {
        if (path.elementCount() == 0)
            path.moveTo(at(box, point));
        else
            path.lineTo(at(box, point));
    }
    return path;
}

// Open strokes through points in box units, with round ends, `stroke` in units of the side.
inline void lines(QPainter& p, const QRectF& box, const QColor& color, double stroke,
                  std::initializer_list<std::initializer_list<QPointF>> strokes)
{
    const QPen pen(color, stroke * box.width(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    for (const auto& points : strokes)
        p.strokePath(pathThrough(box, points), pen);
}

// A closed shape through points in box units, filled.
inline void fill(QPainter& p, const QRectF& box, const QColor& color, std::initializer_list<QPointF> points)
{
    QPainterPath path = pathThrough(box, points);
    path.closeSubpath();
    p.fillPath(path, color);
}

} // namespace qv::SymbolStrokes
