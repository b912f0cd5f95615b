/*
 * Places noteheads, groups them under beams and sets stems and articulations around them.
 * placedNotes comes first; beamGroups works from the same figures, and beamLayout joins the two
 * into beams that refer to notes by their index in the placed list. beamIndex and stemsUp then
 * answer questions with those indices, so the placed list must not be reordered or filtered in
 * between.
 */
#include "QuorvalenModels/Engraving/EngravingGlyphMeasures.h"
#include "QuorvalenModels/Engraving/StaffRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qv {

double StaffRenderer::Beam::yAt(double x) const
{
    // A beam with no horizontal extent would divide by zero, so its start height is used.
    return xEnd == xStart ? yStart : yStart + (x - xStart) * (yEnd - yStart) / (xEnd - xStart);
}

std::vector<StaffRenderer::Placed> StaffRenderer::placedNotes(const std::vector<NotatedEvent>& figures) const
{
    std::unordered_map<Uuid, NotatedDuration> figureOf;
    for (const NotatedEvent& event : figures) {
        // Only sounding events are kept: the map is read for noteheads alone, and rests are
        // skipped below.
        if (!event.isRest && event.noteID) {
            figureOf.insert_or_assign(*event.noteID, event.duration);
        }
    }
    const SplitLine line = splitAtBarLines();
    const double top = topMargin();
    std::vector<Placed> placed;
    for (const TranscribedNote& note : line.notes) {
        if (note.isRest()) {
            continue;
        }
        const std::int64_t s = stepOf(note, line.parentOf);
        double x = xPosition(startOf(note));
        if (!placed.empty()) {
            // Each head keeps the minimum distance from the one before, even after that one was
            // itself moved. With a minimum of 10, heads at 100, 104 and 112 land at 100, 110 and
            // 120.
            x = std::max(x, placed.back().x + metrics.minimumNoteSpacing);
        }
        const auto figure = figureOf.find(note.id());
        placed.push_back({note, s, x, yOfStep(s, top),
                          figure != figureOf.end() ? std::optional(figure->second) : std::nullopt});
    }
    return placed;
}

std::vector<RhythmicNotation::BeamGroup> StaffRenderer::beamGroups(const std::vector<NotatedEvent>& figures,
                                                                   double quarterDuration) const
{
    const TimeSignature head = signature.value_or(TimeSignature::fourFour());
    if (!lineMeasures || lineMeasures->changes.empty()) {
        return RhythmicNotation::beamGroups(figures, head.beats(), head.unit(), head.grouping(),
                                            quarterDuration, 0);
    }
    // The head signature governs from time 0 up to the first change, so it goes in as a segment
    // like the others.
    std::vector<BarLineEngraving::LineMeasures::Change> segments{{0, head}};
    segments.insert(segments.end(), lineMeasures->changes.begin(), lineMeasures->changes.end());
    std::vector<RhythmicNotation::BeamGroup> groups;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        // Both limits move back by the same tiny amount, so an event at the very time of a change
        // falls under the new signature despite rounding. No beam group can cross a change, as
        // each segment is grouped alone.
        const double from = segments[i].time - 1e-9;
        const double to =
            i + 1 < segments.size() ? segments[i + 1].time - 1e-9 : std::numeric_limits<double>::infinity();
        std::vector<NotatedEvent> events;
        std::copy_if(figures.begin(), figures.end(), std::back_inserter(events),
                     [&](const NotatedEvent& e) { return e.time >= from && e.time < to; });
        const TimeSignature& s = segments[i].signature;
        const auto part = RhythmicNotation::beamGroups(events, s.beats(), s.unit(), s.grouping(),
                                                       quarterDuration, segments[i].time);
        groups.insert(groups.end(), part.begin(), part.end());
    }
    return groups;
}

namespace {

std::vector<std::size_t> beamMembers(const std::vector<StaffRenderer::Placed>& placed,
                                     const RhythmicNotation::BeamGroup& group)
{
    std::vector<std::size_t> members;
    for (const Uuid& id : group.noteIDs) {
        const auto found = std::find_if(placed.begin(), placed.end(),
                                        [&](const StaffRenderer::Placed& p) { return p.note.id() == id; });
        // Ids without a placed head are dropped, so a group may come out smaller than it went in.
        if (found != placed.end()) {
            members.push_back(static_cast<std::size_t>(found - placed.begin()));
        }
    }
    return members;
}

bool groupStemsUp(const std::vector<StaffRenderer::Placed>& placed, const std::vector<std::size_t>& members)
{
    std::int64_t decider = placed[members.front()].step;
    for (std::size_t m : members) {
        const std::int64_t s = placed[m].step;
        // The note furthest from the middle line decides for the whole group, and the earlier one
        // wins a tie. With offsets of -2, +3 and -3 the +3 decides, and the stems point down.
        if (std::abs(s - StaffRenderer::middleLineStep) > std::abs(decider - StaffRenderer::middleLineStep)) {
            decider = s;
        }
    }
    return decider < StaffRenderer::middleLineStep;
}

} // namespace

