/*
 * Turns a chart into bar segments given as fractions of the song, and maps times and points onto a
 * strip of some width. The functions hold no state; rendersChart decides for both the segments and
 * the playhead whether the render's times apply.
 */
#include "BackingScreen/TimelineSegments.h"

#include "QuorvalenBacking/Chart/ChartUnfolding.h"
#include "QuorvalenBacking/Session/BackingRender.h"

#include <algorithm>

namespace qv::TimelineLayout {

bool rendersChart(const BackingRender* render, const ChordChart& chart, std::size_t playedBars)
{
    return render != nullptr && render->request.chart == chart && render->barStarts.size() == playedBars
           && render->loopSeconds > 0;
}

std::vector<TimelineSegment> segments(const ChordChart& chart, const BackingRender* render)
{
    const auto played = unfold(chart).bars;
    std::vector<TimelineSegment> result;
    if (played.empty())
        return result;
    std::vector<double> starts;
    double total = 0;
    if (rendersChart(render, chart, played.size())) {
        starts = render->barStarts;
        total = render->loopSeconds;
    } else {
        // Without a matching render, bars of 4, 4 and 3 pulses start at 0, 4 and 8 of a total of
        // 11. The minimum weight of 1 keeps the total above zero for the divisions below.
        for (const auto& bar : played) {
            starts.push_back(total);
            total += bar.meter.pulses < 2 ? 1.0 : static_cast<double>(bar.meter.pulses);
        }
    }
    std::optional<std::string> label;
    for (std::size_t index = 0; index < played.size(); ++index) {
        const auto& bar = played[index];
        // Entering a section without a name clears the label, so the earlier name does not run on.
        if (bar.entersSection)
            label = bar.section;
        const double end = index + 1 < starts.size() ? starts[index + 1] : total;
        result.push_back({static_cast<std::int64_t>(index), starts[index] / total,
                          (end - starts[index]) / total, label,
                          bar.entersSection && bar.section.has_value()});
    }
    return result;
}

std::optional<double> playheadX(const BackingRender* render, const ChordChart& chart, std::size_t playedBars,
                                std::optional<double> seconds, double width)
{
    if (!seconds || !rendersChart(render, chart, playedBars))
        return std::nullopt;
    return width * *seconds / render->loopSeconds - 1;
}

// 32 equal bars on a width of 400 are 12.5 wide each, so every 2nd is numbered.
int labelStep(const std::vector<TimelineSegment>& segments, double width)
{
    double narrowest = width;
    for (const auto& segment : segments)
        narrowest = std::min(narrowest, segment.width * width);
    if (narrowest >= 22)
        return 1;
    if (narrowest >= 11)
        return 2;
    return narrowest >= 5 ? 4 : 8;
}

// The fraction stays below 1, and the search from the end finds the last bar that starts at or
// before it.
std::int64_t barAt(const std::vector<TimelineSegment>& segments, double x, double width)
{
    const double fraction = std::clamp(x / std::max(width, 1.0), 0.0, 0.999999);
    for (auto segment = segments.rbegin(); segment != segments.rend(); ++segment)
        if (segment->start <= fraction)
            return segment->played;
    return 0;
}

} // namespace qv::TimelineLayout
