#include "Metronome/TapTempo.h"

#include <gtest/gtest.h>

#include <vector>

namespace qv {
namespace {

// The tempo after tapping at the given instants (seconds).
std::optional<double> tapped(const std::vector<double>& seconds)
{
    TapTempo taps;
    std::optional<double> tempo;
    for (const double second : seconds)
        tempo = taps.tap(TapTempo::TimePoint(std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(second))));
    return tempo;
}

TEST(TapTempoTest, TempoFromTheRecentIntervals)
{
    struct Case {
        std::vector<double> taps;
        std::optional<double> tempo;
    };
    const std::vector<Case> cases{
        {{0.0}, std::nullopt},
        {{0.0, 0.5}, 120.0},
        // Exactly 1.5 s still belongs to the series.
        {{0.0, 1.5}, 40.0},
        // A longer pause starts a new series, whose first tap gives nothing.
        {{0.0, 0.5, 2.1}, std::nullopt},
        {{0.0, 0.5, 2.1, 2.6}, 120.0},
        // The 1.0 s interval is more than 35 % off the median 0.5 s and is dropped.
        {{0.0, 0.5, 1.0, 2.0}, 120.0},
        // Unclamped here: the engine clamps to 300.
        {{0.0, 0.1}, 600.0},
        // Six taps: the oldest interval (1.2 s) falls out and four of 0.6 s remain.
        {{0.0, 1.2, 1.8, 2.4, 3.0, 3.6}, 100.0},
        // Within the 35 % band every interval counts in the mean.
        {{0.0, 0.5, 1.1, 1.6}, 60.0 / (1.6 / 3)},
    };
    for (const Case& each : cases) {
        const auto tempo = tapped(each.taps);
        ASSERT_EQ(tempo.has_value(), each.tempo.has_value()) << each.taps.size();
        if (tempo) {
            EXPECT_NEAR(*tempo, *each.tempo, 1e-9);
        }
    }
}

} // namespace
} // namespace qv
