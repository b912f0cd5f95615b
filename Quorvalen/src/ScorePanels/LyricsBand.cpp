/*
 * Lays out and draws lyrics in two forms: a band placed by measure, and a plain block for lines
 * that trailingLines picks out. In both, size and paint measure with the same fonts and widths, so
 * the room asked for matches what is drawn. The band's results derive from place, whose rows and
 * positions feed textWidth, then the row heights, then the tops used for drawing. Nothing is
 * cached, so a change to the lines or to endX takes effect at the next call.
 */
#include "ScorePanels/LyricsBand.h"

#include "Notation/EngravingInk.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/BrandType.h"

#include "QuorvalenModels/Score/Score.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <map>

namespace qv {

namespace {

QFont lyricsBandFont()
{
    QFont font;
    font.setPixelSize(static_cast<int>(LyricsBand::fontSize));
    return font;
}

// The height of 1e6 is practically unlimited, so the width alone decides where the text wraps.
QRectF wrappedRect(const QFont& font, const QString& text, double width)
{
    return QFontMetricsF(font).boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap | Qt::AlignLeft, text);
}

// Height of each row: at least the row height, grown to its tallest wrapped text.
std::vector<double> lyricsRowHeights(const LyricsBand& band, const std::vector<LyricsBand::Placed>& placed)
{
    // The highest row in use sets the number of heights; with no lines there are none, and the
    // band's height is 0.
    int rows = 0;
    for (const auto& p : placed)
        rows = std::max(rows, p.row + 1);
    std::vector<double> heights(static_cast<std::size_t>(rows), LyricsBand::rowHeight);
    const QFont font = lyricsBandFont();
    for (const auto& p : placed) {
        const QRectF rect = wrappedRect(font, QString::fromStdString(p.line.text), band.textWidth(p, placed));
        auto& height = heights[static_cast<std::size_t>(p.row)];
        height = std::max(height, rect.height());
    }
    return heights;
}

} // namespace

// A measure not met before starts its count at 0 in the map. Lines tied to measures 3, 3 and 5 get
// rows 0, 1 and 0.
std::vector<LyricsBand::Placed> LyricsBand::place() const
{
    std::map<std::int64_t, int> counts;
    std::vector<Placed> placed;
    for (const LyricLine& line : lines) {
        const std::int64_t m = line.measure.value_or(1);
        // The lower bound is applied last, so a band narrower than 24 places its lines at 0
        // instead of a negative x. With endX 400, a measure starting at 390 is placed at 376.
        placed.push_back({line, counts[m]++, std::max(0.0, std::min(endX - 24, measureX(m)))});
    }
    return placed;
}

double LyricsBand::textWidth(const Placed& placed, const std::vector<Placed>& all) const
{
    double limit = endX;
    // Strictly greater, so a line at the same x sets no limit. With endX 400, a line at 100 and
    // the next at 220 leave 114; a next line at 130 would leave 24, which is raised to 48.
    for (const Placed& other : all)
        if (other.row == placed.row && other.x > placed.x && other.line.id != placed.line.id)
            limit = std::min(limit, other.x);
    return std::max(limit - placed.x - 6, 48.0);
}

QSizeF LyricsBand::size() const
{
    const auto heights = lyricsRowHeights(*this, place());
    double height = 0;
    // Spacing goes between rows, not before the first: two rows of 16 make 33.
    for (std::size_t i = 0; i < heights.size(); ++i)
        height += heights[i] + (i > 0 ? rowSpacing : 0);
    return {endX, height};
}

void LyricsBand::paint(QPainter& painter) const
{
    const auto placed = place();
    const auto heights = lyricsRowHeights(*this, placed);
    std::vector<double> tops(heights.size(), 0);
    // Heights of 16, 32 and 16 give tops of 0, 17 and 50.
    for (std::size_t i = 1; i < heights.size(); ++i)
        tops[i] = tops[i - 1] + heights[i - 1] + rowSpacing;
    painter.save();
    painter.setFont(lyricsBandFont());
    painter.setPen(EngravingInk::screen().primary);
    for (const Placed& p : placed) {
        const double width = textWidth(p, placed);
        painter.drawText(QRectF(p.x, tops[static_cast<std::size_t>(p.row)], width, 1e6),
                         Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
                         QString::fromStdString(p.line.text));
    }
    painter.restore();
}

// The system turns the measure into a time offset, the renderer turns that into an x before
// scaling, and the scale is applied last.
double LyricsBand::measureOffset(std::int64_t measure, const TabRenderer& tab, const ScoreSystem& system,
                                 double measureDuration)
{
    return tab.xPosition(system.measureOffset(measure, measureDuration)) * tab.scale;
}

std::vector<LyricLine> LyricsBand::trailingLines(const Score& score, const std::vector<ScoreSystem>& systems)
{
    // Without systems the last measure counts as 1, so a line tied to measure 1 is not trailing.
    // With a last measure of 8, a line at 9 is and one at 8 is not.
    const std::int64_t last =
        systems.empty() ? 1 : systems.back().measureRange(score.tempo.secondsPerMeasure()).upper;
    std::vector<LyricLine> lines;
    for (const LyricLine& line : score.lyrics.lines())
        if (!line.measure || *line.measure > last)
            lines.push_back(line);
    return lines;
}

namespace LyricsBlock {

namespace {

constexpr double blockSpacing = 4;

QFont blockHeadingFont()
{
    return BrandType::font(10, QFont::Bold);
}

QFont blockBodyFont()
{
    return BrandType::font(BrandType::body());
}

QString blockHeading()
{
    return localized("scores.lyrics").toUpper();
}

} // namespace

// Adds up the same steps that paint takes, so a change to one belongs in both. A heading 12 high
// with lines of 15 and 30 gives 14 + 19 + 34 = 67.
QSizeF size(const std::vector<LyricLine>& lines, double width)
{
    double height = QFontMetricsF(blockHeadingFont()).height() + 2;
    for (const LyricLine& line : lines)
        height +=
            blockSpacing + wrappedRect(blockBodyFont(), QString::fromStdString(line.text), width).height();
    return {width, height};
}

void paint(QPainter& painter, const std::vector<LyricLine>& lines, double width)
{
    const EngravingInk& ink = EngravingInk::screen();
    painter.save();
    painter.setFont(blockHeadingFont());
    painter.setPen(ink.faint);
    const QFontMetricsF heading(painter.font());
    // Text drawn at a point sits on its baseline, so the ascent brings the heading's top to 0.
    painter.drawText(QPointF(0, heading.ascent()), blockHeading());
    double y = heading.height() + 2;
    painter.setFont(blockBodyFont());
    painter.setPen(ink.primary);
    for (const LyricLine& line : lines) {
        const QString text = QString::fromStdString(line.text);
        const QRectF rect = wrappedRect(painter.font(), text, width);
        y += blockSpacing;
        painter.drawText(QRectF(0, y, width, rect.height()), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
                         text);
        y += rect.height();
    }
    painter.restore();
}

} // namespace LyricsBlock

} // namespace qv
