/*
 * Finds the notes and rests under a pointer position or within a horizontal range. Each query
 * divides its input by the scale, lays the line out again through figures and placedNotes, and
 * compares against those places, so hits follow the drawn positions. Pieces of a note cut at bar
 * lines are reported under the id of the note itself.
 */
#include "QuorvalenModels/Engraving/StaffRenderer.h"

#include "LineShared.h"

#include <cmath>

namespace qv {

namespace {

Uuid scoreID(const StaffRenderer::SplitLine& line, const Uuid& id)
{
    // An id without a parent is that of an uncut note or a first piece, and is already the score's
    // own.
    const auto parent = line.parentOf.find(id);
    return parent != line.parentOf.end() ? parent->second : id;
}

} // namespace

std::unordered_map<Uuid, double> StaffRenderer::wholeMeasureRests() const
{
    // Spares the bar and centre computation on lines without a rest.
    if (std::none_of(notes.begin(), notes.end(), [](const TranscribedNote& n) { return n.isRest(); })) {
        return {};
    }
    return wholeMeasureCentres(
        notes, barTimes(contentEnd() + 1e-6), [this](const TranscribedNote& n) { return startOf(n); },
        [this](double t) { return xPosition(t); }, [this](double t) { return barX(t); });
}

std::optional<Uuid> StaffRenderer::noteAt(double x) const
{
    const double target = x / scale;
    const SplitLine line = splitAtBarLines();
    const auto placed = placedNotes(figures());
    const Placed* best = nullptr;
    for (const Placed& p : placed) {
        // The strict comparison keeps the earlier note when two are equally near. Since
        // placedNotes leaves out rests, a rest is not found here, and any distance counts as a
        // hit.
        if (!best || std::abs(p.x - target) < std::abs(best->x - target)) {
            best = &p;
        }
    }
    return best ? std::optional(scoreID(line, best->note.id())) : std::nullopt;
}

std::optional<Uuid> StaffRenderer::noteIDAtPoint(double x, double y) const
{
    const double px = x / scale;
    const double py = y / scale;
    const double radius = 2 * metrics.lineSpacing;
    const SplitLine line = splitAtBarLines();
    const auto events = figures();
    std::optional<Uuid> best;
    double bestDistance = 0;
    const auto consider = [&](double cx, double cy, const Uuid& id) {
        const double d = std::hypot(cx - px, cy - py);
        // Only heads within two line spacings count. At equal distance the first one considered
        // stays, and as notes are considered before rests, a note wins over a rest.
        if (d <= radius && (!best || bestDistance > d)) {
            best = id;
            bestDistance = d;
        }
    };
    for (const Placed& p : placedNotes(events)) {
        consider(p.x, p.y, scoreID(line, p.note.id()));
    }
    const auto whole = wholeMeasureRests();
    const double middle = topMargin() + 2 * metrics.lineSpacing;
    for (const NotatedEvent& event : events) {
        // Rests are not cut at bar lines, so their ids need no mapping back to a parent.
        if (event.isRest && event.noteID) {
            const auto entry = whole.find(*event.noteID);
            // A whole-measure rest is hit at its centred place, other rests at the x of their
            // time. Both are tested at the height of the middle line.
            consider(entry != whole.end() ? entry->second : xPosition(event.time), middle, *event.noteID);
        }
    }
    return best;
}

std::set<Uuid> StaffRenderer::noteIDsBetween(double ax, double bx) const
{
    // The two edges may come in either order, and the range grows by a notehead width on both
    // sides. With a scale of 2, edges at 300 and 200 cover 100 to 150 plus that width.
    const double left = std::min(ax, bx) / scale - metrics.noteheadWidth;
    const double right = std::max(ax, bx) / scale + metrics.noteheadWidth;
    const SplitLine line = splitAtBarLines();
    const auto events = figures();
    std::set<Uuid> ids;
    for (const Placed& p : placedNotes(events)) {
        if (p.x >= left && p.x <= right) {
            // The set merges the pieces of a cut note, so it appears once even when several of its
            // pieces lie in the range.
            ids.insert(scoreID(line, p.note.id()));
        }
    }
    const auto whole = wholeMeasureRests();
    for (const NotatedEvent& event : events) {
        if (event.isRest && event.noteID) {
            const auto entry = whole.find(*event.noteID);
            const double x = entry != whole.end() ? entry->second : xPosition(event.time);
            if (x >= left && x <= right) {
                ids.insert(*event.noteID);
            }
        }
    }
    return ids;
}

} // namespace qv