std::vector<StaffRenderer::Beam>
StaffRenderer::beamLayout(const std::vector<Placed>& placed,
                          const std::vector<RhythmicNotation::BeamGroup>& groups) const
{
    const double ls = metrics.lineSpacing;
    std::vector<Beam> beams;
    for (const RhythmicNotation::BeamGroup& group : groups) {
        Beam beam;
        beam.members = beamMembers(placed, group);
        // One remaining head cannot carry a beam. It is left out here and stemsUp later treats it
        // as a single note.
        if (beam.members.size() < 2) {
            continue;
        }
        beam.beams = group.beams;
        beam.up = groupStemsUp(placed, beam.members);
        // y grows downwards, so stems pointing up get a negative offset. They attach on the right
        // side of the head, stems pointing down on the left.
        const double dy = (beam.up ? -1 : 1) * metrics.stemLength * ls;
        const double dx = (beam.up ? 1 : -1) * (metrics.noteheadWidth / 2 - 0.6);
        const Placed& f = placed[beam.members.front()];
        const Placed& l = placed[beam.members.back()];
        beam.xStart = f.x + dx;
        beam.xEnd = l.x + dx;
        beam.yStart = f.y + dy;
        beam.yEnd = l.y + dy;
        // An inner note that reaches further towards the beam than both end notes makes the beam
        // flat, as a slope would follow the ends and ignore it.
        const bool beyond = std::any_of(beam.members.begin() + 1, beam.members.end(), [&](std::size_t m) {
            return beam.up ? placed[m].step > std::max(f.step, l.step)
                           : placed[m].step < std::min(f.step, l.step);
        });
        double rise = 0;
        if (!beyond) {
            // The rise is a quarter spacing per step between the end notes, held by the maximum
            // slope and by a quarter of the beam's length. With 4 steps, a spacing of 10 and a
            // length of 30, the length limits the rise to 7.5.
            rise = std::min(
                std::min(static_cast<double>(std::abs(l.step - f.step)) * 0.25, metrics.beamMaximumSlope)
                    * ls,
                std::abs(beam.xEnd - beam.xStart) * 0.25);
        }
        // A beam that is too steep is turned about its mean height. Ends at 40 and 60 with an
        // allowed rise of 10 become 45 and 55.
        if (std::abs(beam.yEnd - beam.yStart) > rise) {
            const double mean = (beam.yStart + beam.yEnd) / 2;
            const bool startHigher = beam.yStart < beam.yEnd;
            beam.yStart = startHigher ? mean - rise / 2 : mean + rise / 2;
            beam.yEnd = startHigher ? mean + rise / 2 : mean - rise / 2;
        }
        // Flattening can bring the beam too close to some heads. The largest lack of stem length
        // moves both ends away together, which keeps the slope; starting from 0 means the beam is
        // not drawn nearer to the heads.
        double shortfall = 0;
        for (std::size_t m : beam.members) {
            const double beamY = beam.yAt(placed[m].x + dx);
            const double stem = beam.up ? placed[m].y - beamY : beamY - placed[m].y;
            shortfall = std::max(shortfall, metrics.minimumStemLength * ls - stem);
        }
        const double shift = beam.up ? -shortfall : shortfall;
        beam.yStart += shift;
        beam.yEnd += shift;
        beams.push_back(std::move(beam));
    }
    return beams;
}

std::map<std::size_t, std::size_t> StaffRenderer::beamIndex(const std::vector<Beam>& beams)
{
    std::map<std::size_t, std::size_t> index;
    for (std::size_t b = 0; b < beams.size(); ++b) {
        for (std::size_t m : beams[b].members) {
            index[m] = b;
        }
    }
    return index;
}

bool StaffRenderer::stemsUp(std::size_t placedIndex, const std::map<std::size_t, std::size_t>& beamIndex,
                            const std::vector<Beam>& beams, const std::vector<Placed>& placed)
{
    if (const auto entry = beamIndex.find(placedIndex); entry != beamIndex.end()) {
        return beams[entry->second].up;
    }
    // A single note on the middle line gets a stem pointing down, by the same strict comparison as
    // a beamed group.
    return placed[placedIndex].step < middleLineStep;
}

StaffRenderer::ArticulationPlacement StaffRenderer::articulationPlacement(const Articulation& articulation,
                                                                          std::int64_t step, bool up) const
{
    const double ls = metrics.lineSpacing;
    const double sigma = up ? 1 : -1;
    // A note on a line lies an even number of steps from the bottom line. Moving 3 steps from a
    // line or 2 from a space both end in a space, so the length mark is not crossed by a staff
    // line.
    const std::int64_t gap = (step - bottomLineStep) % 2 == 0 ? 3 : 2;
    const double top = topMargin();
    ArticulationPlacement placement;
    // The marks go on the side of the head away from the stem: below it when the stem points up.
    placement.lengthY = yOfStep(up ? step - gap : step + gap, top);
    const double halfHeight = ArticulationGlyph::lengthHalfHeight(articulation.length) * ls;
    // Without an attack mark the length mark is the outermost one, and attackOffset keeps its
    // initial value.
    if (articulation.attack == Articulation::Attack::none) {
        placement.outerY = placement.lengthY + sigma * halfHeight;
        return placement;
    }
    const double mark = (0.08 + (articulation.attack == Articulation::Attack::accent ? 0.3 : 0.26)) * ls;
    const double limit =
        up ? yOfStep(bottomLineStep) + 0.25 * ls + mark : yOfStep(topLineStep) - 0.25 * ls - mark;
    // Measures how far the attack mark must move from the length mark to lie a quarter spacing
    // outside the staff. It is negative when the length mark is already further out, and then the
    // stack height decides.
    const double clear = (limit - placement.lengthY) * sigma;
    placement.attackOffset = std::max(clear, ArticulationGlyph::stackHeight(articulation, ls));
    placement.outerY = placement.lengthY + sigma * (mark + placement.attackOffset);
    return placement;
}

} // namespace qv
