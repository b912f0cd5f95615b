/*
 * Checks two lookups on parsed charts: the chord that comes next from a played place, and the
 * session position for a bar and beat. Both take the play order as a list of bar indices, so a bar
 * can occur twice or not at all.
 */
#include "BackingScreen/ChartReading.h"

#include "QuorvalenBacking/Chart/ChartText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace qv {
namespace {

ChordChart readChart(std::string_view text)
{
    return std::get<ChordChart>(parseChartText(text, "Song", Meter::fourFour));
}

TEST(ChartReadingTest, NextChordLooksThroughTheRestOfTheBarThenThePlayedBarsRoundToItself)
{
    struct Case {
        const char* text;
        std::vector<std::int64_t> order;
        std::int64_t played, bar, beat;
        std::optional<std::string> next;
    };
    // A repeat of the sounding chord is skipped, so C followed by C gives nothing. An empty order
    // or a bar outside the chart gives nothing either.
    const std::vector<Case> cases{
        {"| C | G |", {0, 1}, 0, 0, 0, "G"},
        {"| C | G |", {0, 1}, 1, 1, 0, "C"},
        {"| C | C |", {0, 1}, 0, 0, 0, std::nullopt},
        {"| C F | G |", {0, 1}, 0, 0, 0, "F"},
        {"| C F | G |", {0, 1}, 0, 0, 2, "G"},
        // A one-bar loop: after its last chord comes its first.
        {"| C G |", {0}, 0, 0, 3, "C"},
        // With nothing sounding, the first chord found whatever it is.
        {"| C N.C. |", {0}, 0, 0, 3, "C"},
        {"| C | G |", {}, 0, 0, 0, std::nullopt},
        {"| C | G |", {0, 1}, 0, 5, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChartReading::nextChord(readChart(c.text), c.order, c.played, c.bar, c.beat), c.next)
            << c.text << " played " << c.played << " bar " << c.bar << " beat " << c.beat;
    }
}

TEST(ChartReadingTest, BarPositionKeepsBarAndBeatInTheChartAndFindsTheFirstPlayedIndex)
{
    const ChordChart song = readChart("| C | F | G |");
    const std::vector<std::int64_t> order{0, 2, 0, 2};
    struct Case {
        std::int64_t bar, beat;
        SessionPosition place;
    };
    // Bar 9 is held to 2 and beat 7 to 3. Bar 2 is first played at index 1; bar 1 is not in the
    // order, so its index falls back to 0.
    const std::vector<Case> cases{
        {-3, 0, {0, 0, 0, 4}},
        {9, 1, {1, 2, 1, 4}},
        {2, 7, {1, 2, 3, 4}},
        {1, 2, {0, 1, 2, 4}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChartReading::barPosition(song, order, c.bar, c.beat), c.place) << c.bar << ":" << c.beat;
    }
}

} // namespace
} // namespace qv
