/*
 * Chooses lyric lines by the measures of a system, gives each a row and an x, and draws them row
 * by row into one stacked block. The band height comes from building the same blocks without a
 * fixed height and keeping the tallest. Lines for the closing block skip placement and become
 * separate blocks of full content width.
 */
#include "ScoreExport/PrintedLyrics.h"

#include "ScoreExport/PDFLayout.h"
#include "ScoreExport/PrintGeometry.h"

#include "QuorvalenModels/Score/Score.h"
#include "Shell/Localization/Localizer.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <map>

namespace qv::PrintedLyrics {

namespace {

constexpr double rowHeight = 12;
constexpr double rowSpacing = 1;
constexpr double leastWidth = 24;

} // namespace

// Both ends of the measure range count, so a system of measures 5 to 8 takes lines at 5 and at 8.
// A line without a measure belongs to no system.
std::vector<LyricLine> linesInSystem(const ScoreSystem& system, const Score& score, double measure)
{
    const MeasureRange range = system.measureRange(measure);
    std::vector<LyricLine> lines;
    for (const LyricLine& line : score.lyrics.lines())
        if (line.measure && *line.measure >= range.lower && *line.measure <= range.upper)
            lines.push_back(line);
    return lines;
}

std::vector<Placed> place(const std::vector<LyricLine>& lines, const Score& score, const ScoreSystem& system,
                          double pixelsPerSecond)
{
    // Counts the lines already placed per measure: lines at measures 3, 3 and 5 get rows 0, 1 and
    // 0.
    std::map<std::int64_t, int> rows;
    std::vector<Placed> placed;
    for (const LyricLine& line : lines) {
        const std::int64_t m = line.measure.value_or(1);
        placed.push_back({line, rows[m]++, PrintGeometry::measureX(m, score, system, pixelsPerSecond)});
    }
    return placed;
}

double width(const Placed& line, const std::vector<Placed>& placed, double contentWidth)
{
    // Only a line starting strictly further right in the row narrows the room, so the line itself
    // never counts. With x 100 and the next line at 180 the width is 76.
    double limit = contentWidth;
    for (const Placed& other : placed)
        if (other.row == line.row && other.x > line.x)
            limit = std::min(limit, other.x);
    return std::max(limit - line.x - 4, leastWidth);
}

PrintBlock block(const std::vector<LyricLine>& lines, std::optional<double> fixedHeight, const Score& score,
                 const ScoreSystem& system, double pixelsPerSecond)
{
    const double contentWidth = PDFLayout::current().contentWidth();
    const std::vector<Placed> placed = place(lines, score, system, pixelsPerSecond);
    // Starts at one so that an empty list still makes one blank row.
    int rowCount = 1;
    for (const Placed& line : placed)
        rowCount = std::max(rowCount, line.row + 1);
    const QFont font = printSystemFont(9);
    std::vector<PrintBlock> rows;
    for (int row = 0; row < rowCount; ++row) {
        std::vector<std::pair<double, PrintBlock>> texts;
        double height = rowHeight;
        for (const Placed& line : placed) {
            if (line.row != row)
                continue;
            // Keeps 24 points before the right edge: in a content width of 500, a line at x 490 is
            // drawn at 476 with the least width of 24.
            const double x = std::max(0.0, std::min(contentWidth - leastWidth, line.x));
            PrintBlock text = PrintBlock::text(QString::fromStdString(line.line.text), font, printGrey(0.15),
                                               width(line, placed, contentWidth));
            height = std::max(height, text.height());
            texts.emplace_back(x, std::move(text));
        }
        // Painting happens after this loop has ended, so the closure owns the texts of its row.
        rows.push_back({QSizeF(contentWidth, height), [texts = std::move(texts)](QPainter& painter) {
                            for (const auto& [x, text] : texts) {
                                painter.save();
                                painter.translate(x, 0);
                                text.paint(painter);
                                painter.restore();
                            }
                        }});
    }
    PrintBlock stack = PrintBlock::stack(std::move(rows), rowSpacing, contentWidth);
    return fixedHeight ? stack.withHeight(*fixedHeight) : stack;
}

double bandHeight(const Score& score, const std::vector<ScoreSystem>& systems, double pixelsPerSecond)
{
    if (!score.lyrics.hasAnchoredLines() || systems.empty())
        return 0;
    const double measure = PrintGeometry::measureDuration(score);
    double height = 0;
    for (const ScoreSystem& system : systems) {
        const std::vector<LyricLine> lines = linesInSystem(system, score, measure);
        // Without this check, a system with no lyrics would still count its blank row of 12
        // points.
        if (!lines.empty())
            height = std::max(height, block(lines, std::nullopt, score, system, pixelsPerSecond).height());
    }
    return std::ceil(height);
}

std::vector<PrintBlock> trailingParts(const std::vector<LyricLine>& lines)
{
    const double contentWidth = PDFLayout::current().contentWidth();
    PrintBlock heading = PrintBlock::text(localized("scores.lyrics").toUpper(), printFont(8, QFont::Bold),
                                          printGrey(0.45), contentWidth);
    // The heading is built first to learn its height, then gets 2 points more; it is returned even
    // when there are no lines.
    std::vector<PrintBlock> parts{heading.withHeight(heading.height() + 2)};
    const QFont font = printFont(10, QFont::Normal);
    for (const LyricLine& line : lines)
        parts.push_back(
            PrintBlock::text(QString::fromStdString(line.text), font, printGrey(0.15), contentWidth));
    return parts;
}

} // namespace qv::PrintedLyrics
