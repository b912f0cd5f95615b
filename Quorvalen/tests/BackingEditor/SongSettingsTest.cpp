/*
 * Checks that a transposition step wraps within 0 to 11 and that the meter choices begin with 4/4.
 */
#include "BackingEditor/SongSettingsModel.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

namespace settings = songsettings;

TEST(SongSettingsTest, TranspositionStepsWrapAround)
{
    // One up from 11 gives 0, one down from 0 gives 11.
    const std::tuple<std::int64_t, int, std::int64_t> cases[] = {
        {11, 1, 0}, {0, -1, 11}, {5, 1, 6}, {5, -1, 4}};
    for (const auto& [from, step, to] : cases)
        EXPECT_EQ(settings::steppedTransposition(from, step), to);
    EXPECT_EQ(settings::meterChoices().front(), Meter::fourFour);
}

} // namespace
} // namespace qv
