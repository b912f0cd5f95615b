/*
 * Paints a small dot or nothing, depending on one flag that setLit changes and repaints.
 */
#include "BackingWidgets/AccentDot.h"

#include "QuorvalenDesign/BrandColor.h"

#include <QPainter>

namespace qv {

AccentDot::AccentDot(bool lit, QWidget* parent) : QWidget(parent), lit_(lit)
{
    // Fixed in both states, so switching the dot never shifts its neighbours.
    setFixedSize(6, 6);
}

void AccentDot::setLit(bool lit)
{
    lit_ = lit;
    update();
}

void AccentDot::paintEvent(QPaintEvent*)
{
    if (!lit_)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(BrandColor::accent().color(this));
    painter.drawEllipse(QRectF(rect()));
}

} // namespace qv
