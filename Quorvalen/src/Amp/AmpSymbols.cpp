#include "Amp/AmpSymbols.h"

#include "QuorvalenDesign/Symbols.h"

#include <QPainter>

namespace qv {

namespace {

QRectF part(const QRectF& box, double x, double y, double w, double h)
{
    return {box.left() + x * box.width(), box.top() + y * box.height(), w * box.width(), h * box.height()};
}

void add(const char* name, Symbols::Painter painter)
{
    if (!Symbols::has(name))
        Symbols::add(name, std::move(painter));
}

} // namespace

void registerAmpSymbols()
{
    // A window in front of a larger one: the dock's content moves to its window.
    add("macwindow.on.rectangle", [](QPainter& p, const QRectF& box, const QColor& color, double stroke) {
        p.setPen(QPen(color, stroke * box.width()));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(part(box, 0.05, 0.3, 0.62, 0.6), 0.06 * box.width(), 0.06 * box.width());
        p.drawRoundedRect(part(box, 0.33, 0.1, 0.62, 0.55), 0.06 * box.width(), 0.06 * box.width());
        p.fillRect(part(box, 0.33, 0.1, 0.62, 0.12), color);
    });
    // A panel with its lower half filled: the content comes back into the dock.
    add("rectangle.bottomhalf.inset.filled",
        [](QPainter& p, const QRectF& box, const QColor& color, double stroke) {
            p.setPen(QPen(color, stroke * box.width()));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(part(box, 0.05, 0.15, 0.9, 0.7), 0.08 * box.width(), 0.08 * box.width());
            p.fillRect(part(box, 0.15, 0.52, 0.7, 0.23), color);
        });
}

} // namespace qv
