/*
 * Draws a symbol followed by a count, either as a widget or straight into a caller's painter. Both
 * ways share one paint routine, and sizeFor measures with the same font and icon metrics, so the
 * reserved room matches what is drawn.
 */
#include "Scores/ScoreGridBadge.h"

#include "ScoreWidgets/EditorSymbols.h"
#include "Shell/Localization/LocalizedNames.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/Symbols.h"

#include <QPainter>

#include <cmath>

namespace qv {

namespace {

constexpr double iconSize = 11;
constexpr double iconGap = 3;

QFont badgeFont()
{
    return BrandType::monospacedDigits(BrandType::font(BrandType::caption().size, BrandWeight::semibold));
}

} // namespace

// Starting from -1 lets a count of 0 get past the equality test in setCount, so that an empty
// badge is sized and hidden too.
ScoreGridBadge::ScoreGridBadge(int count, QWidget* parent) : QWidget(parent), count_(-1)
{
    registerEditorSymbols();
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setCount(count);
}

void ScoreGridBadge::setCount(int count)
{
    if (count == count_)
        return;
    count_ = count;
    setFixedSize(sizeFor(count_));
    setToolTip(spokenText(count_));
    setAccessibleName(toolTip());
    setVisible(count_ > 0);
    update();
}

QString ScoreGridBadge::spokenText(int count)
{
    return count > 0 ? QString::fromStdString(localizedCount("partitions.grid.count", count)) : QString();
}

QSize ScoreGridBadge::sizeFor(int count)
{
    if (count <= 0)
        return {0, 0};
    const QFontMetrics metrics(badgeFont());
    // Icon and gap take 11 + 3 = 14 points, then come the digits and one spare: digits 12 wide
    // give 27.
    const int width = static_cast<int>(std::ceil(iconSize + iconGap))
                      + metrics.horizontalAdvance(QString::number(count)) + 1;
    return {width, std::max(metrics.height(), static_cast<int>(iconSize))};
}

void ScoreGridBadge::paint(QPainter& painter, const QRectF& box, int count, const QWidget* widget)
{
    if (count <= 0)
        return;
    const QColor accent = BrandColor::accent().color(widget);
    // The painter may be the caller's, so its font, pen and hints are put back afterwards.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    Symbols::paint(painter, "square.grid.3x3", QPointF(box.left() + iconSize / 2, box.center().y()), iconSize,
                   accent, QFont::DemiBold);
    painter.setFont(badgeFont());
    painter.setPen(accent);
    painter.drawText(box.adjusted(iconSize + iconGap, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::number(count));
    painter.restore();
}

void ScoreGridBadge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paint(painter, QRectF(rect()), count_, this);
}

} // namespace qv
