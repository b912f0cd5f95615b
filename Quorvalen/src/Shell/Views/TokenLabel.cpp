/*
 * Draws a plain-text label whose colour is kept by the token keeper on the text role of its
 * palette. When elided, it measures, shortens and paints the text itself; otherwise QLabel does it
 * all.
 */
#include "Shell/Views/TokenLabel.h"

#include "QuorvalenDesign/BrandColor.h"
#include "Shell/Views/TokenColor.h"

#include <QPainter>
#include <QStyle>

namespace qv {

TokenLabel::TokenLabel(const QString& text, const QFont& font, const BrandColor& color, QWidget* parent)
    : QLabel(text, parent), color_(color)
{
    setTextFormat(Qt::PlainText);
    setFont(font);
    keepTokenColor(*this, QPalette::WindowText, color_);
}

void TokenLabel::setOpacity(double opacity)
{
    // Replaces the keeper made in the constructor, as both use the same role.
    keepTokenColor(*this, QPalette::WindowText, color_, opacity);
}

void TokenLabel::setElided(bool elided)
{
    elided_ = elided;
    setWordWrap(false);
    updateGeometry();
    update();
}

QString TokenLabel::shownText() const
{
    if (!elided_)
        return text();
    // Worked out from the present width at each call, so a resize needs no stored text.
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

QSize TokenLabel::minimumSizeHint() const
{
    if (!elided_)
        return QLabel::minimumSizeHint();
    // Lets a layout squeeze the label down to the ellipsis alone.
    return {fontMetrics().horizontalAdvance(QStringLiteral("…")), QLabel::minimumSizeHint().height()};
}

void TokenLabel::paintEvent(QPaintEvent* event)
{
    if (!elided_) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), QStyle::visualAlignment(layoutDirection(), alignment()),
                          palette(), isEnabled(), shownText(), foregroundRole());
}

} // namespace qv
