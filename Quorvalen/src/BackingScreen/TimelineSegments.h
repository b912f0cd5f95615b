#pragma once

#include "QuorvalenBacking/Chart/ChordChart.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qv {

struct BackingRender;

// One played bar of the section timeline, placed as a fraction of the whole song.
struct TimelineSegment {
    std::int64_t played = 0;
    double start = 0;
    double width = 0;
    // The section in force: that of the last bar, at or before this one, entering a section.
    std::optional<std::string> label{};
    // The bar enters a section that has a name.
    bool opens = false;

    bool operator==(const TimelineSegment&) const = default;
};

namespace TimelineLayout {

// Whether the render times the chart: made for it, one start per played bar, a loop.
bool rendersChart(const BackingRender* render, const ChordChart& chart, std::size_t playedBars);
// The played bars of the chart, as long as the render plays them when it times the chart,
// else weighted by their pulses (at least 1 … a bar of 0 or 1 pulse weighs 1). [any thread]
std::vector<TimelineSegment> segments(const ChordChart& chart, const BackingRender* render);
// The playhead's left edge on a strip `width` wide, `seconds` into the loop: none when the
// render does not time the chart or nothing is heard.
std::optional<double> playheadX(const BackingRender* render, const ChordChart& chart, std::size_t playedBars,
                                std::optional<double> seconds, double width);
// Bar numbers are written on every bar, every 2nd, 4th or 8th as the narrowest bar allows.
int labelStep(const std::vector<TimelineSegment>& segments, double width);
// The played bar under a point `x` of a strip `width` wide; 0 when none.
std::int64_t barAt(const std::vector<TimelineSegment>& segments, double x, double width);

} // namespace TimelineLayout

} // namespace qv
