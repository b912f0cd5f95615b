/*
 * Draws a symbol centred in a capsule outline and takes the pointer in the same shape. One helper
 * builds the capsule for both hitButton and paintEvent, so the two keep to the same outline, half
 * a pixel apart.
 */
#include "BackingWidgets/PillIconButton.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/ContinuousCorners.h"
#include "QuorvalenDesign/Symbols.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <utility>

namespace qv {
namespace {

QPainterPath capsule(const QRectF& rect)
{
    return continuousRoundedRect(rect, rect.height() / 2);
}

} // namespace

PillIconButton::PillIconButton(std::string systemImage, const QString& label, PillFace face, QWidget* parent)
    : QAbstractButton(parent), systemImage_(std::move(systemImage)), face_(face)
{
    setToolTip(label);
    setAccessibleName(label);
    setFixedSize(face_.frame);
}

QSize PillIconButton::sizeHint() const
{
    return face_.frame;
}

bool PillIconButton::hitButton(const QPoint& pos) const
{
    return capsule(QRectF(rect())).contains(QPointF(pos));
}

void PillIconButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(isEnabled() ? 1 : 0.35);
    Symbols::paint(p, systemImage_, QRectF(rect()).center(), face_.symbolSize, BrandColor::text().color(this),
                   face_.weight);
    p.setPen(QPen(BrandColor::text().color(this, 0.3), 1));
    p.setBrush(Qt::NoBrush);
    // Half a pixel in on each side keeps the 1-wide pen wholly inside the widget; centred on the
    // widget's edge, its outer half would be clipped.
    p.drawPath(capsule(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5)));
}

} // namespace qv
