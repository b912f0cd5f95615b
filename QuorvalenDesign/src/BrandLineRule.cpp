#include "QuorvalenDesign/BrandLineRule.h"
#include "QuorvalenDesign/AccessibleControl.h"

#include "QuorvalenDesign/BrandColor.h"

#include <QPainter>

namespace qv {

BrandLineRule::BrandLineRule(QWidget* parent) : QWidget(parent)
{
    setFixedHeight(1);
    // A line between parts: a drawing, nothing to tell.
    markAsDecorative(*this);
}

void BrandLineRule::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), BrandColor::line().color(this));
}

} // namespace qv
