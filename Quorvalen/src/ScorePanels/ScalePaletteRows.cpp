/*
 * Draws the buttons and the divider of the scale popover by hand. Each button reports clicks
 * through its base class and leaves the meaning to whoever connects it; active, current and dimmed
 * only change how it looks or is spoken. Size hints and painting share the same font helpers and
 * spacing constants, so a change to one reaches both. Minimum sizes are smaller than the hints,
 * and the painting then shrinks or elides text to fit.
 */
#include "ScorePanels/ScalePaletteRows.h"

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/RoundedFrame.h"
#include "QuorvalenDesign/Symbols.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

constexpr double dotSize = 6;
constexpr double rowGap = 6;
constexpr double tonicPadding = 4;
constexpr double minimumTonicScale = 0.7;
constexpr double scaleRowPadding = 2;
constexpr double formulaGap = 6;

QSize ceilSize(double width, double height)
{
    // Rounded up, since a fraction cut off would leave the text short of room: 41.2 becomes 42.
    return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
}

QFont tonicFont()
{
    return BrandType::font(10, BrandWeight::semibold);
}

QFont scaleNameFont()
{
    return BrandType::font(BrandType::caption());
}

QFont formulaFont()
{
    return BrandType::monospacedDigits(BrandType::font(9, BrandWeight::regular));
}

} // namespace

PaletteChoiceRow::PaletteChoiceRow(const QString& title, bool active, QWidget* parent)
    : QAbstractButton(parent), active_(active)
{
    setText(title);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QFont PaletteChoiceRow::titleFont() const
{
    // The weight changes the width of the text, so measuring and painting both have to ask here
    // for the font.
    return BrandType::font(BrandType::control().size, active_ ? BrandWeight::semibold : BrandWeight::regular);
}

QSize PaletteChoiceRow::sizeHint() const
{
    const QFontMetricsF metrics(titleFont());
    // The flexible space after the title is at least 4 points.
    return ceilSize(dotSize + rowGap + metrics.horizontalAdvance(text()) + 4, metrics.height());
}

QSize PaletteChoiceRow::minimumSizeHint() const
{
    // Room for the dot and its gap alone, 12 in all: in a narrow row the title gives way and is
    // elided.
    return {static_cast<int>(dotSize + rowGap), sizeHint().height()};
}

void PaletteChoiceRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor ink = (active_ ? BrandColor::music() : BrandColor::text()).color(this);
    // Only the active row has a dot, but the others keep its space, so that the titles line up.
    if (active_) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(BrandColor::music().color(this));
        painter.drawEllipse(QRectF(0, (height() - dotSize) / 2, dotSize, dotSize));
    }
    const QFont font = titleFont();
    painter.setFont(font);
    painter.setPen(ink);
    // In a row 100 wide the title gets 100 - 6 - 6 = 88. The max keeps a row narrower than 12 from
    // asking for a negative width.
    const QRectF room(dotSize + rowGap, 0, std::max(0.0, width() - dotSize - rowGap), height());
    painter.drawText(room, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(font).elidedText(text(), Qt::ElideRight, room.width()));
}

PaletteSymbolButton::PaletteSymbolButton(const char* symbol, double size, const QString& label,
                                         QWidget* parent)
    : QAbstractButton(parent), symbol_(symbol), size_(size)
{
    setAccessibleName(label);
    setToolTip(label);
    setCursor(Qt::PointingHandCursor);
}

QSize PaletteSymbolButton::sizeHint() const
{
    // Three points of room on each side of the symbol: a size of 9 gives a square of 15.
    const int side = static_cast<int>(std::ceil(size_ + 6));
    return {side, side};
}

void PaletteSymbolButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    Symbols::paint(painter, symbol_, QRectF(rect()).center(), size_, BrandColor::textTertiary().color(this),
                   QFont::Bold);
}

