#include "ScorePanels/GridPreview.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"

#include "MusicTheory/Chord.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace qv {

GridPreview::GridPreview(QWidget* parent) : QWidget(parent)
{
    setFixedHeight(56);
}

void GridPreview::setGrid(HarmonicGrid grid)
{
    grid_ = std::move(grid);
    setMinimumWidth(static_cast<int>(static_cast<double>(cellCount()) * cellWidth + 6));
    update();
}

std::int64_t GridPreview::cellCount() const
{
    return std::max<std::int64_t>(1, grid_.lastMeasure());
}

QSize GridPreview::sizeHint() const
{
    return {static_cast<int>(static_cast<double>(cellCount()) * cellWidth + 6), 56};
}

void GridPreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QFont number = BrandType::font(8, BrandWeight::regular);
    QFont chordFont(QStringLiteral("serif"));
    chordFont.setPixelSize(11);
    chordFont.setWeight(QFont::DemiBold);
    const QFontMetricsF chordMetrics(chordFont);
    const QFontMetricsF numberMetrics(number);
    for (std::int64_t n = 1; n <= cellCount(); ++n) {
        const double x = static_cast<double>(n - 1) * cellWidth;
        painter.fillRect(QRectF(x, 0, 1, height()), BrandColor::text().color(this, 0.25));
        painter.setFont(number);
        painter.setPen(BrandColor::textTertiary().color(this));
        double y = 4 + numberMetrics.ascent();
        painter.drawText(QPointF(x + 6, y), QString::number(n));
        y += numberMetrics.descent() + 2;
        for (const ChordEntry& entry : grid_.chordsInMeasure(n)) {
            const QString symbol = QString::fromStdString(entry.symbol());
            painter.setFont(chordFont);
            painter.setPen(Chord::parse(entry.symbol()) ? BrandColor::text().color(this)
                                                        : BrandColor::accent().color(this));
            painter.drawText(QPointF(x + 6, y + chordMetrics.ascent()), symbol);
            if (entry.beat() >= 2) {
                painter.setFont(number);
                painter.setPen(BrandColor::textTertiary().color(this));
                painter.drawText(QPointF(x + 6 + chordMetrics.horizontalAdvance(symbol) + 3, y + chordMetrics.ascent()),
                                 QString::number(entry.beat()));
            }
            y += chordMetrics.height() + 2;
        }
    }
}

} // namespace qv
