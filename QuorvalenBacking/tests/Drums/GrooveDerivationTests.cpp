/*
 * Tests the rules that turn a 4/4 groove into other meters, feels and bar orders. The direct tests
 * feed short loops with single, well-placed hits to each derivation and compare exact ticks, so a
 * failure shows which beat was moved, copied or dropped. forMeter and forFeel are then checked for
 * choosing the right derivation or handing the take back unchanged. The last test covers barPlan,
 * which picks a take bar for each song bar. At 480 ticks a beat, a 4/4 bar is 1920 ticks.
 */
#include "QuorvalenBacking/Drums/GrooveDerivation.h"

#include "Drums/DrumFixtures.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::drumLoop;
using test::ticksOf;
using V = DrumVoice;
namespace G = GrooveDerivation;

/// The ticks at which a derived loop plays `voice`.
std::vector<std::int64_t> ticksOfVoice(const DrumPerformance& performance, V voice)
{
    // Ticks come out in the order of the hits, and the expected lists are written in rising order,
    // so the derived hits must be sorted too.
    std::vector<std::int64_t> ticks;
    for (const DrumHit& hit : performance.hits) {
        if (hit.voice == voice) {
            ticks.push_back(hit.tick);
        }
    }
    return ticks;
}

TEST(GrooveDerivationTest, MetersMoveCopyAndDropBeats)
{
    struct Case {
        const char* name;
        DrumPerformance derived;
        V voice;
        std::vector<std::int64_t> ticks;
    };
    // The kick at 1910 and the crash 10 ticks before the loop's end are early downbeats. They must
    // follow the bar line they lead to, the second one into bar 0 of the next pass, and not be
    // treated as late parts of beat 4.
    const DrumPerformance fourBars =
        drumLoop(4, {{1440, V::snare}, {960, V::hatClosed}, {1910, V::kick}, {4 * 1920 - 10, V::crash}});
    const DrumPerformance beatThree = drumLoop(4, {{960, V::snare}});
    const DrumPerformance downbeat = drumLoop(4, {{2 * 1920, V::crash}});
    const DrumPerformance eighths = drumLoop(1, {{1680, V::hatClosed}, {1440, V::hatOpen}});
    // Longer bars borrow beats from the next bar, and the last bar borrows from bar 0. In 5/4 the
    // snare of bar 0 therefore also sounds as fourth beat of bar 3, at 3 * 2400 + 1440 = 8640. In
    // 7/4 the crash opening bar 2 also sounds as fifth beat of bar 1, at 3360 + 1920 = 5280.
    const Case cases[] = {
        {"3/4: beat 4 becomes beat 3", G::threeFour(fourBars), V::snare, {960}},
        {"3/4: beat 3 is dropped", G::threeFour(fourBars), V::hatClosed, {}},
        {"3/4: an early downbeat stays early", G::threeFour(fourBars), V::kick, {1430}},
        {"3/4: the early first downbeat wraps", G::threeFour(fourBars), V::crash, {4 * 1440 - 10}},
        {"5/4: beat 3 sounds twice", G::fiveFour(beatThree), V::snare, {960, 3 * 2400 + 1440}},
        {"7/4: a downbeat also closes the bar before",
         G::sevenFour(downbeat, Meter{7, 4, 7, 1}),
         V::crash,
         {3360 + 1920, 2 * 3360}},
        {"7/8: the last eighth goes", G::sevenEight(eighths), V::hatClosed, {}},
        {"7/8: beat 4 stays", G::sevenEight(eighths), V::hatOpen, {1440}},
        {"6/4: beats 3 and 4 of the next bar close the bar",
         G::sixBeat(beatThree, Meter{6, 4, 6, 1}),
         V::snare,
         {960, 3 * 2880 + 1920}},
    };
    for (const auto& [name, derived, voice, ticks] : cases) {
        EXPECT_EQ(ticksOfVoice(derived, voice), ticks) << name;
        EXPECT_TRUE(derived.ending.empty()) << name;
    }
    const DrumPerformance five = G::fiveFour(beatThree);
    EXPECT_EQ(five.meter, Meter::fiveFour);
    EXPECT_EQ(five.beatsPerBar, 5);
    EXPECT_EQ(G::sevenEight(eighths).loopTicks(), 7 * 240);
}

