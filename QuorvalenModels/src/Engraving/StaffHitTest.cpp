#include "QuorvalenModels/Engraving/StaffRenderer.h"

#include <cmath>

namespace qv {

namespace {

Uuid scoreID(const StaffRenderer::SplitLine& line, const Uuid& id)
{
    const auto parent = line.parentOf.find(id);
    return parent != line.parentOf.end() ? parent->second : id;
}

} // namespace

std::unordered_map<Uuid, double> StaffRenderer::wholeMeasureRests() const
{
    std::unordered_map<Uuid, double> rests;
    if (std::none_of(notes.begin(), notes.end(), [](const TranscribedNote& n) { return n.isRest(); })) {
        return rests;
    }
    std::vector<double> boundaries{0};
    const std::vector<double> bars = barTimes(contentEnd() + 1e-6);
    boundaries.insert(boundaries.end(), bars.begin(), bars.end());
    for (const TranscribedNote& note : notes) {
        if (!note.isRest()) {
            continue;
        }
        const double start = startOf(note);
        const auto i = std::find_if(boundaries.begin(), boundaries.end(),
                                    [&](double b) { return std::abs(b - start) < 1e-6; });
        if (i == boundaries.end() || i + 1 == boundaries.end()
            || !(std::abs(start + note.duration() - *(i + 1)) < 1e-6)) {
            continue;
        }
        const double left = i == boundaries.begin() ? xPosition(*i) : barX(*i);
        rests[note.id()] = (left + barX(*(i + 1))) / 2;
    }
    return rests;
}

std::optional<Uuid> StaffRenderer::noteAt(double x) const
{
    const double target = x / scale;
    const SplitLine line = splitAtBarLines();
    const auto placed = placedNotes(figures());
    const Placed* best = nullptr;
    for (const Placed& p : placed) {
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
        if (event.isRest && event.noteID) {
            const auto entry = whole.find(*event.noteID);
            consider(entry != whole.end() ? entry->second : xPosition(event.time), middle, *event.noteID);
        }
    }
    return best;
}

std::set<Uuid> StaffRenderer::noteIDsBetween(double ax, double bx) const
{
    const double left = std::min(ax, bx) / scale - metrics.noteheadWidth;
    const double right = std::max(ax, bx) / scale + metrics.noteheadWidth;
    const SplitLine line = splitAtBarLines();
    const auto events = figures();
    std::set<Uuid> ids;
    for (const Placed& p : placedNotes(events)) {
        if (p.x >= left && p.x <= right) {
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
