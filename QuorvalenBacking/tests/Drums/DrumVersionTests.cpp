/*
 * Pins the catalogue of drum versions and the functions that fit a take to its use. The first
 * tests look up versions by style and id, list the variants of a take and fix the order in which
 * loop passes choose among them. Another loads the takes behind these entries, so that a catalogue
 * line and its MIDI file cannot drift apart. The fitting tests use small hand-made loops to show
 * the exact limits at which derive, matchingLevels and droppingLoopEndCrash change a hit.
 */
#include "QuorvalenBacking/Catalogue/DrumVersion.h"
#include "QuorvalenBacking/Drums/DrumTakeFitting.h"

#include "Drums/DrumFixtures.h"
#include "Drums/DrumResources.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::drumLoop;
using V = DrumVoice;

TEST(DrumVersionTest, StylesChooseTheirVersions)
{
    struct Case {
        const char* style;
        std::optional<std::string_view> id;
        const char* take;
        std::int64_t bars;
        bool ending;
    };
    // With no id, jazz gets its default take, and an unknown id such as "nonsense" gets the same
    // one instead of failing.
    const Case cases[] = {
        {"jazz", std::nullopt, "Jazz160", 16, false},    {"jazz", "brushes", "balade balais65", 12, true},
        {"jazz", "nonsense", "Jazz160", 16, false},      {"rock", "even8", "even 8 100", 8, true},
        {"popBallad", "ride", "pop ballade72", 4, true}, {"punk", "skate", "punk 180", 8, false},
    };
    for (const auto& [style, id, take, bars, ending] : cases) {
        const DrumVersion* version = chosenDrumVersion(style, id);
        // An assertion, not an expectation, because the pointer is read on the next lines; a style
        // and id can yield null, as funk shows below.
        ASSERT_NE(version, nullptr) << style;
        EXPECT_EQ(version->take, take) << style;
        EXPECT_EQ(version->takeBars, bars) << style;
        EXPECT_EQ(version->takeEnding, ending) << style;
    }
    EXPECT_TRUE(chosenDrumVersion("jazz", "brushes")->brushes);
    EXPECT_EQ(chosenDrumVersion("rock", "even8")->tone, "even8");
    EXPECT_EQ(chosenDrumVersion("rock", "rock")->tone, std::nullopt);
    // This version starts inside its take: bars 8 to 11 of "pop ballade72", so a reader must load
    // firstBar + takeBars = 12 bars to reach its end.
    EXPECT_EQ(chosenDrumVersion("popBallad", "ride")->firstBar, 8);
    EXPECT_EQ(chosenDrumVersion("trainBeat", "twoBeat")->derivation, DrumDerivation::accentsOnly);
    EXPECT_TRUE(chosenDrumVersion("metal", "halfTime")->halfTime);
    EXPECT_EQ(chosenDrumVersion("funk", "rock"), nullptr);
    EXPECT_EQ(waltzVersion("jazz")->take, "valse150");
    EXPECT_FALSE(waltzVersion("rock").has_value());
    EXPECT_EQ(legacyStyleIDs()[0].second, (std::pair<std::string_view, std::string_view>{"rock", "even8"}));
    EXPECT_EQ(drumDerivationFromRawValue("crossStick"), DrumDerivation::crossStick);
    // Raw values must match in full; the beginning of a name is not enough.
    EXPECT_EQ(drumDerivationFromRawValue("cross"), std::nullopt);

    // Counts the styles that have versions, 11 of these 16. The loading test below names its
    // styles by hand, so a change to this number means that list needs a look too.
    int styles = 0;
    for (const char* id : {"rock", "blues", "funk", "bossa", "jazz", "disco", "soul", "popBallad", "neoSoul",
                           "hipHop", "punk", "metal", "chaCha", "trainBeat", "reggae", "samba"}) {
        styles += drumVersions(id).empty() ? 0 : 1;
    }
    EXPECT_EQ(styles, 11);
}

