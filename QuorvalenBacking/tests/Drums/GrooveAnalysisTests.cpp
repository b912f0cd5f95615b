/*
 * Tests how GrooveAnalysis reads feel, fills and bar statistics out of a performance. Two helpers
 * build loops from bare numbers, one varying where hats fall in the beat and the other how many
 * snares and kicks a bar has. Each case sits on or next to a limit of the analysis, so moving a
 * threshold shows up here. The last test covers a hit that belongs to one bar by its tick and to
 * the next by its feel.
 */
#include "QuorvalenBacking/Drums/GrooveAnalysis.h"

#include "Drums/DrumFixtures.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::drumLoop;
using V = DrumVoice;

/// One bar of closed hats at these offsets inside each beat.
DrumPerformance hatsAt(std::initializer_list<std::int64_t> offsets, std::int64_t division = 480)
{
    std::vector<DrumPerformance::Note> notes;
    for (std::int64_t beat = 0; beat < 4; ++beat) {
        for (const std::int64_t offset : offsets) {
            // Offsets are in ticks of the given division, not of 480: 320 in a beat of 520 is a
            // different swing from 320 in 480.
            notes.push_back({beat * division + offset, 42, V::hatClosed, 80});
        }
    }
    return DrumPerformance::fromNotes(division, Meter::fourFour, 1, notes, {});
}

/// Bars holding these numbers of snare and kick hits.
DrumPerformance barsOf(std::initializer_list<std::pair<int, int>> snaresAndKicks)
{
    std::vector<DrumPerformance::Note> notes;
    std::int64_t bar = 0;
    for (const auto& [snares, kicks] : snaresAndKicks) {
        // Hits go on successive sixteenths from the bar line, so a count must stay at 16 or below
        // to remain in its own bar.
        for (int i = 0; i < snares; ++i) {
            notes.push_back({bar * 1920 + i * 120, 38, V::snare, 80});
        }
        for (int i = 0; i < kicks; ++i) {
            notes.push_back({bar * 1920 + i * 120, 36, V::kick, 80});
        }
        ++bar;
    }
    return DrumPerformance::fromNotes(480, Meter::fourFour, bar, notes, {});
}

TEST(GrooveAnalysisTest, MeasuresSwingFromTheTimeKeeper)
{
    struct Case {
        const char* name;
        DrumPerformance performance;
        std::optional<std::int64_t> median;
        std::int64_t slotsPerBeat;
    };
    // The swing ratio is the off-beat's distance from its beat over what is left of the beat. 320
    // of 480 gives 320 / 160 = 2 and triplets; 320 of 520 gives 320 / 200 = 1.6, which is not
    // enough, as the ratio must exceed 1.6.
    const Case cases[] = {
        {"straight eighths", hatsAt({0, 240}), 240, 4},
        {"triplet swing", hatsAt({0, 320}), 320, 3},
        {"sixteenths: the last ones are cut", hatsAt({0, 120, 240, 360}), 240, 4},
        {"ratio exactly 1.6 stays on sixteenths", hatsAt({0, 320}, 520), 320, 4},
        {"no off-beats", hatsAt({0}), std::nullopt, 4},
        {"ride on the beats, snare on the swung and: falls back to all voices",
         drumLoop(1, {{0, V::ride}, {480, V::ride}, {960, V::ride}, {1440, V::ride}, {800, V::snare}}), 320,
         3},
    };
    for (const auto& [name, performance, median, slotsPerBeat] : cases) {
        const GrooveAnalysis analysis = GrooveAnalysis::analyze(performance);
        EXPECT_EQ(analysis.offbeatMedian, median) << name;
        EXPECT_EQ(analysis.swingRatio.has_value(), median.has_value()) << name;
        EXPECT_EQ(analysis.slotsPerBeat, slotsPerBeat) << name;
        // Slots describe one bar, not the loop: 16 for sixteenths, 12 for triplets.
        EXPECT_EQ(analysis.slots.size(), static_cast<std::size_t>(4 * slotsPerBeat)) << name;
    }
    EXPECT_DOUBLE_EQ(*GrooveAnalysis::analyze(hatsAt({0, 320})).swingRatio, 2.0);
}

TEST(GrooveAnalysisTest, FindsFillBars)
{
    struct Case {
        const char* name;
        DrumPerformance performance;
        std::vector<std::int64_t> fills;
    };
    // In the 9 and 10 snare cases the kicks keep all bars equally dense, so only the snare rule
    // can decide: it takes twice the median, 10 against 5. With a snare median of 0, twice the
    // median would flag every bar, so that rule must not apply.
    const Case cases[] = {
        {"a tom makes a fill",
         drumLoop(4, {{0, V::kick}, {1920, V::kick}, {3840, V::kick}, {5760, V::tomHigh}}),
         {3}},
        {"9 snares against a median of 5 is no fill", barsOf({{5, 4}, {5, 4}, {9, 0}}), {}},
        {"10 snares against a median of 5 is", barsOf({{5, 5}, {5, 5}, {10, 0}}), {2}},
        {"no snare anywhere: density decides", barsOf({{0, 2}, {0, 2}, {0, 2}}), {}},
        {"denser than 1.4 times the median", barsOf({{0, 1}, {0, 1}, {0, 2}}), {2}},
    };
    for (const auto& [name, performance, fills] : cases) {
        EXPECT_EQ(GrooveAnalysis::analyze(performance).fillBars, fills) << name;
    }
    // An even count gives the upper middle value, 4 from 2, 2, 4, 6, not the mean 3.
    EXPECT_EQ(GrooveAnalysis::median({2, 6, 4, 2}), 4);
    EXPECT_EQ(GrooveAnalysis::median({}), 0);
    const std::int64_t offsets[] = {240, 250, 270, 300};
    // Half of 480 is 240: 240 and 250 count as near, 270 does not.
    EXPECT_EQ(GrooveAnalysis::countNear(offsets, 480, 0.5), 2);
}

TEST(GrooveAnalysisTest, EarlyDownbeatCountsInSlotZeroButInTheBarBefore)
{
    const DrumPerformance performance = drumLoop(2, {{0, V::kick}, {1915, V::kick}, {480, V::snare}});
    const GrooveAnalysis analysis = GrooveAnalysis::analyze(performance);
    // The kick at 1915 is 5 ticks before bar 1, so slot 0 holds offsets 0 and -5, mean -2.5. The
    // bar statistics go by 1915 / 1920 = 0 and leave bar 1 empty, with a mean velocity of 0 and no
    // division by zero.
    EXPECT_EQ(analysis.slots[0].hits, 2);
    EXPECT_DOUBLE_EQ(analysis.slots[0].meanOffset, -2.5);
    EXPECT_EQ(analysis.bars[0].hits, 3);
    EXPECT_EQ(analysis.bars[1].hits, 0);
    EXPECT_DOUBLE_EQ(analysis.bars[1].meanVelocity, 0);
    EXPECT_EQ(analysis.bars[0].snareHits, 1);

    const GrooveAnalysis empty = GrooveAnalysis::analyze(drumLoop(2, {}));
    EXPECT_EQ(empty.bars.size(), 2U);
    EXPECT_TRUE(empty.fillBars.empty());
    EXPECT_FALSE(empty.offbeatMedian.has_value());
}

} // namespace
} // namespace qv
