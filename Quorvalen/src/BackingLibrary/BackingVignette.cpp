/*
 * Builds a small picture of a chart in two steps. The first reduces the chart to strings, repeat
 * flags and sizes, so that painting needs no chart; the second lays these out from top to bottom
 * with one running height: header, rows of bars, then an ellipsis if bars were left out. Text is
 * measured before it is drawn, and shrunk or elided to stay in its cell.
 */
#include "BackingLibrary/BackingVignette.h"

#include "Backing/CarnetEntries.h"
#include "BackingWidgets/SectionLook.h"
#include "Notation/EngravingInk.h"
#include "Notation/ScoreFacts.h"
#include "Shell/Localization/NoteNaming.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandSurfaces.h"
#include "QuorvalenDesign/BrandType.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace qv {

namespace {

constexpr double barLineHeight = 11;
constexpr double stackSpacing = 4;

// Chord symbols in a serif face, as on a printed chart.
QFont chordFont(double size)
{
    QFont font = BrandType::font(size, QFont::DemiBold);
    // Only the family changes; size and weight stay those of the brand font. The generic serif
    // stands in where FreeSerif is not installed.
    font.setFamilies({QStringLiteral("FreeSerif"), QStringLiteral("serif")});
    return font;
}

QString barChords(const ChartBar& bar)
{
    QStringList symbols;
    for (const auto& chord : bar.chords)
        symbols << QString::fromStdString(NoteNaming::chordSymbol(chord.symbol));
    // Two chords in a bar become one string such as "Am7 D7", which is later fitted and elided as
    // a whole.
    return symbols.isEmpty() ? QStringLiteral("%") : symbols.join(QLatin1Char(' '));
}

void fillBarLine(QPainter& p, double x, double top, double width, const QColor& ink, double opacity)
{
    QColor color = ink;
    color.setAlphaF(opacity);
    p.fillRect(QRectF(x, top, width, barLineHeight), color);
}

} // namespace

BackingVignette BackingVignette::make(const ChordChart& chart, double width)
{
    BackingVignette vignette;
    vignette.width = width;
    vignette.height = 1.1 * width;
    vignette.padding = 0.06 * width;
    vignette.headerInset = 0.14 * width;
    // Four cells fill the page between its paddings: at width 180 a cell is 39.6, and 4 × 39.6 =
    // 158.4 = 180 − 2 × 10.8.
    vignette.cellWidth = 0.88 * 0.25 * width;
    const std::size_t shown = std::min(chart.bars.size(), maximumBars);
    for (std::size_t i = 0; i < shown; ++i) {
        const ChartBar& bar = chart.bars[i];
        vignette.bars.push_back({bar.section ? SectionLook::name(bar.section).toUpper() : QString(),
                                 barChords(bar), bar.repeatStart, bar.repeatEnd.has_value()});
    }
    // A chart of 30 bars keeps 24 and is cut; one of exactly 24 is not.
    vignette.cut = chart.bars.size() > maximumBars;
    return vignette;
}

