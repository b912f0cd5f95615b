/*
 * Lays out and paints a strip of numbered measure cells from one stored grid. cellWidths is the
 * base measurement: sizeHint sums it, cellFrames and chordLines turn it into positions, and
 * paintEvent draws the text into those boxes. No measurement is cached, so a new grid needs just
 * the resize and repaint that setGrid does. The gaps of 2, 3 and 4 are written out again in the
 * methods that share them and must change together, or text and boxes drift apart.
 */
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

// Only the height is fixed here; the width waits for the first setGrid.
GridPreview::GridPreview(QWidget* parent) : QWidget(parent)
{
    setFixedHeight(56);
    setAccessibleName(localized("scores.grid.preview"));
}

namespace {

// Measuring and painting both take their fonts from this function and the next, which keeps the
// computed boxes true to the drawn text.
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
    // grid_ must be replaced first, since sizeHint measures it.
    setFixedWidth(sizeHint().width());
    update();
}

std::vector<double> GridPreview::cellWidths() const
{
    const QFontMetricsF chord(previewChordFont());
    const QFontMetricsF number(previewNumberFont());
    std::vector<double> widths;
    for (std::int64_t n = 1; n <= cellCount(); ++n) {
        // The column is at least 58 wide, then padded 6 on either side.
        double column = std::max(cellWidth, number.horizontalAdvance(QString::number(n)));
        for (const ChordEntry& entry : grid_.chordsInMeasure(n)) {
            // The symbol is measured as NoteNaming spells it, which is also how it is painted; the
            // raw entry text could have another width.
            double line =
                chord.horizontalAdvance(QString::fromStdString(NoteNaming::chordSymbol(entry.symbol())));
            // The 3 is the gap before the beat number. A symbol 60 wide with a number 5 wide needs
            // 68, which makes the cell 80 with its padding.
            if (entry.beat() >= 2)
                line += 3 + number.horizontalAdvance(QString::number(entry.beat()));
            column = std::max(column, line);
        }
        // A measure without chords normally ends up at 58 + 12 = 70.
        widths.push_back(column + 2 * cellPadding);
    }
    return widths;
}

std::vector<QRectF> GridPreview::cellFrames() const
{
    const QFontMetricsF chord(previewChordFont());
    const QFontMetricsF number(previewNumberFont());
    // Chord and number fonts differ in height, so a row takes the taller one and has room for
    // both.
    const double row = std::max(chord.height(), number.height());
    const std::vector<double> widths = cellWidths();
    std::vector<QRectF> frames;
    double x = 0;
    for (std::int64_t n = 1; n <= cellCount(); ++n) {
        const double width = widths[static_cast<std::size_t>(n - 1)];
        // 4 above and below, the number, then each chord line 2 below the line before it.
        const auto lines = static_cast<double>(grid_.chordsInMeasure(n).size());
        // With a number line of 10 and rows of 14, two chords give 4 + 10 + 2 * 16 + 4 = 50.
        frames.emplace_back(x, 0, width, 4 + number.height() + lines * (2 + row) + 4);
        x += width;
    }
    return frames;
}

std::int64_t GridPreview::cellCount() const
{
    // Keeps one numbered cell when the grid has no last measure above 0. Cells are numbered from
    // 1, hence the n - 1 wherever a vector is indexed.
    return std::max<std::int64_t>(1, grid_.lastMeasure());
}

// With C on beat 1 and G on beat 3 in the first measure and F in the second, spelled that way, the
// value is "1 C G 3, 2 F".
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
    // The strip is 6 wider than its cells together, so one cell of 70 gives 76. Rounding up keeps
    // a fractional width from being cut.
    double total = 6;
    for (double width : cellWidths())
        total += width;
    return {static_cast<int>(std::ceil(total)), 56};
}

std::vector<GridPreview::ChordLine> GridPreview::chordLines(std::int64_t measure) const
{
    const QFontMetricsF chord(previewChordFont());
    const QFontMetricsF number(previewNumberFont());
    const std::vector<double> widths = cellWidths();
    double x = cellPadding;
    // Sums the cells before this one: after widths of 70 and 80, the third measure's text starts
    // at 6 + 150 = 156. The second bound stops the sum at the last cell for a measure beyond it.
    for (std::int64_t n = 1; n < measure && n <= static_cast<std::int64_t>(widths.size()); ++n)
        x += widths[static_cast<std::size_t>(n - 1)];
    // Below the cell's number: 4 of padding, the number's line, then 2 of spacing.
    double y = 4 + number.height() + 2;
    std::vector<ChordLine> lines;
    for (const ChordEntry& entry : grid_.chordsInMeasure(measure)) {
        const QString symbol = QString::fromStdString(NoteNaming::chordSymbol(entry.symbol()));
        const double rowHeight = std::max(chord.height(), number.height());
        // Half the spare height goes above each box: in a row of 14, a number 10 high starts 2
        // lower than the row.
        ChordLine line{
            QRectF(x, y + (rowHeight - chord.height()) / 2, chord.horizontalAdvance(symbol), chord.height()),
            std::nullopt};
        if (entry.beat() >= 2)
            line.beat = QRectF(line.symbol.right() + 3, y + (rowHeight - number.height()) / 2,
                               number.horizontalAdvance(QString::number(entry.beat())), number.height());
        lines.push_back(line);
        y += rowHeight + 2;
    }
    return lines;
}

void GridPreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont number = previewNumberFont();
    const QFont chordFont = previewChordFont();
    const QFontMetricsF chordMetrics(chordFont);
    const QFontMetricsF numberMetrics(number);
    const std::vector<QRectF> frames = cellFrames();
    for (std::int64_t n = 1; n <= cellCount(); ++n) {
        const QRectF& frame = frames[static_cast<std::size_t>(n - 1)];
        // The bar line runs down the cell's own height, not the strip's.
        painter.fillRect(QRectF(frame.left(), 0, 1, frame.height()), BrandColor::text().color(this, 0.25));
        painter.setFont(number);
        painter.setPen(BrandColor::textTertiary().color(this));
        // Drawing at a point places the baseline there, so the ascent is added to the top edge,
        // here and for the chord lines below.
        painter.drawText(QPointF(frame.left() + cellPadding, 4 + numberMetrics.ascent()), QString::number(n));
        const std::vector<ChordEntry> entries = grid_.chordsInMeasure(n);
        const std::vector<ChordLine> lines = chordLines(n);
        // chordLines walks the same entries in the same order, so index i pairs an entry with its
        // boxes.
        for (std::size_t i = 0; i < entries.size() && i < lines.size(); ++i) {
            const QString symbol = QString::fromStdString(NoteNaming::chordSymbol(entries[i].symbol()));
            painter.setFont(chordFont);
            // The stored symbol is parsed, not the localised spelling that is drawn, so the colour
            // does not depend on how notes are named.
            painter.setPen(Chord::parse(entries[i].symbol()) ? BrandColor::text().color(this)
                                                             : BrandColor::accent().color(this));
            painter.drawText(QPointF(lines[i].symbol.left(), lines[i].symbol.top() + chordMetrics.ascent()),
                             symbol);
            if (lines[i].beat) {
                painter.setFont(number);
                painter.setPen(BrandColor::textTertiary().color(this));
                painter.drawText(
                    QPointF(lines[i].beat->left(), lines[i].beat->top() + numberMetrics.ascent()),
                    QString::number(entries[i].beat()));
            }
        }
    }
}

} // namespace qv
