/*
 * Flattens a chart into the cells of the grid, passage by passage, and links each written bar to a
 * position in the played order. make() first finds the playing passage and where each passage
 * starts in that order, then walks the passages' blocks to add one item per bar. A chart with a
 * form is measured by the played length of its entries, one without by the bars its blocks
 * contain.
 */
#include "BackingScreen/ChartGridLayout.h"

#include "QuorvalenBacking/Chart/ChartUnfolding.h"

#include <algorithm>

namespace qv {
namespace {

// A form that is present but empty counts as no form.
bool hasForm(const ChordChart& chart)
{
    return chart.form && !chart.form->empty();
}

// The played bars of one form entry alone.
std::int64_t playedLength(const ChordChart& chart, const std::string& label)
{
    // Unfolds a copy of the chart whose form is this one label, so the length is counted in played
    // bars, not written ones. Each call copies and unfolds the chart.
    ChordChart single = chart;
    single.form = std::vector<std::string>{label};
    return static_cast<std::int64_t>(unfold(single).bars.size());
}

bool contains(const SectionBlock& block, std::int64_t bar)
{
    // The end is exclusive: a block from 4 to 8 holds bars 4 to 7.
    return bar >= block.first && bar < block.end;
}

std::optional<std::int64_t> playingPassageOf(const ChordChart& chart,
                                             const std::vector<BackingPassage>& passages,
                                             std::optional<std::int64_t> playingBar,
                                             std::optional<std::int64_t> playingPlayed)
{
    if (!playingBar)
        return std::nullopt;
    // A form may name one label twice, and then the written bar fits both entries, so the played
    // position decides. With lengths 8, 8 and 4, position 17 is not below 16 but is below 20,
    // which gives the third passage. A position past the total gives none.
    if (hasForm(chart) && playingPlayed) {
        std::int64_t count = 0;
        for (const auto& passage : passages) {
            if (!passage.label)
                continue;
            count += playedLength(chart, *passage.label);
            if (*playingPlayed < count)
                return passage.id;
        }
        return std::nullopt;
    }
    for (const auto& passage : passages)
        if (passage.block && contains(*passage.block, *playingBar))
            return passage.id;
    return std::nullopt;
}

std::map<std::int64_t, std::int64_t> passageStarts(const ChordChart& chart,
                                                   const std::vector<BackingPassage>& passages,
                                                   const std::vector<std::int64_t>& order)
{
    std::map<std::int64_t, std::int64_t> starts;
    if (hasForm(chart)) {
        // Each start is the sum of the lengths before it: lengths 8, 8 and 4 start at 0, 8 and 16.
        // A passage without a label adds nothing.
        std::int64_t count = 0;
        for (const auto& passage : passages) {
            starts[passage.id] = count;
            if (passage.label)
                count += playedLength(chart, *passage.label);
        }
        return starts;
    }
    for (const auto& passage : passages) {
        if (!passage.block)
            continue;
        // Without a form, a passage starts where the order first enters its block. If none of its
        // bars is played, it gets no entry.
        const auto found = std::find_if(order.begin(), order.end(),
                                        [&](std::int64_t bar) { return contains(*passage.block, bar); });
        if (found != order.end())
            starts[passage.id] = found - order.begin();
    }
    return starts;
}

} // namespace

ChartGridLayout ChartGridLayout::make(const ChordChart& chart, const std::vector<std::int64_t>& order,
                                      std::optional<std::int64_t> playingBar,
                                      std::optional<std::int64_t> playingPlayed)
{
    ChartGridLayout layout;
    layout.passages = BackingPassage::makePassages(chart);
    layout.playingPassage = playingPassageOf(chart, layout.passages, playingBar, playingPlayed);
    const auto starts = passageStarts(chart, layout.passages, order);
    for (const auto& passage : layout.passages) {
        if (!passage.block || passage.block->first >= passage.block->end)
            continue;
        const auto start = starts.find(passage.id);
        for (auto bar = passage.block->first; bar < passage.block->end; ++bar) {
            Item item{passage.id, bar, std::nullopt, passage.block->label, std::nullopt};
            if (bar == passage.block->first)
                item.opens = passage.block->label;
            if (start != starts.end() && start->second < static_cast<std::int64_t>(order.size())) {
                // Searching from the passage's start skips earlier plays of the same bar. In the
                // order 0, 1, 2, 3, 0, 1 with a start of 4, bar 1 gets position 5, not 1. The size
                // test above keeps the search's first position inside the order; a bar not found
                // keeps no position.
                const auto found = std::find(order.begin() + start->second, order.end(), bar);
                if (found != order.end())
                    item.played = found - order.begin();
            }
            layout.items.push_back(std::move(item));
        }
    }
    return layout;
}

// Both limits belong to the wider layout: 1600 gives 16 columns, 1599 gives 8, 760 still gives 8,
// and anything narrower gives 4.
int ChartGridLayout::columns(double width)
{
    if (width >= 1600)
        return 16;
    return width >= 760 ? 8 : 4;
}

} // namespace qv