void BackingVignette::paint(QPainter& p, const QPointF& origin, const std::string& style,
                            const KeySignature& key, const QWidget* host) const
{
    // A printed-looking page on the screen: off-white paper and near-black ink, not the
    // pure white and black of the pages that go to paper.
    const EngravingInk& ink = EngravingInk::screen();
    const QRectF page(origin, QSizeF(width, height));
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(brandDocumentPath(page), ink.paper);
    // Rows that run past the foot of the page are clipped at its outline.
    p.setClipPath(brandDocumentPath(page));

    double y = page.top() + padding;
    const double left = page.left() + padding;
    // Header: the style in capitals, then the key's name at the trailing side.
    const QFont styleFont = BrandType::font(7, QFont::ExtraBold, 0.8);
    const QFont keyFont = BrandType::font(7, QFont::DemiBold);
    const double headerHeight = QFontMetricsF(styleFont).height();
    // At width 180 the header is 180 − 10.8 − 25.2 = 144 wide, clear of the fold.
    const QRectF header(left, y, page.right() - headerInset - left, headerHeight);
    p.setPen(ink.faint);
    p.setFont(keyFont);
    const QString keyName = ScoreFacts::keyName(key);
    p.drawText(header, Qt::AlignRight | Qt::AlignVCenter, keyName);
    // The key is never shortened; the style gets what remains after it and a gap of 4. With a key
    // name 30 wide, 144 − 34 = 110 is left.
    const double keyWidth = QFontMetricsF(keyFont).horizontalAdvance(keyName) + 4;
    p.setFont(styleFont);
    p.drawText(header.adjusted(0, 0, -keyWidth, 0), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(styleFont).elidedText(carnet::styleName(style).toUpper(), Qt::ElideRight,
                                                   std::max(0.0, header.width() - keyWidth)));
    y += headerHeight + stackSpacing;

    const QFont sectionFont = BrandType::font(5.5, QFont::ExtraBold);
    const QFont chords = chordFont(8);
    const double sectionHeight = QFontMetricsF(sectionFont).height();
    // The row is at least as high as a bar line, so the centring offset below cannot be negative.
    const double chordRowHeight = std::max(barLineHeight, QFontMetricsF(chords).height());
    for (std::size_t row = 0; row < rowCount(); ++row) {
        for (std::size_t column = 0; column < barsPerRow; ++column) {
            const std::size_t index = row * barsPerRow + column;
            // The last row may be short: 5 bars make 2 rows, the second with one bar.
            if (index >= bars.size())
                break;
            const Bar& bar = bars[index];
            const double x = left + static_cast<double>(column) * cellWidth;
            p.setFont(sectionFont);
            p.setPen(ink.faint);
            p.drawText(QRectF(x, y, cellWidth, sectionHeight), Qt::AlignLeft | Qt::AlignVCenter, bar.section);
            const double lineTop = y + sectionHeight + (chordRowHeight - barLineHeight) / 2;
            // Each bar draws its opening line, thick for a repeat and thin otherwise. A closing
            // line is drawn for a repeat end alone, as the next bar's opening line does that work
            // elsewhere in a row.
            const double opening = bar.repeatStart ? 1.5 : 0.5;
            fillBarLine(p, x, lineTop, opening, ink.primary, bar.repeatStart ? 0.9 : 0.35);
            const double closing = bar.repeatEnd ? 1.5 : 0;
            const double textLeft = x + opening + 1;
            // In a cell of 39.6 a plain bar leaves 38.1 for its chords; one with both repeat signs
            // leaves 39.6 − 1.5 − 1 − 2.5 = 34.6.
            const double room = cellWidth - opening - 1 - (closing > 0 ? closing + 1 : 0);
            // Long chords shrink down to 0.6 of the size before they are cut.
            const double natural = QFontMetricsF(chords).horizontalAdvance(bar.chords);
            // With room 38.1, chords 50 wide are set at about 6.1 instead of 8; chords 80 wide
            // stop at 4.8 and are elided.
            const QFont fitted = natural > room ? chordFont(8 * std::max(0.6, room / natural)) : chords;
            p.setFont(fitted);
            p.setPen(ink.primary);
            const QRectF text(textLeft, y + sectionHeight, room, chordRowHeight);
            p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                       QFontMetricsF(fitted).elidedText(bar.chords, Qt::ElideRight, room));
            if (closing > 0) {
                // The closing line follows the chords, not the cell's edge. The full text may be
                // wider than what was drawn, so its width is capped at the room, which puts the
                // line's far side at the cell's edge at the latest.
                const double textWidth = std::min(room, QFontMetricsF(fitted).horizontalAdvance(bar.chords));
                fillBarLine(p, textLeft + textWidth + 1, lineTop, closing, ink.primary, 0.9);
            }
        }
        y += sectionHeight + chordRowHeight + stackSpacing;
    }
    if (cut) {
        p.setFont(BrandType::font(9, QFont::Bold));
        p.setPen(ink.faint);
        p.drawText(QRectF(left, y, width - 2 * padding, QFontMetricsF(p.font()).height()),
                   Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("…"));
    }
    // The fold is painted last and without the page's clip, so its own path is filled whole and
    // lies over anything beneath it.
    p.setClipping(false);
    p.fillPath(brandDocumentFoldPath(page), BrandColor::music().color(host));
    p.restore();
}

} // namespace qv
