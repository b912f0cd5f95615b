#pragma once

#include "QuorvalenBacking/Chart/ChordChart.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace qv {

/// Chart text that reads as bars but whose chart breaks a rule.
struct ChartTextError {
    ChartValidationError invalid;
    bool operator==(const ChartTextError&) const = default;
};

using ParsedChart = std::variant<ChordChart, ChartTextError>;

/// Reads the chart text format: whitespace-separated bar lines ("|", "|:", ":|3"), section
/// headers ("[Verse:half,crash]"), endings ("1."), meter changes ("3/4"), marks ("Segno",
/// "Break", "Crash"), jumps ("D.S.al.Fine") and slots (chord symbols, "." and "%"). Only the
/// bars come from the text; the chart gets `title` and `meter` and no other header value.
/// Section levels beyond the section mixer's reach are brought within it, and the items
/// changed ("drums.vol") go to `adjusted` so that the user can be told. Fails only when the
/// chart it reads is invalid. [any thread]
ParsedChart parseChartText(std::string_view text, std::string title, Meter meter,
                           std::vector<std::string>* adjusted = nullptr);

/// The canonical text of the chart's bars, which `parseChartText` reads back to the same
/// bars. Expects a valid chart. [any thread]
std::string chartText(const ChordChart& chart);

} // namespace qv
