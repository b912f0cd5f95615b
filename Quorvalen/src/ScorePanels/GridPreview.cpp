#include "ScorePanels/GridPreview.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Localization/NoteNaming.h"

#include "MusicTheory/Chord.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace qv {

GridPreview::GridPreview(QWidget* parent) : QWidget(parent)
{
    setFixedHeight(56);
    setAccessibleName(localized("scores.grid.preview"));
}

namespace {

QFont previewChordFont()
{
    QFont font(QStringLiteral("serif"));
    font.setPixelSize(11);
    font.setWeight(QFont::DemiBold);
    return font;
}

QFont previewNumberFont()
{
    return BrandType::monospacedDigits(BrandType::font(8, BrandWeight::regular));
}

} // namespace

void GridPreview::setGrid(HarmonicGrid grid)
{
    grid_ = std::move(grid);
    setFixedWidth(sizeHint().width());
    update();
}

std::vector<double> GridPreview::cellWidths() const
{
    const QFontMetricsF chord(previewChordFont());
    const QFontMetricsF number(previewNumberFont());
    std::vector<double> widths;
    for (std::int64_t n = 1; n <= cellCount(); ++n) {
        double width = cellWidth;
        for (const ChordEntry& entry : grid_.chordsInMeasure(n)) {
            double line =
                chord.horizontalAdvance(QString::fromStdString(NoteNaming::chordSymbol(entry.symbol())));
            if (entry.beat() >= 2)
                line += 3 + number.horizontalAdvance(QString::number(entry.beat()));
            width = std::max(width, line + 12);
        }
        widths.push_back(width);
    }
    return widths;
}

std::int64_t GridPreview::cellCount() const
{
    return std::max<std::int64_t>(1, grid_.lastMeasure());
}

QString GridPreview::accessibleValue() const
{
    QStringList cells;
    for (std::int64_t n = 1; n <= cellCount(); ++n) {
        QStringList cell{QString::number(n)};
        for (const ChordEntry& entry : grid_.chordsInMeasure(n)) {
            cell << QString::fromStdString(NoteNaming::chordSymbol(entry.symbol()));
            if (entry.beat() >= 2)
                cell << QString::number(entry.beat());
        }
        cells << cell.join(QLatin1Char(' '));
    }
    return cells.join(QStringLiteral(", "));
}

QSize GridPreview::sizeHint() const
{
    double total = 6;
    for (double width : cellWidths())
        total += width;
    return {static_cast<int>(std::ceil(total)), 56};
}

void GridPreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont number = previewNumberFont();
    const QFont chordFont = previewChordFont();
    const QFontMetricsF chordMetrics(chordFont);
    const QFontMetricsF numberMetrics(number);
    const std::vector<double> widths = cellWidths();
    double x = 0;
    for (std::int64_t n = 1; n <= cellCount(); x += widths[static_cast<std::size_t>(n - 1)], ++n) {
        painter.fillRect(QRectF(x, 0, 1, height()), BrandColor::text().color(this, 0.25));
        painter.setFont(number);
        painter.setPen(BrandColor::textTertiary().color(this));
        double y = 4 + numberMetrics.ascent();
        painter.drawText(QPointF(x + 6, y), QString::number(n));
        y += numberMetrics.descent() + 2;
        for (const ChordEntry& entry : grid_.chordsInMeasure(n)) {
            const QString symbol = QString::fromStdString(NoteNaming::chordSymbol(entry.symbol()));
            painter.setFont(chordFont);
            painter.setPen(Chord::parse(entry.symbol()) ? BrandColor::text().color(this)
                                                        : BrandColor::accent().color(this));
            painter.drawText(QPointF(x + 6, y + chordMetrics.ascent()), symbol);
            if (entry.beat() >= 2) {
                painter.setFont(number);
                painter.setPen(BrandColor::textTertiary().color(this));
                painter.drawText(
                    QPointF(x + 6 + chordMetrics.horizontalAdvance(symbol) + 3, y + chordMetrics.ascent()),
                    QString::number(entry.beat()));
            }
            y += chordMetrics.height() + 2;
        }
    }
}

} // namespace qv
