/*
 * Draws a fixed-size icon button whose form decides its size, its ink, and whether it gets a thin
 * rim or a choice frame. The constructor takes the size from sizeHint, which reads form_, so the
 * form must already be set by then. setChosen stores the state and asks for a repaint, and
 * paintEvent draws from what is stored.
 */
#include "ScoreEditor/ToolbarIconButton.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/ChoiceFrame.h"
#include "QuorvalenDesign/RoundedFrame.h"
#include "QuorvalenDesign/Symbols.h"

#include <QPainter>

namespace qv {

ToolbarIconButton::ToolbarIconButton(std::string symbol, const QString& label, QWidget* parent, Form form)
    : QAbstractButton(parent), symbol_(std::move(symbol)), form_(form)
{
    setToolTip(label);
    setAccessibleName(label);
    setFixedSize(sizeHint());
    setCursor(Qt::PointingHandCursor);
}

QSize ToolbarIconButton::sizeHint() const
{
    return form_ == Form::plain ? QSize(30, 24) : QSize(24, 22);
}

void ToolbarIconButton::setChosen(bool chosen)
{
    if (chosen_ == chosen)
        return;
    // Stored before the announcement, so accessibleSelected already returns the new value to a
    // listener that asks.
    chosen_ = chosen;
    announceSelectedChange(*this);
    update();
}

void ToolbarIconButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(isEnabled() ? (isDown() ? 0.75 : 1) : 0.4);
    const QRectF frame(rect());
    QColor ink = BrandColor::text().color(this);
    if (form_ == Form::choosable) {
        paintChoiceFrame(p, frame, chosen_, this);
        if (!chosen_)
            ink = BrandColor::textSecondary().color(this);
    }
    Symbols::paint(p, symbol_, QRectF(rect()).center(), 12, ink, QFont::DemiBold);
    if (form_ == Form::plain)
        paintRoundedFrame(p, frame, 4, Qt::transparent, BrandColor::text().color(this, 0.3), 1);
}

} // namespace qv
