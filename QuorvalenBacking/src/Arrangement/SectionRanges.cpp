/*
 * Turns facts about single bars into tick ranges, walking the bars in order and stretching a range
 * while the next bar carries it on. Level ranges are tracked separately for each render group,
 * whereas chorus ranges depend on the bar's role alone. sectionLevels reads a played bar for every
 * arranged bar, so played must be at least as long as bars; chorusRanges stops at the shorter of
 * its lists.
 */
#include "Arrangement/SectionRanges.h"

#include <algorithm>

namespace qv {
namespace {

// A bar lasts until the next one starts; the last has no successor and ends at the end tick.
std::int64_t rangeBarEnd(const std::vector<ArrangedBar>& bars, std::size_t index, std::int64_t endTick)
{
    return index + 1 < bars.size() ? bars[index + 1].start : endTick;
}

// Gives none for a name that is no section instrument, and sectionLevels then skips that entry.
std::optional<RenderGroup> renderGroup(std::string_view instrument)
{
    const auto parsed = sectionInstrumentFromRaw(instrument);
    if (!parsed) {
        return std::nullopt;
    }
    switch (*parsed) {
    case SectionInstrument::drums:
        return RenderGroup::drums;
    case SectionInstrument::keys:
        return RenderGroup::keys;
    case SectionInstrument::guitar:
        return RenderGroup::guitar;
    case SectionInstrument::brass:
        return RenderGroup::brass;
    case SectionInstrument::strings:
        return RenderGroup::strings;
    case SectionInstrument::percussion:
        return RenderGroup::percussion;
    }
    return std::nullopt;
}

} // namespace

std::vector<BackingArrangement::SectionLevel> sectionLevels(const std::vector<ArrangedBar>& bars,
                                                            const std::vector<PlayedBar>& played,
                                                            std::int64_t endTick)
{
    std::vector<BackingArrangement::SectionLevel> levels;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        if (!played[i].drums.levels) {
            continue;
        }
        const std::int64_t end = rangeBarEnd(bars, i, endTick);
        // The map walks its instrument names in text order.
        for (const auto& [name, db] : *played[i].drums.levels) {
            const auto group = renderGroup(name);
            if (!group) {
                continue;
            }
            // Searches from the back because ranges of other groups may have been added since this
            // group's latest one.
            const auto previous = std::find_if(levels.rbegin(), levels.rend(),
                                               [&](const auto& level) { return level.group == *group; });
            // With bars of 1920 ticks, drums at -3 in bars 0 and 1 and -6 in bar 2 give 0 to 3840
            // at -3 and 3840 to 5760 at -6. A bar without a level for the group leaves a gap, so
            // the same level after it starts a new range.
            if (previous != levels.rend() && previous->end == bars[i].start && previous->db == db) {
                previous->end = end;
            } else {
                levels.push_back({bars[i].start, end, *group, db});
            }
        }
    }
    return levels;
}

std::vector<BackingArrangement::TickRange> chorusRanges(const std::vector<ArrangedBar>& bars,
                                                        const std::vector<SectionPlace>& places,
                                                        std::int64_t endTick)
{
    std::vector<BackingArrangement::TickRange> ranges;
    for (std::size_t i = 0; i < bars.size() && i < places.size(); ++i) {
        if (places[i].role != SectionRole::chorus) {
            continue;
        }
        const std::int64_t end = rangeBarEnd(bars, i, endTick);
        // The ends meet only when the bar before was a chorus bar too, so two choruses in direct
        // succession become one range.
        if (!ranges.empty() && ranges.back().second == bars[i].start) {
            ranges.back().second = end;
        } else {
            ranges.emplace_back(bars[i].start, end);
        }
    }
    return ranges;
}

} // namespace qv
