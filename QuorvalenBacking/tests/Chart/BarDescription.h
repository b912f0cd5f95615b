#pragma once

#include "QuorvalenBacking/Chart/ChartBar.h"
#include "QuorvalenBacking/Chart/ChartText.h"

#include <string>
#include <vector>

namespace qv::test {

/// A short text of the bars for table tests: each bar's chords as symbol@beat, then its
/// marks ("[A]", "|:", ":|3", "1.", "3/4", "segno", "hit=stop", "crash", "jump=daCapo",
/// "drums"), bars joined by " / ", an empty bar as "-".
inline std::string describe(const std::vector<ChartBar>& bars)
{
    std::string text;
    for (const ChartBar& bar : bars) {
        std::vector<std::string> items;
        if (bar.section) {
            items.push_back("[" + *bar.section + "]");
        }
        if (bar.repeatStart) {
            items.emplace_back("|:");
        }
        if (bar.ending) {
            items.push_back(std::to_string(*bar.ending) + ".");
        }
        if (bar.meter) {
            items.push_back(bar.meter->description());
        }
        for (const ChartChord& chord : bar.chords) {
            items.push_back(chord.symbol + "@" + std::to_string(chord.beat));
        }
        const auto mark = [&items](bool on, const char* word) {
            if (on) {
                items.emplace_back(word);
            }
        };
        mark(bar.segno, "segno");
        mark(bar.coda, "coda");
        mark(bar.toCoda, "toCoda");
        mark(bar.fine, "fine");
        if (bar.hit) {
            items.push_back("hit=" + std::string(rawValue(*bar.hit)));
        }
        mark(bar.crashMark.has_value(), "crash");
        if (bar.jump) {
            items.push_back("jump=" + std::string(rawValue(*bar.jump)));
        }
        mark(bar.drums.has_value(), "drums");
        if (bar.repeatEnd) {
            items.push_back(":|" + std::to_string(*bar.repeatEnd));
        }
        std::string joined;
        for (const std::string& item : items) {
            joined += (joined.empty() ? "" : " ") + item;
        }
        text += (text.empty() ? "" : " / ") + (joined.empty() ? std::string("-") : joined);
    }
    return text;
}

/// The bars of a chart text in 4/4, or the error's kind as "error N" when it fails.
inline std::string describeText(std::string_view chartText, Meter meter = Meter::fourFour)
{
    const ParsedChart parsed = parseChartText(chartText, "", meter);
    if (const auto* error = std::get_if<ChartTextError>(&parsed)) {
        return "error " + std::to_string(static_cast<int>(error->invalid.kind)) + " bar "
               + std::to_string(error->invalid.bar);
    }
    return describe(std::get<ChordChart>(parsed).bars);
}

/// A chart of these bars, with an empty title and nothing else set.
inline ChordChart chartOf(std::vector<ChartBar> bars, Meter meter = Meter::fourFour)
{
    ChordChart chart;
    chart.meter = meter;
    chart.bars = std::move(bars);
    return chart;
}

inline ChordChart parsedChart(std::string_view chartText, Meter meter = Meter::fourFour)
{
    return std::get<ChordChart>(parseChartText(chartText, "", meter));
}

} // namespace qv::test
