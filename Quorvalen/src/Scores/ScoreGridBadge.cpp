#include "Scores/ScoreGridBadge.h"

#include "ScoreWidgets/EditorSymbols.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/AccessibleControl.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/Symbols.h"

#include "QuorvalenModels/Score/Score.h"

#include <QPainter>

#include <cmath>

namespace qv {

namespace {

constexpr double iconSize = 11;
constexpr double iconGap = 3;

QFont badgeFont()
{
    return BrandType::font(BrandType::caption().size, BrandWeight::semibold);
}

} // namespace

ScoreGridBadge::ScoreGridBadge(const Score& score, QWidget* parent)
    : QWidget(parent), count_(static_cast<int>(score.grid.entries().size()))
{
    registerEditorSymbols();
    markAsDecorative(*this);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(sizeFor(count_));
    setToolTip(spokenText(count_));
    setVisible(count_ > 0);
}

QString ScoreGridBadge::spokenText(int count)
{
    return count > 0 ? localizedFormat("partitions.grid.count", {std::int64_t(count)}) : QString();
}

QSize ScoreGridBadge::sizeFor(int count)
{
    if (count <= 0)
        return {0, 0};
    const QFontMetrics metrics(badgeFont());
    const int width = static_cast<int>(std::ceil(iconSize + iconGap))
                      + metrics.horizontalAdvance(QString::number(count)) + 1;
    return {width, std::max(metrics.height(), static_cast<int>(iconSize))};
}

void ScoreGridBadge::paint(QPainter& painter, const QRectF& box, int count, const QWidget* widget)
{
    if (count <= 0)
        return;
    const QColor accent = BrandColor::accent().color(widget);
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
