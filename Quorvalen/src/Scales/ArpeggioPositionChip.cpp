/*
 * Draws a button of two centred lines in a frame, sized to fit its text. sizeHint() and
 * paintEvent() use the same fonts and line gap, so a change to one must be matched in the other.
 * The subtitle and the active state are set only in the constructor.
 */
#include "Scales/ArpeggioPositionChip.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/ChoiceFrame.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

constexpr double insetX = 9;
constexpr double insetY = 5;
constexpr double lineGap = 1;

QFont titleFont()
{
    return BrandType::textFont(BrandType::control());
}

QFont subtitleFont()
{
    // Digits of equal width keep subtitles with the same number of digits equally wide.
    return BrandType::monospacedDigits(BrandType::font(BrandType::caption()));
}

} // namespace

ArpeggioPositionChip::ArpeggioPositionChip(const QString& title, const QString& subtitle, bool active,
                                           QWidget* parent)
    : QAbstractButton(parent), subtitle_(subtitle), active_(active)
{
    setText(title);
    setAccessibleName(title);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize ArpeggioPositionChip::sizeHint() const
{
    const QFontMetricsF title(titleFont());
    const QFontMetricsF subtitle(subtitleFont());
    const double width =
        std::max(title.horizontalAdvance(text()), subtitle.horizontalAdvance(subtitle_)) + 2 * insetX;
    // With line heights of 16 and 13, the height is 16 + 1 + 13 + 10 = 40. Both sizes are rounded
    // up so that a fraction of a point does not cut the text.
    const double height = title.height() + lineGap + subtitle.height() + 2 * insetY;
    return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
}

void ArpeggioPositionChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The inset keeps the smoothed edge of the frame within the widget.
    paintChoiceFrame(painter, QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), active_, this);
    const QFontMetricsF titleMetrics(titleFont());
    const QFontMetricsF subtitleMetrics(subtitleFont());
    // The two lines are centred as one block: at a height of 40, with lines of 16 and 13, top is
    // 5, the same as insetY.
    const double top = (height() - titleMetrics.height() - lineGap - subtitleMetrics.height()) / 2;
    painter.setFont(titleFont());
    painter.setPen(BrandColor::text().color(this));
    painter.drawText(QRectF(0, top, width(), titleMetrics.height()), Qt::AlignCenter, text());
    painter.setFont(subtitleFont());
    painter.setPen((active_ ? BrandColor::accent() : BrandColor::textTertiary()).color(this));
    painter.drawText(QRectF(0, top + titleMetrics.height() + lineGap, width(), subtitleMetrics.height()),
                     Qt::AlignCenter, subtitle_);
}

} // namespace qv
