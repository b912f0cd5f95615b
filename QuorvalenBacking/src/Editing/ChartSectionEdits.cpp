/*
 * Edits a chart by section blocks, the runs of bars that sectionBlocks derives from the labels on
 * the bars. Blocks aren't stored, so their indexes and bounds hold only until bars or labels
 * change, and the edits look them up again or correct them by hand. Drum settings sit on a block's
 * first bar, next to its label. Renaming and deleting keep an explicit form in step, and moving
 * single bars goes through the bar edits. An unknown block leaves the chart as it is.
 */
#include "QuorvalenBacking/Editing/ChartSectionEdits.h"

#include "QuorvalenBacking/Editing/ChartBarEdits.h"

#include <algorithm>

namespace qv::chartedit {

namespace {

std::optional<SectionBlock> findBlock(const ChordChart& chart, std::int64_t block)
{
    const auto blocks = sectionBlocks(chart);
    if (block < 0 || block >= static_cast<std::int64_t>(blocks.size()))
        return std::nullopt;
    return blocks[static_cast<std::size_t>(block)];
}

ChartBar& sectionBar(ChordChart& chart, std::int64_t index)
{
    return chart.bars[static_cast<std::size_t>(index)];
}

auto barIterator(ChordChart& chart, std::int64_t index)
{
    return chart.bars.begin() + index;
}

// Names an unlabelled opening run so that its bars stay a block of their own.
void nameOpeningRun(ChordChart& chart)
{
    if (!chart.bars.empty() && !chart.bars.front().section)
        chart.bars.front().section = uniqueSectionName(chart, "A");
}

// The block's first bar with an ending, or its end.
std::int64_t endingsStart(const ChordChart& chart, const SectionBlock& block)
{
    for (auto index = block.first; index < block.end; ++index)
        if (chart.bars[static_cast<std::size_t>(index)].ending)
            return index;
    return block.end;
}

bool namesAny(const std::vector<std::string>& names, std::string_view name)
{
    return std::ranges::any_of(names,
                               [name](const std::string& entry) { return sameSectionName(entry, name); });
}

} // namespace

// Names come in order of first appearance, each in the spelling of its first bar.
std::vector<std::string> sectionNames(const ChordChart& chart)
{
    std::vector<std::string> names;
    for (const auto& bar : chart.bars)
        if (bar.section && !namesAny(names, *bar.section))
            names.push_back(*bar.section);
    return names;
}

// Adds the first free number from 2 up: with "Verse" and "Verse 2" taken, "Verse" becomes "Verse
// 3". The block given as excluding doesn't count as taken, so a section can be renamed to its own
// name.
std::string uniqueSectionName(const ChordChart& chart, const std::string& name,
                              std::optional<std::int64_t> excluding)
{
    std::vector<std::string> taken;
    for (const auto& block : sectionBlocks(chart))
        if (block.label && block.index != excluding)
            taken.push_back(*block.label);
    const auto free = [&](const std::string& candidate) { return !namesAny(taken, candidate); };
    if (free(name))
        return name;
    for (std::int64_t number = 2;; ++number) {
        std::string candidate = name + " " + std::to_string(number);
        if (free(candidate))
            return candidate;
    }
}

void renameSection(ChordChart& chart, const std::string& name, std::int64_t block)
{
    const auto found = findBlock(chart, block);
    if (!found)
        return;
    ChartBar& first = sectionBar(chart, found->first);
    // An empty name removes the label, which merges the bars into the block before. Its drum
    // settings go too, as they would otherwise sit in the middle of that block; the chart's
    // opening block keeps them.
    if (name.empty()) {
        first.section.reset();
        if (found->first != 0)
            first.drums.reset();
        pruneForm(chart);
        return;
    }
    const std::string unique = uniqueSectionName(chart, name, block);
    first.section = unique;
    // Entries are matched against the label the block had before the change, so the form goes on
    // playing the renamed section.
    if (found->label && chart.form)
        for (std::string& entry : *chart.form)
            if (sameSectionName(entry, *found->label))
                entry = unique;
}

void deleteSection(ChordChart& chart, std::int64_t block)
{
    const auto found = findBlock(chart, block);
    // The last remaining block can't be deleted, which keeps the chart from running out of bars.
    if (!found || sectionBlocks(chart).size() <= 1)
        return;
    chart.bars.erase(barIterator(chart, found->first), barIterator(chart, found->end));
    pruneForm(chart);
}

void duplicateSection(ChordChart& chart, std::int64_t block)
{
    const auto found = findBlock(chart, block);
    if (!found)
        return;
    // The bars are copied out first, since a vector can't insert a range of its own elements.
    std::vector<ChartBar> copy(barIterator(chart, found->first), barIterator(chart, found->end));
    copy.front().section = uniqueSectionName(chart, sectionBaseName(found->label.value_or("Intro")));
    chart.bars.insert(barIterator(chart, found->end), copy.begin(), copy.end());
}

void addBarToSection(ChordChart& chart, std::int64_t block)
{
    const auto found = findBlock(chart, block);
    if (!found)
        return;
    // The new bar goes ahead of the endings but never ahead of the first bar, which holds the
    // label. In a block of bars 4 to 7 with an ending on 7 it goes in at 7; with an ending on 4,
    // at 5.
    const auto at = std::max(endingsStart(chart, *found), found->first + 1);
    chart.bars.insert(barIterator(chart, at), blankBar());
}

// The block goes in front of the block numbered before; toEnd, or a number outside the chart,
// sends it to the end.
void moveSection(ChordChart& chart, std::int64_t block, std::int64_t before, bool toEnd)
{
    if (!toEnd && before == block)
        return;
    if (!findBlock(chart, block))
        return;
    // Unlabelled bars form a block only at the chart's start. If the opening run moves, or
    // something lands in front of it, it needs a name or its bars would merge into whatever
    // precedes them.
    if (!chart.bars.empty() && !chart.bars.front().section && (block == 0 || (!toEnd && before == 0)))
        nameOpeningRun(chart);
    const auto blocks = sectionBlocks(chart);
    const auto& moved = blocks[static_cast<std::size_t>(block)];
    std::vector<ChartBar> cut(barIterator(chart, moved.first), barIterator(chart, moved.end));
    chart.bars.erase(barIterator(chart, moved.first), barIterator(chart, moved.end));
    auto at = static_cast<std::int64_t>(chart.bars.size());
    if (!toEnd && before >= 0 && before < static_cast<std::int64_t>(blocks.size())) {
        // This start was taken before the cut, so a block removed from in front of it shifts it
        // down by its length. Moving bars 0 to 3 in front of a block starting at 8 inserts at 4.
        at = blocks[static_cast<std::size_t>(before)].first;
        if (moved.first < at)
            at -= moved.end - moved.first;
    }
    chart.bars.insert(barIterator(chart, at), cut.begin(), cut.end());
}

void moveBarToSection(ChordChart& chart, std::int64_t bar, std::int64_t block)
{
    if (!canMoveBar(chart, bar))
        return;
    const auto target = findBlock(chart, block);
    // Only the opening block may lack a label, and then the empty label finds it again below.
    if (!target || (!target->label && block != 0))
        return;
    const auto label = target->label;
    // Removing the bar shifts every later block, so the bounds in target no longer hold from here
    // on.
    ChartBar moved = removeBar(chart, bar);
    const auto blocks = sectionBlocks(chart);
    // The target block found again by its own label, byte for byte: another block whose
    // name differs only in its Unicode form is not this one.
    const auto again = std::ranges::find(blocks, label, &SectionBlock::label);
    if (again == blocks.end())
        return;
    const auto at = endingsStart(chart, *again);
    // If the bar before closes the repeat, the new bar takes over the mark; otherwise it would
    // stand after the repeat and be left out of it.
    if (at > again->first) {
        ChartBar& last = sectionBar(chart, at - 1);
        if (last.repeatEnd)
            moved.repeatEnd = std::exchange(last.repeatEnd, std::nullopt);
    }
    chart.bars.insert(barIterator(chart, at), std::move(moved));
}

// Only the sign of by matters: a negative value goes back one bar, other values go forward one.
void moveBarByOne(ChordChart& chart, std::int64_t bar, std::int64_t by)
{
    const auto count = static_cast<std::int64_t>(chart.bars.size());
    if (bar < 0 || bar >= count)
        return;
    if (by < 0)
        return moveBar(chart, bar, bar - 1);
    // One step forward means going in front of the bar after next. If that bar opens a section,
    // moveBar would pull the bar into it, and if there is none, moveBar refuses; both cases go by
    // way of the block holding the next bar.
    if (bar + 2 < count && !sectionBar(chart, bar + 2).section)
        return moveBar(chart, bar, bar + 2);
    const auto blocks = sectionBlocks(chart);
    const auto holding = std::ranges::find_if(blocks, [next = bar + 1](const SectionBlock& block) {
        return block.first <= next && next < block.end;
    });
    if (holding != blocks.end())
        moveBarToSection(chart, bar, holding->index);
}

// An empty form counts as none. The opening run is named first, so that its entry has a label to
// refer to.
void makeFormExplicit(ChordChart& chart)
{
    if (chart.form && !chart.form->empty())
        return;
    nameOpeningRun(chart);
    std::vector<std::string> form;
    for (const auto& block : sectionBlocks(chart))
        form.push_back(block.label.value_or(std::string{}));
    chart.form = std::move(form);
}

void pruneForm(ChordChart& chart)
{
    if (!chart.form)
        return;
    const auto names = sectionNames(chart);
    std::erase_if(*chart.form, [&](const std::string& entry) { return !namesAny(names, entry); });
    // With no entry left, the form is made absent again, not kept as an empty list.
    if (chart.form->empty())
        chart.form.reset();
}

SectionRepeat sectionRepeat(const ChordChart& chart, std::int64_t block)
{
    const auto found = findBlock(chart, block);
    return found ? qv::sectionRepeat(chart, *found) : SectionRepeat{};
}

// Clears the block's old marks before it writes the new ones, so the result doesn't depend on the
// previous choice. A custom repeat can be read but not set, and leaves the chart alone.
void setSectionRepeat(ChordChart& chart, const SectionRepeat& repeat, std::int64_t block)
{
    if (std::holds_alternative<SectionRepeat::Custom>(repeat.choice))
        return;
    auto found = findBlock(chart, block);
    if (!found)
        return;
    // The second-ending bar that the endings choice adds is taken out first; otherwise choosing
    // endings again would lengthen the section each time. The copied end is lowered to match.
    if (std::holds_alternative<SectionRepeat::WithEndings>(sectionRepeat(chart, block).choice)) {
        chart.bars.erase(barIterator(chart, found->end - 1));
        --found->end;
    }
    for (auto index = found->first; index < found->end; ++index) {
        ChartBar& bar = sectionBar(chart, index);
        bar.repeatStart = false;
        bar.repeatEnd.reset();
        bar.ending.reset();
    }
    if (std::holds_alternative<SectionRepeat::None>(repeat.choice))
        return;
    sectionBar(chart, found->first).repeatStart = true;
    ChartBar& last = sectionBar(chart, found->end - 1);
    if (const auto* times = std::get_if<SectionRepeat::Times>(&repeat.choice)) {
        last.repeatEnd = times->count;
        return;
    }
    // A block of bars 0 to 3 gets ending 1 and a repeat of 2 on bar 3, then a new bar 4 with
    // ending 2 and the same chords.
    last.ending = 1;
    last.repeatEnd = 2;
    ChartBar second = blankBar();
    second.chords = last.chords;
    second.ending = 2;
    // The insertion may move the bars in memory, so last must not be used after it.
    chart.bars.insert(barIterator(chart, found->end), std::move(second));
}

SectionDrums sectionDrums(const ChordChart& chart, std::int64_t block)
{
    const auto found = findBlock(chart, block);
    if (!found)
        return {};
    return chart.bars[static_cast<std::size_t>(found->first)].drums.value_or(SectionDrums{});
}

void setSectionDrums(ChordChart& chart, const SectionDrums& drums, std::int64_t block)
{
    const auto found = findBlock(chart, block);
    if (!found)
        return;
    // Default settings are stored as none, and sectionDrums reads none back as the default.
    sectionBar(chart, found->first).drums = drums.isDefault() ? std::nullopt : std::optional(drums);
}

} // namespace qv::chartedit
