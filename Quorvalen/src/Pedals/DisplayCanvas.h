#pragma once

#include <QColor>
#include <QPainterPath>
#include <QRectF>
#include <QVector>

#include <functional>
#include <vector>

class QPainter;

namespace qv {

// The drawing surface of a pedal display: coordinates given as fractions of the rectangle (0...1
// across and down), grid lines gathered into one path, butt caps and miter joins unless said.
// [main thread]
class DisplayCanvas {
public:
    DisplayCanvas(QPainter& painter, QRectF rect, QColor color);
    ~DisplayCanvas();
    DisplayCanvas(const DisplayCanvas&) = delete;
    DisplayCanvas& operator=(const DisplayCanvas&) = delete;

    // y of a level in dB on the -60...0 scale, as a fraction of the height.
    static double levelY(double decibels);

    QPointF point(double x, double y) const;
    // Vertical lines at the fractions across, horizontal ones at the fractions down; white at `opacity`.
    void grid(const std::vector<double>& across, const std::vector<double>& down, double opacity);
    void unityLine(const QVector<qreal>& dashes);
    void verticalLine(double x, QColor color, double width, const QVector<qreal>& dashes);
    // A polyline of `count` points given as fractions, stroked with round caps.
    void curve(int count, const std::function<QPointF(int)>& pointAt, QColor color, double width);
    // A path in the canvas' own points, stroked with round caps and joins.
    void stroke(const QPainterPath& path, QColor color, double width);
    void line(QPointF from, QPointF to, QColor color, double width, const QVector<qreal>& dashes);
    // A bar standing on the bottom edge, centred on x, `height` a fraction of the height.
    void bar(double x, double height, QColor color, double width);
    void fillRect(const QRectF& rect, QColor color);
    void fillPath(const QPainterPath& path, QColor color);
    void dot(QPointF center, double diameter, QColor color);
    // A sweep arrow at height `y` from `from` to `to` (fractions across).
    void arrow(double from, double to, double y, QColor color);
    // A small bold legend in the top right corner.
    void legend(const QString& text);

    const QRectF rect;
    const QColor color;

private:
    QPainter& painter_;
};

} // namespace qv
