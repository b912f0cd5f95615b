/*
 * Cuts a run of bars out of a finished arrangement and returns it as an arrangement of its own
 * whose ticks start at 0. excerpt() turns bar indices into one half-open tick window, and the
 * helpers apply that window to the parts. Events count by where they start, while ranges and
 * section levels are clipped to the stretch inside.
 */
#include "QuorvalenBacking/Arrangement/BackingArrangement.h"

#include <algorithm>

namespace qv {
namespace {

// Half-open, so an event on the tick where one window ends and the next starts belongs only to the
// later one.
struct TickWindow {
    std::int64_t start = 0;
    std::int64_t end = 0;

    bool holds(std::int64_t tick) const { return tick >= start && tick < end; }
};

/// The events starting in the window, moved so that the window starts at tick 0.
template <typename Event>
std::vector<Event> eventsIn(const std::vector<Event>& events, const TickWindow& window)
{
    std::vector<Event> kept;
    for (const Event& event : events) {
        if (window.holds(event.tick)) {
            Event moved = event;
            moved.tick -= window.start;
            kept.push_back(std::move(moved));
        }
    }
    return kept;
}

std::vector<DrumHit> hitsIn(const std::vector<DrumHit>& hits, const TickWindow& window)
{
    auto kept = eventsIn(hits, window);
    for (DrumHit& hit : kept) {
        // A choke tick lies on the same timeline as its hit, so it has to move along with it.
        if (hit.chokeTick) {
            *hit.chokeTick -= window.start;
        }
    }
    return kept;
}

std::vector<BackingArrangement::TickRange> rangesIn(const std::vector<BackingArrangement::TickRange>& ranges,
                                                    const TickWindow& window)
{
    std::vector<BackingArrangement::TickRange> kept;
    for (const auto& [low, high] : ranges) {
        const std::int64_t from = std::max(low, window.start);
        const std::int64_t to = std::min(high, window.end);
        // A range that only touches the window comes out empty here and is dropped. With a window
        // of 1000 to 2000, a range of 500 to 1200 becomes 0 to 200.
        if (from < to) {
            kept.emplace_back(from - window.start, to - window.start);
        }
    }
    return kept;
}

} // namespace

BackingArrangement BackingArrangement::excerpt(std::int64_t first, std::int64_t end, std::int64_t lead) const
{
    if (bars.empty()) {
        return *this;
    }
    const auto count = static_cast<std::int64_t>(bars.size());
    const std::int64_t from = std::clamp<std::int64_t>(first, 0, count - 1);
    // At least one bar is kept: with 8 bars, first 10 and end 12 become from 7 and to 8.
    const std::int64_t to = std::max(std::min(end, count), from + 1);
    // The lead reaches back before the first bar. After the last bar endTick closes the window, so
    // events on endTick or later stay out.
    const TickWindow window{bars[static_cast<std::size_t>(from)].start - lead,
                            to < count ? bars[static_cast<std::size_t>(to)].start : endTick};

    BackingArrangement cut;
    cut.division = division;
    cut.tempo = tempo;
    cut.style = style;
    cut.sound = sound;
    cut.unreadSymbols = unreadSymbols;
    cut.guitarDrive = guitarDrive;
    cut.songStart = lead;
    cut.endTick = window.end - window.start;
    for (std::int64_t i = from; i < to; ++i) {
        ArrangedBar bar = bars[static_cast<std::size_t>(i)];
        bar.start -= window.start;
        cut.bars.push_back(std::move(bar));
    }
    cut.drums = hitsIn(drums, window);
    if (referenceDrums) {
        cut.referenceDrums = hitsIn(*referenceDrums, window);
    }
    cut.comping = eventsIn(comping, window);
    cut.guitar = eventsIn(guitar, window);
    cut.brass = eventsIn(brass, window);
    cut.strings = eventsIn(strings, window);
    cut.percussion = eventsIn(percussion, window);
    cut.bass = eventsIn(bass, window);
    for (const SectionLevel& level : sectionLevels) {
        const std::int64_t low = std::max(level.start, window.start);
        const std::int64_t high = std::min(level.end, window.end);
        if (low < high) {
            cut.sectionLevels.push_back({low - window.start, high - window.start, level.group, level.db});
        }
    }
    cut.driveSwitches = rangesIn(driveSwitches, window);
    cut.fastLeslie = rangesIn(fastLeslie, window);
    return cut;
}

} // namespace qv
