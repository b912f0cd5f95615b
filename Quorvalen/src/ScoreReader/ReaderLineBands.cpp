/*
 * Computes the bands and lyrics around each line of a laid-out score, then answers height,
 * painting, help and spoken-text queries from that stored result. layOut must run first, and again
 * whenever the lines change, since the queries read only lines_ and trailing_. Heights and
 * painting use the same gap, so the room reserved matches what is drawn. A line index past the
 * stored ones yields zero height, no drawing and no text.
 */
#include "ScoreReader/ReaderLineBands.h"

#include "ScoreExport/PrintedLyrics.h"
#include "ScorePanels/MarksBandDrawing.h"
#include "Shell/Localization/Localizer.h"

#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <memory>

namespace qv {

void ReaderLineBands::layOut(const Score& score, const std::vector<ScoreSystem>& systems,
                             const std::vector<ScoreView::Line>& lines, bool whole)
{
    // Starts from empty bands, so nothing from an earlier layout survives; if the two lists differ
    // in length, only the pairs both have are laid out.
    lines_.assign(std::min(systems.size(), lines.size()), Line{});
    const double measure = score.tempo.secondsPerMeasure();
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const ScoreSystem& system = systems[i];
        const TabRenderer& tab = lines[i].tab;
        const MeasureRange range = system.measureRange(measure);
        // The starts of the line's measures on its tablature, and the line's end after them:
        // the bands keep them after the line's renderers are gone.
        auto starts = std::make_shared<std::vector<double>>();
        // One entry beyond the last measure gives the line's end: a range of 4 to 7 stores five
        // offsets, for measures 4 to 8.
        for (std::int64_t m = range.lower; m <= range.upper + 1; ++m)
            starts->push_back(LyricsBand::measureOffset(m, tab, system, measure));
        const auto xOf = [starts, first = range.lower](std::int64_t m) {
            // Measures outside the line take its nearest edge: with a range of 4 to 7, measure 2
            // gives index 0 and measure 10 gives index 4, the line's end.
            const auto index =
                std::clamp<std::int64_t>(m - first, 0, static_cast<std::int64_t>(starts->size()) - 1);
            return (*starts)[static_cast<std::size_t>(index)];
        };
        const double end = tab.xPosition(system.duration) * tab.scale;
        Line& bands = lines_[i];
        if (!score.marks.isEmpty()) {
            MarksBand band = MarksBand::makeBand(range.lower, range.upper, score.marks, xOf, end);
            // An empty band is not stored, so the line reserves neither height nor gap for it.
            if (!band.isEmpty())
                bands.marks = std::move(band);
        }
        if (auto tied = PrintedLyrics::linesInSystem(system, score, measure); !tied.empty())
            bands.lyrics = LyricsBand{std::move(tied), xOf, end};
    }
    // A partial layout drops the block rather than keeping the one from an earlier whole layout.
    if (whole)
        trailing_ = LyricsBand::trailingLines(score, systems);
    else
        trailing_.clear();
}

double ReaderLineBands::heightAbove(std::size_t line) const
{
    const Line* bands = at(line);
    return bands != nullptr && bands->marks ? bands->marks->height() + gap : 0;
}

double ReaderLineBands::heightBelow(std::size_t line) const
{
    const Line* bands = at(line);
    return bands != nullptr && bands->lyrics ? gap + bands->lyrics->size().height() : 0;
}

double ReaderLineBands::trailingHeight(double width) const
{
    return trailing_.empty() ? 0 : LyricsBlock::size(trailing_, width).height();
}

void ReaderLineBands::paintAbove(QPainter& painter, std::size_t line) const
{
    if (const Line* bands = at(line); bands != nullptr && bands->marks)
        MarksBandDrawing::paint(painter, *bands->marks);
}

void ReaderLineBands::paintBelow(QPainter& painter, std::size_t line) const
{
    const Line* bands = at(line);
    if (bands == nullptr || !bands->lyrics)
        return;
    painter.save();
    // Matches heightBelow, which counts the gap above the lyrics; restore undoes the shift for the
    // caller's later drawing.
    painter.translate(0, gap);
    bands->lyrics->paint(painter);
    painter.restore();
}

void ReaderLineBands::paintTrailing(QPainter& painter, double width) const
{
    if (!trailing_.empty())
        LyricsBlock::paint(painter, trailing_, width);
}

std::optional<QString> ReaderLineBands::helpAbove(std::size_t line, QPointF point) const
{
    const Line* bands = at(line);
    if (bands == nullptr || !bands->marks)
        return std::nullopt;
    // Where areas overlap, the first in the list wins.
    for (const auto& [area, help] : MarksBandDrawing::helpAreas(*bands->marks))
        if (area.contains(point))
            return help;
    return std::nullopt;
}

std::vector<ScoreView::Decor::Spoken> ReaderLineBands::spokenAbove(std::size_t line) const
{
    // Each mark over the line is an element of its own, on its own area, saying what it explains.
    const Line* bands = at(line);
    if (bands == nullptr || !bands->marks)
        return {};
    std::vector<Spoken> spoken;
    for (const auto& [area, help] : MarksBandDrawing::helpAreas(*bands->marks))
        spoken.push_back({area, help});
    return spoken;
}

std::vector<ScoreView::Decor::Spoken> ReaderLineBands::spokenBelow(std::size_t line) const
{
    // The lyrics under a line are one element holding their words, in document order.
    const Line* bands = at(line);
    if (bands == nullptr || !bands->lyrics)
        return {};
    QStringList words;
    for (const LyricLine& lyric : bands->lyrics->lines)
        words << QString::fromStdString(lyric.text);
    const QSizeF size = bands->lyrics->size();
    // Starts at gap, as paintBelow does, so the spoken area lies on the drawn words.
    return {{QRectF(0, gap, size.width(), size.height()), words.join(QLatin1Char('\n'))}};
}

std::vector<ScoreView::Decor::Spoken> ReaderLineBands::spokenTrailing(double width) const
{
    if (trailing_.empty())
        return {};
    // The block is spoken with a heading in front, unlike the lyrics under a line.
    QStringList words{localized("scores.lyrics")};
    for (const LyricLine& lyric : trailing_)
        words << QString::fromStdString(lyric.text);
    return {{QRectF(QPointF(0, 0), LyricsBlock::size(trailing_, width)), words.join(QLatin1Char('\n'))}};
}

} // namespace qv
