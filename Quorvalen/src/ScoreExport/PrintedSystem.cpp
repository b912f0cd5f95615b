/*
 * Builds the printed block of one system from the outside in: the line's scale is chosen first,
 * then a band is put above the notation, and the notation itself is stacked from staff, tab and
 * lyrics. Bands and lyrics take their x from the same measure positions and scale, which keeps
 * them in line with each other. Staff and tab are drawn twice, once into a throwaway image to find
 * their ink and again on the page, shifted up by the blank space found. The painting closures own
 * copies of what they draw, because they run after these functions have returned.
 */
#include "ScoreExport/PrintedSystem.h"

#include "Notation/SectionNames.h"
#include "ScoreExport/PDFLayout.h"
#include "ScoreExport/PrintedLyrics.h"
#include "ScorePanels/MarksBandDrawing.h"

#include "Notation/EngravingInk.h"
#include "Notation/ScoreView.h"
#include "Notation/StaffDrawing.h"
#include "Notation/TabDrawing.h"

#include "QuorvalenModels/Engraving/DrumVisibility.h"
#include "QuorvalenModels/Score/Score.h"

#include "QuorvalenDesign/ContinuousCorners.h"

#include <QPainter>
#include <QPainterPath>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace qv::PrintedSystem {

namespace {

// The strip height is also the y at which the bracket lane starts; bracket hooks reach down to 11,
// inside the lane's 12.
constexpr double bandStripHeight = 14;
constexpr double endingsHeight = 12;

// Draws at two pixels per point, the scale that inkBounds divides out again, so the two must
// change together. Sizes round up and stay at least one pixel, since a QImage with a zero side is
// null and cannot be painted on.
template <typename Draw> QImage inkImage(QSizeF size, Draw draw)
{
    QImage image(std::max(1, int(std::ceil(size.width() * 2))),
                 std::max(1, int(std::ceil(size.height() * 2))), QImage::Format_RGBA8888_Premultiplied);
    // A new QImage has undefined pixels, which could be taken for ink.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(2, 2);
    draw(painter);
    return image;
}

// Cuts the blank rows above and below the ink. With ink from 20 to 60 in a height of 100 and a
// margin of 3, trim is 17, end is 63 and the block is 46 high. The margin never reaches beyond the
// drawing: ink starting at 1 gives trim 0. The draw function must paint the same thing on both
// runs, or the crop will not match.
template <typename Draw> PrintBlock cropped(QSizeF size, double margin, Draw draw)
{
    const std::optional<InkBounds> bounds = inkBounds(inkImage(size, draw));
    if (!bounds)
        return {size, draw};
    const double trim = std::max(bounds->top - margin, 0.0);
    const double end = std::min(bounds->total, bounds->bottom + margin);
    return {QSizeF(size.width(), std::max(end - trim, 1.0)), [draw, trim](QPainter& painter) {
                painter.save();
                painter.translate(0, -trim);
                draw(painter);
                painter.restore();
            }};
}

/// A boxed label in capitals: sections and rehearsal marks.
void drawBoxedLabel(QPainter& painter, const QString& text, double x)
{
    const QFont font = printFont(8, QFont::Bold);
    const QFontMetricsF metrics(font);
    // The box is 8 wider than the text, which leaves 4 on each side once the text is centred.
    const QRectF box(x, 0, metrics.horizontalAdvance(text) + 8, metrics.height() + 2);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(font);
    painter.setPen(QPen(Qt::black, 0.6));
    painter.drawPath(continuousRoundedRect(box, 2));
    painter.drawText(box, Qt::AlignCenter, text);
    painter.restore();
}

// The part of an ending that falls on one line. A side without its hook shows that the ending goes
// on past that side, or, at the right, that it is the last one of its section.
struct Bracket {
    double x1 = 0;
    double x2 = 0;
    bool opens = false;
    bool closes = false;
    QString label;
};

void drawBrackets(QPainter& painter, const std::vector<Bracket>& brackets)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 0.6));
    painter.setFont(printFont(7, QFont::DemiBold));
    for (const Bracket& bracket : brackets) {
        // With a left hook the path starts at the hook's foot, y 11, and rises to 2; without one
        // it starts on the top line, and the first segment has no length.
        QPainterPath path(QPointF(bracket.x1, bracket.opens ? 11 : 2));
        path.lineTo(bracket.x1, 2);
        path.lineTo(bracket.x2, 2);
        if (bracket.closes)
            path.lineTo(bracket.x2, 11);
        painter.drawPath(path);
        // The label appears only where the ending begins, not on lines it continues onto. Text
        // drawn at a point sits on its baseline, hence the added ascent.
        if (bracket.opens)
            painter.drawText(QPointF(bracket.x1 + 3, 3 + QFontMetricsF(painter.font()).ascent()),
                             bracket.label);
    }
    painter.restore();
}

