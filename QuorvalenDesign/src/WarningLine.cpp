/*
 * A word-wrapping label with a symbol painted in its left margin, both in the colour of its look.
 * Until fitText() sets a positive width, sizes come from QLabel; after that the label asks for one
 * line where it fits and caps its height at a number of lines.
 */
#include "QuorvalenDesign/WarningLine.h"

#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/Symbols.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace qv {

WarningLine::WarningLine(QWidget* parent) : WarningLine(Look{}, parent) {}

WarningLine::WarningLine(Look look, QWidget* parent) : QLabel(parent), look_(std::move(look))
{
    setObjectName(QStringLiteral("warningLine"));
    setFont(BrandType::font(BrandType::caption()));
    setWordWrap(true);
    // Keeps the text clear of the symbol: a size of 12 with spacing 4.5 reserves 17.
    setContentsMargins(symbolRoom(), 0, 0, 0);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    connect(&BrandAppearance::instance(), &BrandAppearance::schemeChanged, this, &WarningLine::restyle);
    restyle();
}

int WarningLine::symbolRoom() const
{
    return static_cast<int>(std::ceil(look_.symbolSize + look_.spacing));
}

void WarningLine::fitText(int width, int lines)
{
    fitWidth_ = width;
    fitLines_ = lines;
    setMaximumWidth(width);
    // The size hints depend on the two limits, so the layout must ask again.
    updateGeometry();
}

QSize WarningLine::sizeHint() const
{
    if (fitWidth_ <= 0)
        return QLabel::sizeHint();
    const QFontMetricsF metrics(font());
    const QMargins margins = contentsMargins();
    // Qt's wrapping label would ask for half its widest room to look balanced; a failure told
    // beside a button reads better on one line while one line fits.
    const int oneLine =
        static_cast<int>(std::ceil(metrics.horizontalAdvance(text()))) + margins.left() + margins.right() + 1;
    const int width = std::min(oneLine, fitWidth_);
    return {width, heightForWidth(width)};
}

// Rounds the line spacing up before multiplying: two lines of 14.2 allow 30, where rounding the
// sum would give 29.
int WarningLine::heightForWidth(int width) const
{
    const int wrapped = QLabel::heightForWidth(width);
    if (fitWidth_ <= 0)
        return wrapped;
    // The text lays each line out on whole points.
    const QMargins margins = contentsMargins();
    const int most = static_cast<int>(std::ceil(QFontMetricsF(font()).lineSpacing())) * fitLines_
                     + margins.top() + margins.bottom();
    return std::min(wrapped, most);
}

QSize WarningLine::minimumSizeHint() const
{
    // Once fitted, the minimum equals the hint, so a layout does not squeeze the text below it.
    return fitWidth_ <= 0 ? QLabel::minimumSizeHint() : sizeHint();
}

// The style sheet holds the colour as fixed text, so it has to be rebuilt when the scheme changes.
// The symbol reads its colour while painting and needs only the update.
void WarningLine::restyle()
{
    setStyleSheet(QStringLiteral("color: %1;").arg(look_.color.color(this).name(QColor::HexArgb)));
    update();
}

void WarningLine::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Centred on the first line of the text.
    const double lineMiddle = contentsRect().top() + QFontMetricsF(font()).height() / 2;
    Symbols::paint(painter, look_.symbol, QPointF(look_.symbolSize / 2, lineMiddle), look_.symbolSize,
                   look_.color.color(this), QFont::DemiBold);
}

} // namespace qv