TEST(DrumVersionTest, VariantsLoopInAFixedShuffledOrder)
{
    // Variants hang on the style and on the take in use: the main rock take has eight, its "even 8
    // 100" take none. Funk still answers with eight for a take name that does not exist.
    EXPECT_EQ(takeVariants("rock", "ROCK110 2").size(), 8U);
    EXPECT_TRUE(takeVariants("rock", "even 8 100").empty());
    EXPECT_TRUE(takeVariants("soul", "soul motown110").empty());
    EXPECT_EQ(takeVariants("funk", "anything").size(), 8U);
    EXPECT_EQ(loopVariantCount("metal", "metal 100"), 3);
    EXPECT_EQ(loopVariantCount("metal", "metal double140"), 1);
    const auto soul = takeVariants("soul", "soul motown");
    ASSERT_EQ(soul.size(), 3U);
    EXPECT_EQ(soul[0].take, "variantes/soul-2");
    EXPECT_EQ(soul[0].takeBars, 4);
    EXPECT_TRUE(soul[1].endsEarly);
    EXPECT_FALSE(soul[2].endsEarly);

    // Choice 0 is the main take and 1 to 8 are its variants. Nine passes play each of them once,
    // and pass 9 starts the same order again.
    const std::vector<std::int64_t> rock{0, 6, 8, 5, 7, 4, 2, 3, 1, 0};
    for (std::int64_t pass = 0; pass < 10; ++pass) {
        EXPECT_EQ(variantForLoop(8, pass), rock[static_cast<std::size_t>(pass)]) << pass;
    }
    // A negative pass wraps backwards into the cycle: -1 gives the same choice as pass 8, which is
    // 1.
    EXPECT_EQ(variantForLoop(8, -1), 1);
    // With no variants there is only the main take, whatever the pass.
    EXPECT_EQ(variantForLoop(0, 5), 0);
    EXPECT_EQ(variantForLoop(1, 1), 1);
    const std::vector<std::int64_t> two{variantForLoop(2, 0), variantForLoop(2, 1), variantForLoop(2, 2)};
    EXPECT_EQ(two, (std::vector<std::int64_t>{0, 2, 1}));
    const std::vector<std::int64_t> three{variantForLoop(3, 1), variantForLoop(3, 2), variantForLoop(3, 3)};
    EXPECT_EQ(three, (std::vector<std::int64_t>{3, 1, 2}));
}

TEST(DrumVersionTest, EveryVersionAndVariantTakeLoads)
{
    std::vector<DrumVersion> all;
    for (const char* id : {"jazz", "rock", "reggae", "metal", "soul", "popBallad", "neoSoul", "hipHop",
                           "trainBeat", "chaCha", "punk"}) {
        for (const DrumVersion& version : drumVersions(id)) {
            all.push_back(version);
            for (const DrumVersion& variant : takeVariants(id, version.take)) {
                all.push_back(variant);
            }
        }
    }
    // Funk is not in the list above, so its variants are added by hand.
    for (const DrumVersion& variant : takeVariants("funk", "FUNK120")) {
        all.push_back(variant);
    }
    const DrumPerformance waltz = waltzPerformance(*waltzVersion("jazz"), test::takeFile("valse150"));
    EXPECT_EQ(waltz.meter, Meter::threeFour);
    EXPECT_EQ(waltz.bars, 16);
    EXPECT_FALSE(waltz.ending.empty());
    all.push_back(*waltzVersion("jazz"));
    for (const DrumVersion& version : all) {
        // The waltz is the one version here read with three beats to the bar; a wrong count would
        // shift its bar lines and loop length.
        const std::int64_t beats = version.id == "waltz" ? 3 : 4;
        const DrumPerformance performance = DrumPerformance::fromMIDI(
            test::takeFile(version.take), version.firstBar + version.takeBars, beats, version.takeEnding);
        // Bars before firstBar are skipped in play, so a hit must lie beyond them. For the
        // popBallad "ride" version at division 480 that is 8 * 4 * 480 = tick 15360 or later.
        const std::int64_t firstLoopTick = version.firstBar * beats * performance.division;
        EXPECT_TRUE(std::any_of(performance.hits.begin(), performance.hits.end(), [&](const DrumHit& hit) {
            return hit.tick >= firstLoopTick;
        })) << version.take;
        EXPECT_EQ(performance.ending.empty(), !version.takeEnding) << version.take;
        // The flag promises that the take really has a loop-end crash to drop, so at least one hit
        // must go.
        if (version.endsEarly) {
            EXPECT_LT(droppingLoopEndCrash(performance).hits.size(), performance.hits.size()) << version.take;
        }
    }
}

