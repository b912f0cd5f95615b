#include "QuorvalenBacking/Chart/ChartText.h"
#include "QuorvalenBacking/Session/SessionPosition.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(SessionPositionTest, FindsPlayedBarChartBarAndBeat)
{
    // Two bars of 4/4 then one of 3/4, played as written, two seconds a 4/4 bar.
    const auto chart = std::get<ChordChart>(parseChartText("| C | F | 3/4 G |", "position", Meter::fourFour));
    BackingRender render;
    render.barStarts = {-2, 0, 2, 4};
    render.barSources = {0, 0, 1, 2};
    render.loopSeconds = 5.5;
    // The count-in bar is played index 0 here: it has a source like any other arranged bar.
    const struct {
        double seconds;
        std::optional<SessionPosition> expected;
    } cases[] = {
        {-3, std::nullopt},
        {0, SessionPosition{1, 0, 0, 4}},
        {1.49, SessionPosition{1, 0, 2, 4}},
        {3.99, SessionPosition{2, 1, 3, 4}},
        {4.0, SessionPosition{3, 2, 0, 3}},
        {5.0, SessionPosition{3, 2, 2, 3}},
        {9.0, SessionPosition{3, 2, 2, 3}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SessionPosition::at(render, chart, c.seconds), c.expected) << c.seconds;

    render.barSources = {0, 0};
    EXPECT_EQ(SessionPosition::at(render, chart, 4.5), std::nullopt) << "a bar without a source";
}

} // namespace
} // namespace qv
