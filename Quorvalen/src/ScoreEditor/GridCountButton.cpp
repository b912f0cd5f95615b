/*
 * Keeps a button's label, chosen state and spoken description in step with one number. setCount
 * derives all three from it, while sizeHint and paintEvent both read the resulting text with the
 * same font and constants, so a change to the spacing must reach both.
 */
#include "ScoreEditor/GridCountButton.h"

#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/ChoiceFrame.h"
#include "QuorvalenDesign/Symbols.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace qv {

namespace {

constexpr double symbolSize = 11;
constexpr double gap = 4;
constexpr double insetX = 7;
constexpr double insetY = 3;

QFont countFont()
{
    return BrandType::font(10, BrandWeight::semibold);
}

} // namespace

GridCountButton::GridCountButton(QWidget* parent) : QAbstractButton(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    // Gives the button its label and accessible texts from the start; chosen_ is already false, so
    // nothing is announced.
    setCount(0);
}

void GridCountButton::setCount(std::size_t chords)
{
    const bool chosen = chords > 0;
    // Going from 3 to 5 chords changes the label only; the announcement needs a crossing between
    // zero and non-zero, and chosen_ is set first so that accessibleSelected answers with the new
    // state.
    if (chosen_ != chosen) {
        chosen_ = chosen;
        announceSelectedChange(*this);
    }
    setText(chords == 0 ? localized("scores.grid") : QString::number(chords));
    // A bare count would be all a screen reader says of it: it is named for what it opens and
    // tells the count it shows.
    setAccessibleName(localized("scores.grid.title"));
    setAccessibleDescription(text());
    updateGeometry();
    update();
}

QSize GridCountButton::sizeHint() const
{
    // Text 20 wide gives 14 + 11 + 4 + 20 = 49; fractions round up so the label keeps its full
    // room.
    const QFontMetricsF metrics(countFont());
    const double width = insetX * 2 + symbolSize + gap + metrics.horizontalAdvance(text());
    const double height = insetY * 2 + std::max(symbolSize, metrics.height());
    return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
}

void GridCountButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF frame(rect());
    paintChoiceFrame(p, frame, chosen_, this);
    const QColor ink = BrandColor::text().color(this);
    Symbols::paint(p, "square.grid.2x2", QPointF(insetX + symbolSize / 2, frame.center().y()), symbolSize,
                   ink, QFont::DemiBold);
    p.setFont(countFont());
    p.setPen(ink);
    p.drawText(frame.adjusted(insetX + symbolSize + gap, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text());
}

} // namespace qv
