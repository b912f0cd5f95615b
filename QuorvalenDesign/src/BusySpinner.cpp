/*
 * Draws three quarters of a ring that turns while the widget is shown. A timer steps the angle and
 * asks for a repaint; showing the widget starts that timer and hiding it stops it.
 */
#include "QuorvalenDesign/BusySpinner.h"

#include "QuorvalenDesign/BrandColor.h"

#include <QPainter>

namespace qv {

namespace {

constexpr int tickMilliseconds = 80;
// At 30 degrees per 80 ms tick, a full turn takes 12 ticks, or 960 ms.
constexpr int degreesPerTick = 30;

} // namespace

BusySpinner::BusySpinner(double diameter, QWidget* parent) : BrandGlyph(QSizeF(diameter, diameter), parent)
{
    connect(&turn_, &QTimer::timeout, this, [this] {
        angle_ = (angle_ + degreesPerTick) % 360;
        update();
    });
}

void BusySpinner::setTint(const BrandColor& tint)
{
    tint_ = tint;
    update();
}

void BusySpinner::paintGlyph(QPainter& painter, const QRectF& box)
{
    const double stroke = std::max(1.5, box.width() / 8);
    painter.setPen(QPen(tint_.color(this), stroke, Qt::SolidLine, Qt::RoundCap));
    // The pen is centred on the arc's path, so without this inset half the stroke would fall
    // outside the box.
    const double inset = stroke / 2;
    // Three quarters of a ring, turning clockwise.
    painter.drawArc(box.adjusted(inset, inset, -inset, -inset), -angle_ * 16, 270 * 16);
}

void BusySpinner::showEvent(QShowEvent* event)
{
    BrandGlyph::showEvent(event);
    turn_.start(tickMilliseconds);
}

void BusySpinner::hideEvent(QHideEvent* event)
{
    BrandGlyph::hideEvent(event);
    turn_.stop();
}

} // namespace qv
