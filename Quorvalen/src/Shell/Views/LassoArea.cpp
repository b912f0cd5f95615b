#include "Shell/Views/LassoArea.h"

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/BrandColor.h"

namespace qv {

LassoBand::LassoBand(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Only a drawing of the drag: the items it selects speak for themselves.
    markAsDecorative(*this);
    hide();
}

void LassoBand::setRect(const std::optional<QRectF>& rect)
{
    rect_ = rect;
    setVisible(rect.has_value());
    update();
}

void LassoBand::paintEvent(QPaintEvent*)
{
    if (!rect_)
        return;
    QPainter painter(this);
    painter.setBrush(BrandColor::accent().color(this, 0.12));
    painter.setPen(QPen(BrandColor::accent().color(this, 0.7), 1));
    painter.drawRect(rect_->adjusted(0.5, 0.5, -0.5, -0.5));
}

} // namespace qv
