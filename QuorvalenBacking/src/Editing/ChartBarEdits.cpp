/*
 * Edits a chart in place, chord by chord and bar by bar, with bars and beats counted from 0. Most
 * edits ignore a bar outside the chart, but removeBar relies on its caller for that check. A
 * section's label, repeat start and drum settings sit on its first bar, so moveBar, working
 * through canMoveBar and removeBar, hands them from bar to bar. Chords are kept in beat order,
 * which chordAt needs when it looks back through earlier bars.
 */
#include "QuorvalenBacking/Editing/ChartBarEdits.h"

#include <QuorvalenBacking/Library/BackingPassage.h>

#include <algorithm>

namespace qv::chartedit {

namespace {

bool namesBar(const ChordChart& chart, std::int64_t bar)
{
    return bar >= 0 && bar < static_cast<std::int64_t>(chart.bars.size());
}

ChartBar& barAt(ChordChart& chart, std::int64_t bar)
{
    return chart.bars[static_cast<std::size_t>(bar)];
}

std::int64_t pulsesOf(const std::vector<Meter>& meters, std::int64_t bar)
{
    return meters[static_cast<std::size_t>(bar)].pulses;
}

void keepBelow(std::vector<ChartChord>& chords, std::int64_t pulses)
{
    std::erase_if(chords, [pulses](const ChartChord& chord) { return chord.beat >= pulses; });
}

} // namespace

ChartBar blankBar()
{
    return ChartBar{};
}

void setChord(ChordChart& chart, std::string symbol, std::int64_t bar, std::int64_t beat)
{
    if (!namesBar(chart, bar))
        return;
    auto& chords = barAt(chart, bar).chords;
    // A beat holds one chord, so whatever stood there is replaced.
    std::erase_if(chords, [beat](const ChartChord& chord) { return chord.beat == beat; });
    chords.push_back({beat, std::move(symbol)});
    std::ranges::stable_sort(chords, {}, &ChartChord::beat);
}

void removeChord(ChordChart& chart, std::int64_t bar, std::int64_t beat)
{
    if (namesBar(chart, bar))
        std::erase_if(barAt(chart, bar).chords,
                      [beat](const ChartChord& chord) { return chord.beat == beat; });
}

// Crossing a bar line lands on the nearest pulse of the neighbouring bar, however large the step:
// in four-pulse bars, beat 3 moved by 1 goes to beat 0 of the next bar, and beat 0 moved by −1 to
// beat 3 of the one before. At either end of the chart nothing changes and nullopt comes back.
std::optional<BarBeat> nudgeChord(ChordChart& chart, std::int64_t bar, std::int64_t beat, std::int64_t by)
{
    if (!namesBar(chart, bar))
        return std::nullopt;
    const auto& chords = barAt(chart, bar).chords;
    const auto found = std::ranges::find(chords, beat, &ChartChord::beat);
    if (found == chords.end())
        return std::nullopt;
    const auto meters = chart.barMeters();
    const std::int64_t target = beat + by;
    BarBeat place{bar, target};
    if (target < 0) {
        if (bar == 0)
            return std::nullopt;
        place = {bar - 1, pulsesOf(meters, bar - 1) - 1};
    } else if (target >= pulsesOf(meters, bar)) {
        if (!namesBar(chart, bar + 1))
            return std::nullopt;
        place = {bar + 1, 0};
    }
    // The symbol is copied out first, because removeChord erases the element found points to.
    // setChord then replaces any chord already at the target.
    std::string symbol = found->symbol;
    removeChord(chart, bar, beat);
    setChord(chart, std::move(symbol), place.bar, place.beat);
    return place;
}

std::optional<std::string> chordAt(const ChordChart& chart, std::int64_t bar, std::int64_t beat)
{
    if (!namesBar(chart, bar))
        return std::nullopt;
    const ChartChord* sounding = nullptr;
    for (const auto& chord : chart.bars[static_cast<std::size_t>(bar)].chords)
        if (chord.beat <= beat && (sounding == nullptr || chord.beat >= sounding->beat))
            sounding = &chord;
    // With nothing at or before the beat in this bar, the last chord of the nearest earlier bar
    // that has one is still sounding.
    for (auto earlier = bar - 1; sounding == nullptr && earlier >= 0; --earlier) {
        const auto& chords = chart.bars[static_cast<std::size_t>(earlier)].chords;
        if (!chords.empty())
            sounding = &chords.back();
    }
    // An explicit no-chord mark ends the search too, so an older chord doesn't sound through it.
    if (sounding == nullptr || sounding->isNoChord())
        return std::nullopt;
    return sounding->symbol;
}

void setMeter(ChordChart& chart, const Meter& meter)
{
    // The meter is set before the bar meters are read, so chords are checked against the chart as
    // changed: going from four pulses to three drops a chord on beat 3.
    chart.meter = meter;
    const auto meters = chart.barMeters();
    for (std::size_t bar = 0; bar < chart.bars.size(); ++bar)
        keepBelow(chart.bars[bar].chords, meters[bar].pulses);
}

// Only chords are pasted; a bar already there keeps its section, repeats and drums. Since the
// first target exists, each later one is at most one past the end, and one new bar per step is
// enough.
void pasteBars(ChordChart& chart, const std::vector<std::vector<ChartChord>>& clip, std::int64_t at)
{
    if (!namesBar(chart, at) || clip.empty())
        return;
    for (std::size_t i = 0; i < clip.size(); ++i) {
        const auto target = at + static_cast<std::int64_t>(i);
        if (!namesBar(chart, target))
            chart.bars.push_back(blankBar());
        auto chords = clip[i];
        // The meters are read again on each pass because the chart may just have grown.
        keepBelow(chords, pulsesOf(chart.barMeters(), target));
        barAt(chart, target).chords = std::move(chords);
    }
}

bool canMoveBar(const ChordChart& chart, std::int64_t bar)
{
    if (!namesBar(chart, bar) || chart.bars[static_cast<std::size_t>(bar)].ending)
        return false;
    const auto blocks = sectionBlocks(chart);
    // A section's only bar can't leave, as its label would have no bar left in that section.
    return std::ranges::any_of(blocks, [bar](const SectionBlock& block) {
        return bar >= block.first && bar < block.end && block.end - block.first > 1;
    });
}

// The bar must exist. Its section opening passes to the following bar and its repeat end to the
// one before, so the marks stay in the chart while the returned bar keeps its chords and ending.
ChartBar removeBar(ChordChart& chart, std::int64_t bar)
{
    ChartBar removed = std::move(barAt(chart, bar));
    chart.bars.erase(chart.bars.begin() + bar);
    if (namesBar(chart, bar)) {
        ChartBar& next = barAt(chart, bar);
        if (!next.section)
            next.section = removed.section;
        next.repeatStart = next.repeatStart || removed.repeatStart;
        if (!next.drums)
            next.drums = removed.drums;
    }
    // A last bar has nobody to hand its section over to: the label, the repeat start and
    // the settings go with it, as a one-bar section's would.
    if (removed.repeatEnd && bar > 0)
        barAt(chart, bar - 1).repeatEnd = removed.repeatEnd;
    removed.section.reset();
    removed.repeatStart = false;
    removed.repeatEnd.reset();
    removed.drums.reset();
    return removed;
}

// The bar is placed in front of the one numbered to before the move.
void moveBar(ChordChart& chart, std::int64_t from, std::int64_t to)
{
    if (!canMoveBar(chart, from) || to == from || !namesBar(chart, to))
        return;
    // Going in front of the very next bar changes nothing, unless that bar opens a section, which
    // the moved bar then joins.
    if (to == from + 1 && !barAt(chart, to).section)
        return;
    ChartBar moved = removeBar(chart, from);
    // Removal shifts later bars down by one: moving bar 2 in front of bar 5 inserts at 4.
    const std::int64_t at = from < to ? to - 1 : to;
    // Landing in front of a section's opener makes the moved bar the new opener, so it takes over
    // the opener's marks.
    if (namesBar(chart, at) && barAt(chart, at).section) {
        ChartBar& opener = barAt(chart, at);
        moved.section = std::exchange(opener.section, std::nullopt);
        moved.repeatStart = std::exchange(opener.repeatStart, false);
        moved.drums = std::exchange(opener.drums, std::nullopt);
    }
    chart.bars.insert(chart.bars.begin() + at, std::move(moved));
}

} // namespace qv::chartedit
