#include "ScoreEditor/ToolbarIconButton.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/RoundedFrame.h"
#include "QuorvalenDesign/Symbols.h"

#include <QPainter>

namespace qv {

ToolbarIconButton::ToolbarIconButton(std::string symbol, const QString& label, QWidget* parent)
    : QAbstractButton(parent), symbol_(std::move(symbol))
{
    setToolTip(label);
    setAccessibleName(label);
    setFixedSize(sizeHint());
    setCursor(Qt::PointingHandCursor);
}

void ToolbarIconButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(isEnabled() ? (isDown() ? 0.75 : 1) : 0.4);
    Symbols::paint(p, symbol_, QRectF(rect()).center(), 12, BrandColor::text().color(this), QFont::DemiBold);
    paintRoundedFrame(p, QRectF(rect()), 4.5, Qt::transparent, BrandColor::text().color(this, 0.3), 1);
}

} // namespace qv