TEST(GrooveDerivationTest, RegroupingAndSwing)
{
    DrumPerformance straight = drumLoop(
        2,
        {{0, V::hatClosed}, {240, V::hatClosed}, {360, V::snare}, {480, V::hatClosed}, {720, V::hatClosed}});
    straight.ending = {DrumHit::struck(0, 49, V::crash, 100)};
    const auto [twelve, wasSwung] = G::twelveEight(straight);
    EXPECT_FALSE(wasSwung);
    // Each half of a beat is stretched on its own: 0 to 240 becomes 0 to 320, and 240 to 480
    // becomes 320 to 480. The hat at 240 moves to 320 and the snare at 360 to 320 + 120 * 2 / 3 =
    // 400, while the beats stay put.
    EXPECT_EQ(ticksOf(twelve.hits), (std::vector<std::int64_t>{0, 320, 400, 480, 800}));
    EXPECT_EQ(twelve.meter, Meter::twelveEight);
    EXPECT_TRUE(twelve.ending.empty());

    const DrumPerformance swing = drumLoop(1, {{0, V::ride}, {320, V::ride}, {480, V::ride}, {800, V::ride}});
    const auto [unmoved, swingWasSwung] = G::twelveEight(swing);
    // A take that already swings is only regrouped; stretching it again would push its off-beats
    // too late.
    EXPECT_TRUE(swingWasSwung);
    EXPECT_EQ(ticksOf(unmoved.hits), ticksOf(swing.hits));

    const auto [six, sixSwung] = G::sixEight(straight);
    // Two 4/4 bars become four of two beats each, with the same ticks as in 12/8: only the bar
    // lines differ.
    EXPECT_EQ(six.bars, 4);
    EXPECT_EQ(six.meter, Meter::sixEight);
    EXPECT_EQ(ticksOf(six.hits), ticksOf(twelve.hits));
    EXPECT_FALSE(sixSwung);

    const DrumPerformance two = G::twoFour(straight);
    EXPECT_EQ(two.bars, 4);
    // The 2/4 and cut-time versions keep the ending, while 12/8 above drops it.
    EXPECT_EQ(two.ending, straight.ending);
    const DrumPerformance cut = G::cutTime(straight);
    EXPECT_EQ(cut.meter, (Meter{2, 2, 4, 1}));
    EXPECT_EQ(cut.ending, straight.ending);

    const DrumPerformance noOffbeat = drumLoop(1, {{0, V::kick}});
    // With no off-beat there is nothing to measure the swing from, so the take comes back equal.
    EXPECT_EQ(G::swung(noOffbeat, 2.0), noOffbeat);

    const DrumPerformance waltz = drumLoop(2, {{0, V::ride}}, Meter::threeFour);
    const DrumPerformance nine = G::nineEight(straight, &waltz);
    EXPECT_EQ(nine.meter, (Meter{9, 8, 3, 1}));
    EXPECT_EQ(nine.loopTicks(), 2 * 1440);
    // The waltz may be null; the bars then come from the take itself.
    EXPECT_EQ(G::nineEight(straight, nullptr).bars, 2);
}

TEST(GrooveDerivationTest, ArrangerPicksTheDerivationOfAMeter)
{
    const DrumPerformance take = drumLoop(2, {{0, V::kick}, {480, V::snare}, {240, V::hatClosed}});
    const DrumPerformance waltz = drumLoop(2, {{0, V::ride}}, Meter::threeFour);
    struct Case {
        Meter meter;
        std::optional<Meter> result;
    };
    // A meter without a derivation yields nullopt, as 5/8 and 3/8 do here, so a caller must test
    // the result before using it.
    const Case cases[] = {
        {Meter::fourFour, Meter::fourFour},       {Meter::threeFour, Meter::threeFour},
        {Meter::twelveEight, Meter::twelveEight}, {Meter::sixEight, Meter::sixEight},
        {Meter::fiveFour, Meter::fiveFour},       {Meter::sevenEight, Meter::sevenEight},
        {Meter{2, 4, 2, 1}, Meter{2, 4, 2, 1}},   {Meter{2, 2, 4, 1}, Meter{2, 2, 4, 1}},
        {Meter{3, 2, 6, 1}, Meter{3, 2, 6, 1}},   {Meter{6, 4, 6, 1}, Meter{6, 4, 6, 1}},
        {Meter{7, 4, 7, 1}, Meter{7, 4, 7, 1}},   {Meter{9, 8, 3, 1}, Meter{9, 8, 3, 1}},
        {Meter{5, 8, 5, 2}, std::nullopt},        {Meter{3, 8, 1, 1}, std::nullopt},
    };
    for (const auto& [meter, result] : cases) {
        const auto derived = G::forMeter(take, nullptr, meter);
        EXPECT_EQ(derived ? std::optional(derived->meter) : std::nullopt, result) << meter.description();
    }
    // A waltz, when given, is used for 3/4 as it stands, in place of a derivation from the 4/4
    // take.
    EXPECT_EQ(*G::forMeter(take, &waltz, Meter::threeFour), waltz);
    EXPECT_TRUE(G::fiveFour(drumLoop(0, {{0, V::kick}})).hits.empty())
        << "a take of no bars has nothing to move";
    EXPECT_EQ(*G::forMeter(take, nullptr, Meter::fourFour), take);
}

