/*
 * Draws a symbol and a title side by side as a button whose fixed size is measured from the title
 * once, on construction. Measuring and painting share the same font, symbol size and gap, so they
 * have to change together.
 */
#include "ScoreWidgets/SymbolTextButton.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/Symbols.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

constexpr double symbolSize = 11;
constexpr double gap = 4;

QFont titleFont()
{
    QFont font = BrandType::font(BrandType::caption());
    font.setWeight(QFont::Medium);
    return font;
}

} // namespace

// Keeps the symbol pointer without copying the characters, so they must outlive the button; a
// string literal does.
SymbolTextButton::SymbolTextButton(const char* symbol, const QString& title, QWidget* parent)
    : QAbstractButton(parent), symbol_(symbol)
{
    // Must come before setFixedSize(), because sizeHint() measures text().
    setText(title);
    setAccessibleName(title);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
}

QSize SymbolTextButton::sizeHint() const
{
    const QFontMetricsF metrics(titleFont());
    // Rounded up with one spare point so the title is not clipped: an advance of 40.3 gives 55.3,
    // then 56, then 57.
    return {static_cast<int>(std::ceil(symbolSize + gap + metrics.horizontalAdvance(text()))) + 1,
            static_cast<int>(std::ceil(std::max(symbolSize, metrics.height())))};
}

void SymbolTextButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(isDown() ? 0.7 : 1);
    const QColor accent = BrandColor::accent().color(this);
    Symbols::paint(painter, symbol_, QPointF(symbolSize / 2, height() / 2.0), symbolSize, accent,
                   QFont::Medium);
    painter.setFont(titleFont());
    painter.setPen(accent);
    painter.drawText(QRectF(rect()).adjusted(symbolSize + gap, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     text());
}

} // namespace qv