TonicCell::TonicCell(const QString& name, QWidget* parent) : QAbstractButton(parent)
{
    setText(name);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TonicCell::setCurrent(bool current)
{
    // The popover sets all its cells at each change of tonic; this test limits the announcement
    // and the repaint to the cell that loses the mark and the one that gains it.
    if (current == current_)
        return;
    // Stored before the announcement, so that a listener asking accessibleSelected gets the new
    // state.
    current_ = current;
    announceSelectedChange(*this);
    update();
}

QSize TonicCell::sizeHint() const
{
    const QFontMetricsF metrics(tonicFont());
    return ceilSize(metrics.horizontalAdvance(text()), metrics.height() + 2 * tonicPadding);
}

QSize TonicCell::minimumSizeHint() const
{
    // A column is at least 10 points wide.
    return {10, sizeHint().height()};
}

void TonicCell::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintRoundedFrame(painter, QRectF(rect()), 3,
                      current_ ? BrandColor::accent().color(this) : BrandColor::text().color(this, 0.1),
                      Qt::transparent, 0, CornerStyle::continuous);
    QFont font = tonicFont();
    const double natural = QFontMetricsF(font).horizontalAdvance(text());
    // A name of 40 in a cell of 30 is scaled by 0.75; one of 50 would need 0.6 and is held at 0.7,
    // then elided below. The pixel size is rounded down so as not to exceed the room, and kept at
    // 1 or more, as Qt requires. tonicFont must be sized in pixels, because pixelSize returns -1
    // for a font sized in points.
    if (natural > width() && natural > 0)
        font.setPixelSize(std::max(
            1,
            static_cast<int>(std::floor(font.pixelSize() * std::max(minimumTonicScale, width() / natural)))));
    painter.setFont(font);
    painter.setPen((current_ ? BrandColor::text() : BrandColor::textTertiary()).color(this));
    painter.drawText(QRectF(rect()), Qt::AlignCenter,
                     QFontMetricsF(font).elidedText(text(), Qt::ElideRight, width()));
}

CatalogueScaleRow::CatalogueScaleRow(const QString& name, const QString& formula, QWidget* parent)
    : QAbstractButton(parent), formula_(formula)
{
    setText(name);
    // The formula is painted apart from the button's text, so it has to be added here to be
    // spoken. Without one, no trailing comma is left.
    setAccessibleName(formula.isEmpty() ? name : name + QStringLiteral(", ") + formula);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void CatalogueScaleRow::setDimmed(bool dimmed)
{
    dimmed_ = dimmed;
    update();
}

QSize CatalogueScaleRow::sizeHint() const
{
    const QFontMetricsF name(scaleNameFont());
    const QFontMetricsF formula(formulaFont());
    return ceilSize(name.horizontalAdvance(text()) + formulaGap + formula.horizontalAdvance(formula_),
                    std::max(name.height(), formula.height()) + 2 * scaleRowPadding);
}

QSize CatalogueScaleRow::minimumSizeHint() const
{
    // A width of 0 lets the catalogue shrink to the scroll area instead of being pushed wider by a
    // long name.
    return {0, sizeHint().height()};
}

void CatalogueScaleRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Set before any drawing, so that name and formula fade together.
    painter.setOpacity(dimmed_ ? 0.45 : 1.0);
    // The formula keeps its whole width at the far end; the name takes what is left.
    const QFont formula = formulaFont();
    // Limited to the row's width, so that the formula's rectangle never starts left of the row.
    const double formulaWidth = std::min<double>(QFontMetricsF(formula).horizontalAdvance(formula_), width());
    painter.setFont(formula);
    painter.setPen(BrandColor::textSecondary().color(this));
    painter.drawText(QRectF(width() - formulaWidth, 0, formulaWidth, height()),
                     Qt::AlignRight | Qt::AlignVCenter, formula_);
    const QFont name = scaleNameFont();
    // A row of 290 with a formula of 80 leaves 204 for the name. When the formula takes the whole
    // row the difference is -6, and the max turns it into 0.
    const double nameRoom = std::max(0.0, width() - formulaWidth - formulaGap);
    painter.setFont(name);
    painter.setPen(BrandColor::text().color(this));
    painter.drawText(QRectF(0, 0, nameRoom, height()), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(name).elidedText(text(), Qt::ElideRight, nameRoom));
}

PaletteDivider::PaletteDivider(QWidget* parent) : QWidget(parent)
{
    setFixedHeight(1);
    // A line between parts: a drawing, nothing to tell.
    markAsDecorative(*this);
}

void PaletteDivider::paintEvent(QPaintEvent*)
{
    // The temporary painter ends with this statement, which completes the painting before the
    // event returns.
    QPainter(this).fillRect(rect(), BrandColor::text().color(this, 0.12));
}

} // namespace qv
