/*
 * Holds an arrangement's parts and cuts runs of bars out of them as parts of their own. of copies
 * the lists from the arrangement; slice picks what falls in a window of ticks and moves it so that
 * the window begins at 0. Some earlier events and ranges come along with negative ticks, so that a
 * slice still knows what went before it.
 */
#include "QuorvalenBacking/Arrangement/ArrangedParts.h"

#include "QuorvalenBacking/Arrangement/BackingArrangement.h"

#include <limits>

namespace qv {

namespace {

// A half-open stretch of ticks: an event on the end tick belongs to the next slice, so
// back-to-back windows do not share one.
struct SliceWindow {
    std::int64_t from = 0;
    std::int64_t to = 0;

    bool holds(std::int64_t tick) const { return tick >= from && tick < to; }
    std::int64_t moved(std::int64_t tick) const
    {
        // The largest value marks a range without an end and must stay as it is, or it would turn
        // into an ordinary tick.
        return tick == std::numeric_limits<std::int64_t>::max() ? tick : tick - from;
    }
};

template <typename Event, typename Move>
std::vector<Event> eventsInside(const std::vector<Event>& events, const SliceWindow& window, Move move)
{
    std::vector<Event> kept;
    for (const Event& event : events) {
        // The start tick alone decides: a note that began before the window is left out even if it
        // would still sound, and one that begins inside keeps its full length.
        if (window.holds(event.tick)) {
            kept.push_back(event);
            move(kept.back());
        }
    }
    return kept;
}

// The ranges up to the window's end, every earlier one too, moved as the window's ticks: what
// follows them (the rotor's speed) is where the whole song has it at the window's start.
std::vector<TickRange> rangesUpTo(const std::vector<TickRange>& ranges, const SliceWindow& window)
{
    std::vector<TickRange> kept;
    for (const auto& [lower, upper] : ranges) {
        // A range that began before the window gets a negative start.
        if (lower < window.to)
            kept.emplace_back(window.moved(lower), window.moved(upper));
    }
    return kept;
}

std::vector<TickRange> rangesInside(const std::vector<TickRange>& ranges, const SliceWindow& window)
{
    std::vector<TickRange> kept;
    for (const auto& [lower, upper] : ranges) {
        // With a window from 1000 to 3000, a range from 400 to 1500 becomes 0 to 500. Only the
        // start is clamped; an end beyond the window stays beyond it.
        if (upper >= window.from && lower < window.to)
            kept.emplace_back(std::max(window.moved(lower), std::int64_t{0}), window.moved(upper));
    }
    return kept;
}

} // namespace

ArrangedParts ArrangedParts::slice(std::size_t first, std::size_t end, std::int64_t lead) const
{
    // A first bar past the last one gives an empty run at the end of the song.
    const std::int64_t start = first < barStarts.size() ? barStarts[first] : endTick;
    // The lead widens the window before the first bar. With that bar at 7680 and a lead of 480,
    // the window starts at 7200 and the bar lands on 480.
    const SliceWindow window{start - lead, end < barStarts.size() ? barStarts[end] : endTick};
    const auto shift = [&window](auto& event) { event.tick = window.moved(event.tick); };

    ArrangedParts out;
    out.division = division;
    out.tempo = tempo;
    out.style = style;
    out.sound = sound;
    out.songStart = start - window.from;
    // Added to the present offset, so a slice of a slice still counts from the same origin.
    out.sliceTick = sliceTick + window.from;
    out.endTick = window.to - window.from;
    for (std::size_t bar = first; bar < end && bar < barStarts.size(); ++bar)
        out.barStarts.push_back(window.moved(barStarts[bar]));
    // The choke is an absolute tick too and has to move with its hit.
    const auto moveHit = [&window](DrumHit& hit) {
        hit.tick = window.moved(hit.tick);
        if (hit.chokeTick)
            hit.chokeTick = window.moved(*hit.chokeTick);
    };
    out.drums = eventsInside(drums, window, moveHit);
    out.drumsPassed = drumsPassed;
    for (const DrumHit& hit : drums) {
        // Takes the hits from the song's start up to the first bar, so those before songStart stay
        // out. Hits within the lead appear here and in drums as well.
        if (hit.tick >= songStart && hit.tick < start) {
            out.drumsPassed.push_back(hit);
            moveHit(out.drumsPassed.back());
        }
    }
    if (referenceDrums)
        out.referenceDrums = eventsInside(*referenceDrums, window, moveHit);
    out.comping = eventsInside(comping, window, shift);
    out.fastLeslie = rangesUpTo(fastLeslie, window);
    out.guitar = eventsInside(guitar, window, shift);
    // The strums already passed come first, which keeps the history in order when a slice is cut
    // again.
    for (const std::vector<GuitarStrum>* strums : {&guitarPassed, &guitar}) {
        for (const GuitarStrum& strum : *strums) {
            if (strum.tick < window.from) {
                out.guitarPassed.push_back(strum);
                shift(out.guitarPassed.back());
            }
        }
    }
    out.guitarDrive = guitarDrive;
    out.driveSwitches = rangesInside(driveSwitches, window);
    out.bass = eventsInside(bass, window, shift);
    out.percussion = eventsInside(percussion, window, shift);
    out.strings = eventsInside(strings, window, shift);
    out.brass = eventsInside(brass, window, shift);
    for (const SectionLevel& level : sectionLevels) {
        // Levels that touch the window are kept at full extent, so a start may be negative and an
        // end may lie past the slice.
        if (level.end >= window.from && level.start < window.to)
            out.sectionLevels.push_back(
                {level.start - window.from, level.end - window.from, level.group, level.db});
    }
    return out;
}

bool ArrangedParts::plays(BackingRenderer::Group group) const
{
    using BackingRenderer::Group;
    switch (group) {
    case Group::drums:
        return !drums.empty();
    case Group::keys:
        return !comping.empty();
    case Group::bass:
        return !bass.empty();
    case Group::guitar:
        return !guitar.empty();
    case Group::brass:
        return !brass.empty();
    case Group::strings:
        return !strings.empty();
    case Group::percussion:
        return !percussion.empty();
    }
    // A group without a case above does not play.
    return false;
}

// The fields that describe a cut, sliceTick and the two lists of passed events, keep their
// defaults here; slice fills them.
ArrangedParts ArrangedParts::of(const BackingArrangement& arrangement)
{
    ArrangedParts parts;
    parts.division = arrangement.division;
    parts.tempo = arrangement.tempo;
    parts.style = arrangement.style;
    parts.sound = arrangement.sound;
    parts.songStart = arrangement.songStart;
    parts.endTick = arrangement.endTick;
    parts.barStarts.reserve(arrangement.bars.size());
    for (const ArrangedBar& bar : arrangement.bars)
        parts.barStarts.push_back(bar.start);
    parts.drums = arrangement.drums;
    parts.referenceDrums = arrangement.referenceDrums;
    parts.comping = arrangement.comping;
    parts.countInNotes = arrangement.countInNotes;
    parts.fastLeslie = arrangement.fastLeslie;
    parts.guitar = arrangement.guitar;
    parts.guitarDrive = arrangement.guitarDrive;
    parts.driveSwitches = arrangement.driveSwitches;
    parts.bass = arrangement.bass;
    parts.percussion = arrangement.percussion;
    parts.strings = arrangement.strings;
    parts.brass = arrangement.brass;
    parts.sectionLevels = arrangement.sectionLevels;
    return parts;
}

} // namespace qv