/// The band of navigation marks in its printed form: every line keeps the glyph row, and the
/// bracket lane too when any measure of the score has an ending, so all lines of a score
/// with endings have the same band height.
PrintBlock marksBand(const ScoreSystem& system, const Score& score, double pixelsPerSecond)
{
    const MeasureRange range = system.measureRange(PrintGeometry::measureDuration(score));
    MarksBand band = MarksBand::makeBand(
        range.lower, range.upper, score.marks,
        [&](std::int64_t m) { return PrintGeometry::measureX(m, score, system, pixelsPerSecond); },
        PDFLayout::current().contentWidth());
    band.printed = true;
    const auto& marks = score.marks.byMeasure();
    // Looks at the marks of the whole score, not just of this line, and is set before the height
    // is read below.
    band.reservesEndings = std::any_of(marks.begin(), marks.end(),
                                       [](const auto& entry) { return entry.second.ending.has_value(); });
    return {QSizeF(band.width, band.height()),
            [band](QPainter& painter) { MarksBandDrawing::paint(painter, band); }};
}

/// Labels of the sections that begin on the line, then the endings of the song form.
PrintBlock sectionBand(const ScoreSystem& system, const Score& score, double pixelsPerSecond)
{
    const double width = PDFLayout::current().contentWidth();
    const MeasureRange range = system.measureRange(PrintGeometry::measureDuration(score));
    const auto x = [&](std::int64_t m) { return PrintGeometry::measureX(m, score, system, pixelsPerSecond); };
    std::vector<std::pair<double, QString>> labels;
    bool anyEndings = false;
    std::vector<Bracket> brackets;
    const std::int64_t measureCount = std::max<std::int64_t>(score.measureCount(), 1);
    for (const ScoreSections::Section& section : score.sections.sections()) {
        // Taken from every section, including those off this line, so that the band is 26 high on
        // all lines of a score with endings and 14 on all lines otherwise.
        anyEndings = anyEndings || section.endings.has_value();
        if (section.measure >= range.lower && section.measure <= range.upper) {
            QString text = localizedScoreSectionName(section.label);
            if (section.passes >= 2)
                text += QStringLiteral(" ×") + QString::number(section.passes);
            labels.emplace_back(std::max(x(section.measure) - 2, 0.0), text.toUpper());
        }
        // Asked for every section, because an ending may fall on a line after the one where its
        // section begins.
        const auto endings = score.sections.endingsInSection(section.label, measureCount);
        for (std::size_t i = 0; i < endings.size(); ++i) {
            const auto& ending = endings[i];
            if (ending.last < range.lower || ending.first > range.upper)
                continue;
            // The ending is cut to the line. On a line of measures 5 to 8, an ending over 7 to 10
            // runs from the start of 7 to the start of 9 and opens without closing; on the next
            // line, 9 to 12, it runs from 9 to the start of 11 and closes only if another ending
            // follows in the section.
            brackets.push_back({x(std::max(ending.first, range.lower)) - 2,
                                x(std::min(ending.last, range.upper) + 1) - 6, ending.first >= range.lower,
                                ending.last <= range.upper && i + 1 < endings.size(),
                                QString::fromStdString(ending.passesLabel())});
        }
    }
    const double height = bandStripHeight + (anyEndings ? endingsHeight : 0);
    return {QSizeF(width, height), [labels, brackets](QPainter& painter) {
                for (const auto& [x, text] : labels)
                    drawBoxedLabel(painter, text, x);
                painter.save();
                painter.translate(0, bandStripHeight);
                drawBrackets(painter, brackets);
                painter.restore();
            }};
}

} // namespace

Views systemView(TranscriptionDisplay display, const ScoreSystem& system, const StaffMetrics& staffMetrics,
                 const Score& score, const TabMetrics& tabMetrics)
{
    const double scale = PDFLayout::current().scale();
    // One system goes in, so the front element is its line.
    ScoreView::Line line =
        ScoreView::linesFor(score, {system}, StaffRenderer::forScore(score, staffMetrics, scale),
                            TabRenderer::forScore(score, tabMetrics, scale))
            .front();
    const bool drums = DrumVisibility::drumsAreVisible();
    Views views;
    if (display != TranscriptionDisplay::tab) {
        line.staff.drums = drums ? system.drums : std::vector<GrooveHit>{};
        line.staff.showsTechniqueBand = display != TranscriptionDisplay::both;
        views.staff = std::move(line.staff);
    }
    if (display != TranscriptionDisplay::staff) {
        // With both views shown, the tab's hits are emptied so that the drums are not printed
        // twice.
        line.tab.drums =
            drums && display == TranscriptionDisplay::tab ? system.drums : std::vector<GrooveHit>{};
        views.tab = std::move(line.tab);
    }
    return views;
}

