/*
 * Places a song form's section chips and ending brackets over one line of music, then paints them.
 * The marks are worked out from the system, the score and the line's tab renderer, whose time
 * positions set every x, so the bands stand over the measures of the tablature. Painting needs
 * just the marks, with y counted from the top of the band.
 */
#include "Notation/SectionBands.h"

#include "Notation/SectionChip.h"

#include "QuorvalenModels/Engraving/ScoreSystem.h"
#include "QuorvalenModels/Engraving/TabRenderer.h"
#include "QuorvalenModels/Score/Score.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace qv {

namespace {

// `time` counts from the start of the line; the renderer's position is unscaled, so its scale is
// applied here.
double bandX(const TabRenderer& tab, double time)
{
    return tab.xPosition(time) * tab.scale;
}

} // namespace

double SectionBands::width(const ScoreSystem& system, const TabRenderer& tab)
{
    return bandX(tab, system.duration);
}

std::vector<SectionBands::SectionMark> SectionBands::sectionMarks(const ScoreSystem& system,
                                                                  const Score& score, const TabRenderer& tab)
{
    const double measure = score.tempo.secondsPerMeasure();
    const MeasureRange range = system.measureRange(measure);
    std::vector<SectionMark> marks;
    // Both ends of the range belong to the line: with measures 4 to 7, sections starting at 4 and
    // at 7 are marked, one at 8 is not. A section carried over from an earlier line gets no mark.
    for (const ScoreSections::Section& section : score.sections.sections())
        if (range.lower <= section.measure && section.measure <= range.upper)
            marks.push_back({section, bandX(tab, system.measureOffset(section.measure, measure))});
    return marks;
}

std::vector<SectionBands::EndingMark> SectionBands::endingMarks(const ScoreSystem& system, const Score& score,
                                                                const TabRenderer& tab)
{
    const double measure = score.tempo.secondsPerMeasure();
    const MeasureRange range = system.measureRange(measure);
    const std::int64_t count = std::max<std::int64_t>(score.measureCount(), 1);
    std::vector<EndingMark> marks;
    for (const ScoreSections::Section& section : score.sections.sections()) {
        const auto endings = score.sections.endingsInSection(section.label, count);
        for (std::size_t i = 0; i < endings.size(); ++i) {
            const ScoreSections::Ending& ending = endings[i];
            if (ending.last < range.lower || ending.first > range.upper)
                continue;
            // The ending is clipped to the line, and the 1 added moves from its last measure to
            // the bar line after it. An ending over 3 to 6 on a line of 5 to 8 runs from the start
            // of 5 to the start of 7, without an opening hook.
            const std::int64_t start = std::max(ending.first, range.lower);
            const std::int64_t end = std::min(ending.last, range.upper) + 1;
            // An ending that stops at x - 10 leaves 6 before the next one, which starts at x - 4.
            // The closing hook is left off when the ending runs on to the next line or is the last
            // of its section.
            marks.push_back({QString::fromStdString(ending.passesLabel()),
                             bandX(tab, system.measureOffset(start, measure)) - 4,
                             bandX(tab, system.measureOffset(end, measure)) - 10, ending.first >= range.lower,
                             ending.last <= range.upper && i + 1 < endings.size()});
        }
    }
    return marks;
}

// Each chip looks back at just the one before it, so marks are expected from left to right. Marks
// at 1 and 20 with a first chip 30 wide give chips at 0 and 34.
std::vector<QRectF> SectionBands::chipRects(const std::vector<SectionMark>& marks)
{
    std::vector<QRectF> rects;
    for (const SectionMark& mark : marks) {
        const QSizeF size = SectionChip::size(mark.section.label, mark.section.passes, 10);
        // A chip that would run into the one before it moves along, as engravers do.
        const double x = std::max(std::max(0.0, mark.x - 2), rects.empty() ? 0.0 : rects.back().right() + 4);
        rects.emplace_back(QPointF(x, 0), size);
    }
    return rects;
}

void SectionBands::paintSections(QPainter& painter, const std::vector<SectionMark>& marks,
                                 const QWidget* widget)
{
    const std::vector<QRectF> rects = chipRects(marks);
    // The rectangles match the marks index by index, and the size 10 has to equal the one they
    // were measured with.
    for (std::size_t i = 0; i < marks.size(); ++i) {
        SectionChip::paint(painter, rects[i].topLeft(), marks[i].section.label, marks[i].section.passes, 10,
                           widget);
    }
}

void SectionBands::paintEndings(QPainter& painter, const std::vector<EndingMark>& marks, const QColor& ink)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ink, 1));
    QFont font = painter.font();
    font.setPixelSize(10);
    font.setWeight(QFont::DemiBold);
    painter.setFont(font);
    for (const EndingMark& mark : marks) {
        // A bracket carried over from the line before starts at the height of its top edge, so it
        // shows no left hook and, below, no title.
        QPainterPath path(QPointF(mark.from, mark.opens ? 15 : 3));
        path.lineTo(mark.from, 3);
        path.lineTo(mark.to, 3);
        if (mark.closes)
            path.lineTo(mark.to, 15);
        painter.drawPath(path);
        if (mark.opens)
            painter.drawText(QPointF(mark.from + 4, 5 + painter.fontMetrics().ascent()), mark.title);
    }
    painter.restore();
}

} // namespace qv
