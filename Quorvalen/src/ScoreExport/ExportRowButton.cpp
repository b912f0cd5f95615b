/*
 * Paints a full-width row and works out how tall it must be for its wrapped help line.
 * heightForWidth and paintEvent compute the same layout separately from the shared constants and
 * fonts, so a change to one must be made in the other or the help text will no longer fit. The
 * setters store state and request a repaint.
 */
#include "ScoreExport/ExportRowButton.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/ContinuousCorners.h"
#include "QuorvalenDesign/Symbols.h"
#include "ScoreExport/ExportSymbols.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace qv {

namespace {

constexpr double padX = 12;
constexpr double padY = 9;
constexpr double chevronRoom = 18;
constexpr double symbolColumn = 20;
constexpr double symbolGap = 10;
// This comes to 12 + 20 + 10 = 42, the left edge of both the title and the help line.
constexpr double textLeft = padX + symbolColumn + symbolGap;

QFont titleFont()
{
    QFont font = BrandType::font(BrandType::control());
    font.setWeight(QFont::DemiBold);
    return font;
}

QFont smallFont()
{
    return BrandType::monospacedDigits(BrandType::font(10, QFont::Normal));
}

} // namespace

ExportRowButton::ExportRowButton(const std::string& symbol, double symbolSize, const QString& title,
                                 const QString& detail, const QString& help, QWidget* parent)
    : QPushButton(title, parent), symbol_(symbol), symbolSize_(symbolSize), detail_(detail), help_(help)
{
    // Each row calls this, which costs little because it returns early once the symbols exist.
    registerExportSymbols();
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(title);
    setAccessibleDescription(help);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void ExportRowButton::setDisclosure(bool open, const QString& spokenState)
{
    // Nothing sets this back to false: once a row has a chevron, later calls only turn it and
    // change the spoken state.
    hasDisclosure_ = true;
    open_ = open;
    spokenState_ = spokenState;
    update();
}

void ExportRowButton::setHighlighted(bool highlighted)
{
    highlighted_ = highlighted;
    update();
}

int ExportRowButton::heightForWidth(int width) const
{
    const double title = 2 * padY + QFontMetricsF(titleFont()).height();
    if (help_.isEmpty())
        return int(std::ceil(title));
    // A width of 480 leaves 480 - 42 - 12 = 426 for the help line, or 408 beside a chevron.
    const double textWidth = width - textLeft - padX - (hasDisclosure_ ? chevronRoom : 0);
    // The height of 1e5 leaves the wrapped text practically unbounded, and the minimum of 10 keeps
    // the wrapping width positive in a very narrow row.
    const QRectF help =
        QFontMetricsF(smallFont())
            .boundingRect(QRectF(0, 0, std::max(textWidth, 10.0), 1e5), Qt::TextWordWrap, help_);
    // The 2 is the gap between title and help line, which paintEvent repeats.
    return int(std::ceil(title + 2 + help.height()));
}

QSize ExportRowButton::sizeHint() const
{
    const int width = 480;
    return {width, heightForWidth(width)};
}

void ExportRowButton::changeEvent(QEvent* event)
{
    QPushButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        update();
}

void ExportRowButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A row that cannot act is dimmed as a whole.
    painter.setOpacity(isEnabled() ? 1.0 : 0.45);
    const QPainterPath plate = continuousRoundedRect(QRectF(rect()), 6);
    painter.fillPath(plate, highlighted_ ? BrandColor::accent().color(this, 0.12)
                                         : BrandColor::text().color(this, 0.05));
    const double textWidth = width() - textLeft - padX - (hasDisclosure_ ? chevronRoom : 0);
    const QFontMetricsF titleMetrics(titleFont());
    const double titleMiddle = padY + titleMetrics.height() / 2;
    Symbols::paint(painter, symbol_, QPointF(padX + symbolColumn / 2, titleMiddle), symbolSize_,
                   BrandColor::textSecondary().color(this));
    painter.setFont(titleFont());
    painter.setPen(BrandColor::text().color(this));
    // Drawing at a point places the baseline there, hence the added ascent. The detail below uses
    // the title's ascent, not its own, so that both stand on one baseline.
    painter.drawText(QPointF(textLeft, padY + titleMetrics.ascent()), text());
    painter.setFont(smallFont());
    painter.setPen(BrandColor::textSecondary().color(this));
    painter.drawText(
        QPointF(textLeft + titleMetrics.horizontalAdvance(text()) + 8, padY + titleMetrics.ascent()),
        detail_);
    painter.setPen(BrandColor::textSecondary().color(this));
    // The rectangle reaches past the bottom of the row, which does no harm because the text is
    // aligned to its top.
    painter.drawText(QRectF(textLeft, padY + titleMetrics.height() + 2, textWidth, height()),
                     Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, help_);
    if (hasDisclosure_)
        Symbols::paint(painter, open_ ? "chevron.down" : "chevron.right",
                       QPointF(width() - padX - 5, titleMiddle), 11, BrandColor::textSecondary().color(this),
                       QFont::Bold);
}

} // namespace qv