TEST(DrumTakeFittingTest, DerivationsChangeTheSnareOnly)
{
    // The two snares sit on either side of the accent limit: accentsOnly keeps the one at 91 and
    // drops the one at 90. The cross-stick derivation changes both, whatever their velocity.
    DrumPerformance take = drumLoop(1, {{0, V::kick}, {480, V::snare}, {960, V::hatOpen}, {1440, V::snare}});
    take.hits[1].velocity = 91;
    take.hits[3].velocity = 90;
    take.ending = {DrumHit::struck(0, 38, V::snare, 50)};
    const DrumPerformance accents = derive(take, DrumDerivation::accentsOnly);
    EXPECT_EQ(test::ticksOf(accents.hits), (std::vector<std::int64_t>{0, 480, 960}));
    EXPECT_EQ(accents.hits[2].chokeTick, std::nullopt) << "a lone open hat rings";
    const DrumPerformance sticks = derive(take, DrumDerivation::crossStick);
    EXPECT_EQ(sticks.hits[1], DrumHit::struck(480, 37, V::crossStick, 91));
    EXPECT_EQ(sticks.hits[3].voice, V::crossStick);
    // The ending keeps its plain snare: only the hits of the loop are rewritten.
    EXPECT_EQ(sticks.ending, take.ending);
    EXPECT_FALSE(sticks.pedal.has_value());
}

TEST(DrumTakeFittingTest, VariantsMatchTheMainTakesLevels)
{
    // The level of a group comes from its loud end: velocities 10 to 50 give 50, while their mean
    // and median are both 30. A group without hits has no level, which differs from a level of 0.
    std::vector<DrumHit> velocities;
    for (const std::uint8_t v : {10, 20, 30, 40, 50}) {
        velocities.push_back(DrumHit::struck(0, 36, V::kick, v));
    }
    EXPECT_EQ(groupLevel(velocities, 0), 50.0);
    EXPECT_EQ(groupLevel(velocities, 1), std::nullopt);
    EXPECT_EQ(groupLevel(std::span(velocities).first(1), 0), 10.0);

    // The main snare at 100 against 50 would ask for a factor of 2, but the factor stops at 1.4:
    // 50 becomes 70 and 40 becomes 56. The crash is left out of the matching, and the ride has
    // nothing to be matched with. The ending comes from the main take.
    DrumPerformance variant = drumLoop(1, {{0, V::snare}, {480, V::snare}, {960, V::crash}, {1440, V::ride}});
    variant.hits[0].velocity = 50;
    variant.hits[1].velocity = 40;
    variant.hits[2].velocity = 50;
    DrumPerformance main = drumLoop(1, {{0, V::snare}, {0, V::crash}});
    main.hits[0].velocity = 100;
    main.ending = {DrumHit::struck(0, 49, V::crash, 110)};
    const DrumPerformance matched = matchingLevels(variant, main);
    EXPECT_EQ(matched.hits[0].velocity, 70) << "50 × 1.4, not × 2";
    EXPECT_EQ(matched.hits[1].velocity, 56);
    EXPECT_EQ(matched.hits[2].velocity, 50) << "crashes keep their force";
    EXPECT_EQ(matched.hits[3].velocity, 90) << "no ride in the main take";
    EXPECT_EQ(matched.ending, main.ending);

    // Near the top of the range the result must stay within MIDI's highest velocity, 127.
    variant.hits[0].velocity = 120;
    main.hits[0].velocity = 127;
    variant.hits[1].velocity = 90;
    EXPECT_EQ(matchingLevels(variant, main).hits[0].velocity, 127);
}

TEST(DrumTakeFittingTest, LoopEndCrashGoesOnlyWhenTheLoopOpensOnOne)
{
    // The loop is 1920 ticks long and its last 30 are cleared of crashes: 1890 and 1919 go, 1889
    // stays. The kick at 1919 stays because it is not a crash.
    const DrumPerformance opening =
        drumLoop(1, {{0, V::crash}, {1889, V::crash}, {1890, V::crash}, {1919, V::crash}, {1919, V::kick}});
    EXPECT_EQ(test::ticksOf(droppingLoopEndCrash(opening).hits), (std::vector<std::int64_t>{0, 1889, 1919}));
    // A first crash at tick 30 is too late to count as the loop's opening, so the crash at the end
    // must ring on.
    DrumPerformance late = drumLoop(1, {{30, V::crash}, {1919, V::crash}});
    late.beyondLoop = 3;
    const DrumPerformance untouched = droppingLoopEndCrash(late);
    EXPECT_EQ(untouched.hits.size(), 2U);
    EXPECT_EQ(untouched.beyondLoop, 3) << "returned as it was, not normalised";
}

} // namespace
} // namespace qv