// The views lie one above the other, so the wider one decides; with neither, the width is 0.
double naturalWidth(const Views& views)
{
    double width = 0;
    if (views.staff)
        width = std::max(width, StaffDrawing::size(*views.staff).width());
    if (views.tab)
        width = std::max(width, TabDrawing::size(*views.tab).width());
    return width;
}

// Scans for ink from the top down and then from the bottom up. Ink in pixel rows 40 to 119 of 200
// gives top 20, bottom 60 and total 100; the one added to the last row makes bottom the lower edge
// of that row.
std::optional<InkBounds> inkBounds(const QImage& image)
{
    if (image.isNull())
        return std::nullopt;
    // A fixed pixel format lets the row test read any image the same way.
    const QImage pixels = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    const int width = pixels.width();
    const auto hasInk = [&](int row) { return rowHasInk(0, width, pixels.constScanLine(row)); };
    int top = 0;
    while (top < pixels.height() && !hasInk(top))
        ++top;
    if (top == pixels.height())
        return std::nullopt;
    int bottom = pixels.height() - 1;
    while (bottom > top && !hasInk(bottom))
        --bottom;
    return InkBounds{top / 2.0, (bottom + 1) / 2.0, pixels.height() / 2.0};
}

PrintBlock croppedStaff(const StaffRenderer& renderer, double margin)
{
    return cropped(StaffDrawing::size(renderer), margin, [renderer](QPainter& painter) {
        StaffDrawing::draw(painter, renderer, EngravingInk::print());
    });
}

// The tab is cropped apart from the staff, so blank space between the two goes as well and only
// the margins and the stack's gap remain.
PrintBlock croppedTab(const TabRenderer& renderer, double margin)
{
    return cropped(TabDrawing::size(renderer), margin, [renderer](QPainter& painter) {
        TabDrawing::draw(painter, renderer, EngravingInk::print());
    });
}

PrintBlock content(const ScoreSystem& system, const Score& score, TranscriptionDisplay display,
                   double pixelsPerSecond, double bandHeight)
{
    const double width = PDFLayout::current().contentWidth();
    const Views views = systemView(display, system, PrintGeometry::printStaffMetrics(score, pixelsPerSecond),
                                   score, PrintGeometry::printTabMetrics(score, pixelsPerSecond));
    std::vector<PrintBlock> lines;
    if (views.staff)
        lines.push_back(croppedStaff(*views.staff));
    if (views.tab)
        lines.push_back(croppedTab(*views.tab));
    PrintBlock notation = PrintBlock::stack(std::move(lines), 6, width);
    if (bandHeight <= 0)
        return notation;
    // The list may be empty here. The block is still built at the band height, so lines with and
    // without lyrics reserve the same room.
    const auto lyrics = PrintedLyrics::linesInSystem(system, score, PrintGeometry::measureDuration(score));
    return PrintBlock::stack(
        {std::move(notation), PrintedLyrics::block(lyrics, bandHeight, score, system, pixelsPerSecond)}, 5,
        width);
}

PrintBlock row(const ScoreSystem& system, const Score& score, TranscriptionDisplay display,
               double pixelsPerSecond, double bandHeight)
{
    const double width = PDFLayout::current().contentWidth();
    PrintBlock notation = content(system, score, display, pixelsPerSecond, bandHeight);
    // Marks take precedence: once the score has any, no line shows section labels. The test covers
    // the whole score, so a line without marks of its own still gets the band.
    if (!score.marks.byMeasure().empty())
        return PrintBlock::stack({marksBand(system, score, pixelsPerSecond), std::move(notation)}, 2, width);
    if (score.sections.sections().empty())
        return notation;
    return PrintBlock::stack({sectionBand(system, score, pixelsPerSecond), std::move(notation)}, 2, width);
}

PrintBlock printed(const ScoreSystem& system, const Score& score, const PrintGeometry::Plan& plan,
                   TranscriptionDisplay display, double bandHeight)
{
    return row(system, score, display, PrintGeometry::systemPixelsPerSecond(system, score, plan), bandHeight);
}

} // namespace qv::PrintedSystem
