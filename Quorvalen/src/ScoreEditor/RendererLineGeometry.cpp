/*
 * Answers pointer questions for one line by passing them to its own copy of a staff or tablature
 * renderer. Each constructor fills exactly one of the two optionals, and the methods choose by
 * which is set, so the other may be dereferenced without a check.
 */
#include "ScoreEditor/RendererLineGeometry.h"

#include <cmath>

namespace qv {

namespace {

// Above a line's top at `top`: from 12 points above to 4 below it, unscaled.
bool inHandleBand(double y, double top)
{
    const double h = top - 6;
    return h - 6 <= y && y <= h + 10;
}

} // namespace

RendererLineGeometry::RendererLineGeometry(const StaffRenderer& staff, double start)
    : staff_(staff), start_(start)
{
}

RendererLineGeometry::RendererLineGeometry(const TabRenderer& tab, double start) : tab_(tab), start_(start) {}

std::optional<double> RendererLineGeometry::timeAt(double x) const
{
    // The renderer counts time from the start of its line: 1.5 on a line starting at 8 gives 9.5.
    return (staff_ ? staff_->timeAtX(x) : tab_->timeAtX(x)) + start_;
}

std::optional<Uuid> RendererLineGeometry::noteAtPoint(QPointF point) const
{
    return staff_ ? staff_->noteIDAtPoint(point.x(), point.y()) : tab_->noteIDAtPoint(point.x(), point.y());
}

std::optional<Uuid> RendererLineGeometry::noteNearX(double x) const
{
    return staff_ ? staff_->noteAt(x) : tab_->noteAt(x);
}

std::set<Uuid> RendererLineGeometry::notesInRect(QPointF a, QPointF b) const
{
    // Only the horizontal extent counts; the heights of both points are ignored.
    return staff_ ? staff_->noteIDsBetween(a.x(), b.x()) : tab_->noteIDsBetween(a.x(), b.x());
}

std::optional<double> RendererLineGeometry::cursorX() const
{
    const auto& cursor = staff_ ? staff_->cursorTime : tab_->cursorTime;
    if (!cursor)
        return std::nullopt;
    return (staff_ ? staff_->xPosition(*cursor) : tab_->xPosition(*cursor)) * scale();
}

bool RendererLineGeometry::cursorHandleHit(QPointF point) const
{
    const auto x = cursorX();
    // The distance is compared unscaled: at scale 2, a point 14 from the cursor is 7 away and
    // hits, one 18 away is 9 and misses.
    if (!x || std::abs(point.x() - *x) / scale() > handleHalfWidth)
        return false;
    const double top = staff_ ? staff_->topMargin() : tab_->top();
    return inHandleBand(point.y() / scale(), top);
}

std::optional<std::int64_t> RendererLineGeometry::stepAt(QPointF point) const
{
    if (!staff_)
        return std::nullopt;
    return staff_->step(point.y());
}

std::optional<std::int64_t> RendererLineGeometry::stringAt(QPointF point) const
{
    if (!tab_)
        return std::nullopt;
    const auto count = static_cast<std::int64_t>(tab_->tuning.strings.size());
    const double spacing = tab_->metrics.stringSpacing;
    if (count == 0 || !(spacing > 0))
        return std::nullopt;
    const double drumBand = tab_->drums.empty() ? 0 : 0.42 * spacing * 4.3;
    // Rounds to the nearest string, counted from 0 at the top. With scale 1, no drums, top 30 and
    // spacing 10, y 52 gives 2.2 and so string 2.
    const double string = std::round((point.y() / tab_->scale - drumBand - tab_->top()) / spacing);
    if (string >= static_cast<double>(count))
        return std::nullopt;
    return static_cast<std::int64_t>(string);
}

} // namespace qv
