#include "Metronome/MetronomeSymbols.h"

#include "QuorvalenDesign/Symbols.h"

#include <QPainter>
#include <QPainterPath>

namespace qv {

namespace {

QPointF at(const QRectF& box, double x, double y)
{
    return {box.left() + x * box.width(), box.top() + y * box.height()};
}

QPainterPath speaker(const QRectF& box)
{
    QPainterPath path;
    path.moveTo(at(box, 0.08, 0.36));
    path.lineTo(at(box, 0.28, 0.36));
    path.lineTo(at(box, 0.52, 0.14));
    path.lineTo(at(box, 0.52, 0.86));
    path.lineTo(at(box, 0.28, 0.64));
    path.lineTo(at(box, 0.08, 0.64));
    path.closeSubpath();
    return path;
}

void waves(QPainter& p, const QRectF& box, const QColor& color, double stroke, int count)
{
    p.setPen(QPen(color, stroke * box.width(), Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    for (int wave = 1; wave <= count; ++wave) {
        const double radius = 0.14 * wave;
        const QRectF arc(at(box, 0.5 - radius, 0.5 - radius), at(box, 0.5 + radius, 0.5 + radius));
        p.drawArc(arc, -45 * 16, 90 * 16);
    }
}

} // namespace

void registerMetronomeSymbols()
{
    if (Symbols::has("stop.fill"))
        return;
    Symbols::add("stop.fill", [](QPainter& p, const QRectF& box, const QColor& color, double) {
        QPainterPath path;
        path.addRoundedRect(QRectF(at(box, 0.15, 0.15), at(box, 0.85, 0.85)), 0.08 * box.width(),
                            0.08 * box.width());
        p.fillPath(path, color);
    });
    Symbols::add("speaker.fill", [](QPainter& p, const QRectF& box, const QColor& color, double) {
        p.fillPath(speaker(box), color);
    });
    Symbols::add("speaker.wave.3.fill",
                 [](QPainter& p, const QRectF& box, const QColor& color, double stroke) {
                     p.fillPath(speaker(box), color);
                     waves(p, box.translated(0.18 * box.width(), 0), color, stroke, 3);
                 });
    Symbols::add("hand.tap.fill", [](QPainter& p, const QRectF& box, const QColor& color, double stroke) {
        // A raised finger over a palm, with a tap ring at its tip.
        QPainterPath hand;
        hand.addRoundedRect(QRectF(at(box, 0.40, 0.22), at(box, 0.58, 0.70)), 0.09 * box.width(),
                            0.09 * box.width());
        hand.addRoundedRect(QRectF(at(box, 0.30, 0.52), at(box, 0.80, 0.95)), 0.14 * box.width(),
                            0.14 * box.width());
        p.fillPath(hand.simplified(), color);
        p.setPen(QPen(color, stroke * box.width()));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(at(box, 0.28, 0.04), at(box, 0.70, 0.40)), 20 * 16, 140 * 16);
    });
}

} // namespace qv
