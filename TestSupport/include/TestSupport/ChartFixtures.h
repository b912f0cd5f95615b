#pragma once

#include <QuorvalenBacking/Chart/ChartText.h>

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace qv::test {

// A chart written in the chart text format, in 4/4 unless told.
inline ChordChart chartOf(const std::string& text, const Meter& meter = Meter::fourFour)
{
    const ParsedChart parsed = parseChartText(text, "Tune", meter);
    EXPECT_TRUE(std::holds_alternative<ChordChart>(parsed)) << text;
    return std::holds_alternative<ChordChart>(parsed) ? std::get<ChordChart>(parsed) : ChordChart{};
}

// The bars as the printer writes them, for comparing with a chart written by hand.
inline std::string barsText(const ChordChart& chart)
{
    return chartText(chart);
}

inline std::string barsText(const std::string& text, const Meter& meter = Meter::fourFour)
{
    return chartText(chartOf(text, meter));
}

} // namespace qv::test