TEST(GrooveDerivationTest, HalfAndDoubleTime)
{
    // The snares near beats 2 and 4 are both 10 ticks late and leave a single one as late on beat
    // 3, 960 + 10 = 970. The snare at 240 is no backbeat and stays, as does the cross-stick on
    // beat 2. The kick at 840, a sixteenth before beat 3, goes; the one at 839 stays.
    const DrumPerformance take = drumLoop(1, {{490, V::snare},
                                              {1450, V::snare},
                                              {840, V::kick},
                                              {839, V::kick},
                                              {480, V::crossStick},
                                              {240, V::snare}});
    const DrumPerformance half = G::halfTime(take);
    EXPECT_EQ(ticksOfVoice(half, V::snare), (std::vector<std::int64_t>{240, 970}));
    EXPECT_EQ(ticksOfVoice(half, V::kick), (std::vector<std::int64_t>{839}));
    EXPECT_EQ(ticksOfVoice(half, V::crossStick), (std::vector<std::int64_t>{480}));

    // Ticks and bars are halved and rounded down: 1921 gives 960 and 3 bars give 1. The kick at
    // 3840 lands on 1920, exactly the new loop's length, and is still in the list.
    const DrumPerformance three = drumLoop(3, {{0, V::kick}, {1921, V::snare}, {3840, V::kick}});
    const DrumPerformance doubled = G::doubleTime(three);
    EXPECT_EQ(doubled.bars, 1);
    EXPECT_EQ(ticksOf(doubled.hits), (std::vector<std::int64_t>{0, 960, 1920}))
        << "the third bar lands past the loop";
    // One bar would halve to none, so the result is held at one bar at least.
    EXPECT_EQ(G::doubleTime(drumLoop(1, {{1800, V::kick}})).bars, 1);
    EXPECT_EQ(G::doubleTime(drumLoop(4, {})).bars, 2);

    const DrumPerformance waltz = drumLoop(1, {{480, V::snare}}, Meter::threeFour);
    // Half time is for four-beat bars here: a 3/4 loop comes back unchanged.
    EXPECT_EQ(G::forFeel(waltz, DrumFeel::half, false), waltz);
    // The last argument turns the normal feel into half time, but an explicit off or double time
    // wins over it.
    EXPECT_EQ(G::forFeel(take, DrumFeel::normal, true), half);
    EXPECT_EQ(G::forFeel(take, DrumFeel::off, true), take);
    EXPECT_EQ(G::forFeel(take, DrumFeel::doubleTime, true), G::doubleTime(take));
}

TEST(GrooveDerivationTest, BarPlanPutsFillBarsWhereFillsAreWanted)
{
    const DrumPerformance take =
        drumLoop(4, {{0, V::kick}, {1920, V::kick}, {3840, V::kick}, {5760, V::tomHigh}});
    const auto flags = [](std::initializer_list<int> fills) {
        // Stands for a song of eight bars; each index given must be below 8, as the vector does
        // not check it.
        std::vector<bool> wanted(8, false);
        for (const int bar : fills) {
            wanted[static_cast<std::size_t>(bar)] = true;
        }
        return wanted;
    };
    using Plan = std::vector<std::int64_t>;
    EXPECT_EQ(G::barPlan(take, flags({3, 7})), (Plan{0, 1, 2, 3, 0, 1, 2, 3}));
    // Bar 3 of the take has the tom and is its fill. Where no fill is wanted the plan cycles
    // through bars 0 to 2, so song bar 3 plays bar 0 again and only song bar 7 gets the fill.
    EXPECT_EQ(G::barPlan(take, flags({7})), (Plan{0, 1, 2, 0, 1, 2, 0, 3}));
    const DrumPerformance grooves = drumLoop(2, {{0, V::kick}, {1920, V::kick}});
    // A take without fill bars has none to offer, so the wanted flags change nothing and its bars
    // simply repeat. A take of nothing but fills also plays in order, even when none is wanted.
    EXPECT_EQ(G::barPlan(grooves, flags({1, 2})), (Plan{0, 1, 0, 1, 0, 1, 0, 1}));
    const DrumPerformance allFills = drumLoop(3, {{0, V::tomHigh}, {1920, V::tomMid}, {3840, V::tomFloor}});
    EXPECT_EQ(G::barPlan(allFills, flags({})), (Plan{0, 1, 2, 0, 1, 2, 0, 1}));
    // A take of no bars still gives one entry per song bar, all 0, so the plan stays as long as
    // the flags.
    EXPECT_EQ(G::barPlan(drumLoop(0, {}), flags({})), (Plan(8, 0)));
    EXPECT_TRUE(G::barPlan(take, {}).empty());
}

} // namespace
} // namespace qv
