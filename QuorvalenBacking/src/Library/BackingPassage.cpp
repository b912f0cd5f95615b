/*
 * Splits a chart's bars into labelled sections and lays them out in playing order. `makePassages`
 * first gets the blocks from `sectionBlocks`, then follows the chart's form if it has one, or else
 * the blocks as they stand. The naming helpers reduce a numbered section name to its base, by
 * which `sectionColorToken` picks a colour.
 */
#include "QuorvalenBacking/Library/BackingPassage.h"

#include "QuorvalenBacking/Library/SectionRepeat.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <ranges>
#include <string_view>
#include <vector>

namespace qv {

std::vector<SectionBlock> sectionBlocks(const ChordChart& chart)
{
    std::vector<SectionBlock> blocks;
    const auto count = static_cast<std::int64_t>(chart.bars.size());
    for (std::int64_t bar = 0; bar < count; ++bar) {
        const auto& section = chart.bars[static_cast<std::size_t>(bar)].section;
        // Bar 0 opens a block even without a label. A block's end is exclusive and starts as the
        // bar count, until the next block cuts it short: labels at bars 0 and 8 of 12 give 0 to 8
        // and 8 to 12.
        if (bar == 0 || section) {
            if (!blocks.empty())
                blocks.back().end = bar;
            blocks.push_back({static_cast<std::int64_t>(blocks.size()), section, bar, count});
        }
    }
    return blocks;
}

std::int64_t sectionRepeatCount(const ChordChart& chart, const SectionBlock& block)
{
    return sectionRepeat(chart, block).passes();
}

std::vector<BackingPassage> BackingPassage::makePassages(const ChordChart& chart)
{
    const auto blocks = sectionBlocks(chart);
    std::vector<BackingPassage> passages;
    if (chart.form && !chart.form->empty()) {
        for (std::size_t i = 0; i < chart.form->size(); ++i) {
            const std::string& name = (*chart.form)[i];
            // The first block with a matching name wins, and a name repeated in the form uses it
            // again. A name without a block still gets a passage, played once, so the form keeps
            // its length.
            const auto found = std::ranges::find_if(
                blocks, [&](const SectionBlock& b) { return b.label && sameSectionName(*b.label, name); });
            BackingPassage passage{static_cast<std::int64_t>(i), name, std::nullopt, 1};
            if (found != blocks.end()) {
                passage.block = *found;
                passage.times = sectionRepeatCount(chart, *found);
            }
            passages.push_back(std::move(passage));
        }
        return passages;
    }
    for (const auto& block : blocks)
        passages.push_back({block.index, block.label, block, sectionRepeatCount(chart, block)});
    return passages;
}

namespace {

/// A whole decimal number within 64 bits, with an optional sign.
bool isWholeNumber(std::string_view text)
{
    const std::string_view digits = text.starts_with('+') || text.starts_with('-') ? text.substr(1) : text;
    if (digits.empty() || !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    // `from_chars` takes a minus sign but no plus. The digit test above has already refused "+-5",
    // which would otherwise pass once the plus is gone.
    if (text.starts_with('+'))
        text.remove_prefix(1);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size();
}

} // namespace

// "Verse 2" gives "Verse", also with several spaces between, as empty pieces are skipped. "Guitar
// Solo 2" has three pieces and stays whole.
std::string sectionBaseName(std::string_view name)
{
    std::vector<std::string_view> pieces;
    for (std::size_t start = 0; start <= name.size();) {
        const std::size_t end = std::min(name.find(' ', start), name.size());
        if (end > start)
            pieces.push_back(name.substr(start, end - start));
        start = end + 1;
    }
    if (pieces.size() == 2 && isWholeNumber(pieces[1]))
        return std::string(pieces[0]);
    return std::string(name);
}

// The match is exact and case-sensitive. The views point to string literals, so they stay valid
// after the call.
std::string_view sectionColorToken(const std::optional<std::string>& name)
{
    if (!name)
        return "text.tertiary";
    const std::string base = sectionBaseName(*name);
    if (base == "Intro" || base == "Outro")
        return "text.secondary";
    if (base == "Verse" || base == "A")
        return "music.muted";
    if (base == "Chorus" || base == "B")
        return "music";
    if (base == "Solo" || base == "C")
        return "warning";
    if (base == "Bridge" || base == "D")
        return "brass";
    return "text.tertiary";
}

} // namespace qv
