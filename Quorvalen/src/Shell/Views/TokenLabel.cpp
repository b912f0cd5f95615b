#include "Shell/Views/TokenLabel.h"

#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandColor.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>

namespace qv {

TokenLabel::TokenLabel(const QString& text, const QFont& font, const BrandColor& color, QWidget* parent)
    : QLabel(text, parent), color_(color)
{
    setTextFormat(Qt::PlainText);
    setFont(font);
    applyColor();
    connect(&BrandAppearance::instance(), &BrandAppearance::schemeChanged, this, &TokenLabel::applyColor);
}

void TokenLabel::setOpacity(double opacity)
{
    opacity_ = opacity;
    applyColor();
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
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

QSize TokenLabel::minimumSizeHint() const
{
    if (!elided_)
        return QLabel::minimumSizeHint();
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

void TokenLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::ParentChange)
        applyColor();
}

void TokenLabel::showEvent(QShowEvent* event)
{
    QLabel::showEvent(event);
    applyColor();
}

void TokenLabel::applyColor()
{
    QPalette colors = palette();
    colors.setColor(QPalette::WindowText, color_.color(this, opacity_));
    setPalette(colors);
}

} // namespace qv
