#pragma once

#include "QuorvalenBacking/Chart/ChordChart.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

/// A run of bars that opens at bar 0 or at a bar carrying a section name.
struct SectionBlock {
    std::int64_t index = 0;
    /// The name of its first bar; none for an opening run without a name.
    std::optional<std::string> label{};
    /// Bar indices [first, end).
    std::int64_t first = 0;
    std::int64_t end = 0;
    bool operator==(const SectionBlock&) const = default;
};

/// One passage of a song in playing order: a form entry, or a section block of a chart
/// without form.
struct BackingPassage {
    std::int64_t id = 0;
    std::optional<std::string> label{};
    /// None when a form entry names no section of the chart.
    std::optional<SectionBlock> block{};
    /// How many times the passage plays in a row, from its repeat marks.
    std::int64_t times = 1;
    bool operator==(const BackingPassage&) const = default;

    /// The passages of the chart: one per form entry when it has a form, else one per block.
    static std::vector<BackingPassage> makePassages(const ChordChart& chart);
};

std::vector<SectionBlock> sectionBlocks(const ChordChart& chart);
/// How many times a block plays: the passes of its repeat marks read as one choice, so that
/// what the repeat menu calls custom marks play once.
std::int64_t sectionRepeatCount(const ChordChart& chart, const SectionBlock& block);
/// "Verse 2" has the base "Verse"; a name that is not one word and a whole number is its own.
std::string sectionBaseName(std::string_view name);
/// The design token a section is drawn in, by the meaning of its base name.
std::string_view sectionColorToken(const std::optional<std::string>& name);

} // namespace qv
