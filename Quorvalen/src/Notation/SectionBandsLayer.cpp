/*
 * Collects the section and ending marks of each engraved line during layout and draws them later.
 * begin decides once per layout whether bands show and drops the lines of the layout before; place
 * then runs once per line, and paint reads only what place stored.
 */
#include "Notation/SectionBandsLayer.h"

#include "Notation/EngravingInk.h"

#include "QuorvalenModels/Score/Score.h"

#include <QPainter>

namespace qv {

bool SectionBandsLayer::showsOver(const Score& score)
{
    return score.marks.byMeasure().empty() && !score.sections.sections().empty();
}

void SectionBandsLayer::begin(const Score& score)
{
    shows_ = showsOver(score);
    placed_.clear();
}

double SectionBandsLayer::place(const ScoreSystem& system, const Score& score, const TabRenderer& tab,
                                double left, double y)
{
    if (!shows_)
        return y;
    Placed line{QPointF(left, y), SectionBands::sectionMarks(system, score, tab),
                SectionBands::endingMarks(system, score, tab)};
    if (line.sections.empty() && line.endings.empty())
        return y;
    // Counts just the bands paint will draw: 18 for one kind of mark, 36 for both.
    const double height = (line.sections.empty() ? 0 : SectionBands::bandHeight)
                          + (line.endings.empty() ? 0 : SectionBands::bandHeight);
    placed_.push_back(std::move(line));
    return y + height;
}

void SectionBandsLayer::paint(QPainter& painter, const QWidget* widget, const QRectF& exposed) const
{
    for (const Placed& line : placed_) {
        // At most a section band and an ending band under the origin.
        if (line.origin.y() > exposed.bottom()
            || line.origin.y() + 2 * SectionBands::bandHeight < exposed.top())
            continue;
        painter.save();
        painter.translate(line.origin);
        if (!line.sections.empty()) {
            SectionBands::paintSections(painter, line.sections, widget);
            // Moves down only after chips were drawn, so an ending band alone sits at the line's
            // origin, in step with the height place returned.
            painter.translate(0, SectionBands::bandHeight);
        }
        if (!line.endings.empty())
            SectionBands::paintEndings(painter, line.endings, EngravingInk::screen().primary);
        painter.restore();
    }
}

} // namespace qv
