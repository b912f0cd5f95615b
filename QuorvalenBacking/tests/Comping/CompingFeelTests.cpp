/*
 * Follows the keys comping from drum hits to played chords. DrumAccents::make turns hits into
 * flags for each grid step, and CompingFeel::keysHits uses those flags with a CompingRandom to
 * lift, shorten, resolve or add to a bar's chords. The generator's state doubles as a probe: if it
 * still equals the seed after a call, no random draw was taken. The last test checks which styles
 * get these treatments at all.
 */
#include "QuorvalenBacking/Comping/CompingFeel.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

/// A bar of `pulses` with the given steps marked.
DrumAccents accentsWith(int steps, int pulses, std::vector<int> snares, std::vector<int> kicks = {})
{
    // No hits are passed, so the flags start clear and the loops below set them directly. Note
    // that make() takes pulses before steps, the reverse of this helper. Step indices must stay
    // below steps times pulses, since the vector access is not range-checked.
    DrumAccents accents = DrumAccents::make({}, 0, 480, pulses, steps, false, 0.5);
    for (const int step : snares) {
        accents.snare[static_cast<std::size_t>(step)] = true;
    }
    for (const int step : kicks) {
        accents.kick[static_cast<std::size_t>(step)] = true;
    }
    return accents;
}

TEST(DrumAccentsTest, MarksOnlyCountedVoicesNearTheGrid)
{
    // At 480 ticks a beat and four steps a beat, a step is 120 ticks. The snare at 480 has
    // velocity 49 and is dropped, while the one at 960 has 50 and marks step 8. The cross-stick at
    // 1080 marks the snare flag of step 9, and the closed hat at 1440 marks cymbal step 12. The
    // hat pedal, crash and high tom leave no mark, although they fall exactly on steps.
    const std::vector<DrumHit> hits{
        DrumHit::struck(0, 36, DrumVoice::kick, 100),
        DrumHit::struck(480, 38, DrumVoice::snare, 49),
        DrumHit::struck(960, 38, DrumVoice::snare, 50),
        DrumHit::struck(1080, 37, DrumVoice::crossStick, 90),
        DrumHit::struck(120, 44, DrumVoice::hatPedal, 100),
        DrumHit::struck(240, 49, DrumVoice::crash, 100),
        DrumHit::struck(360, 48, DrumVoice::tomHigh, 100),
        DrumHit::struck(1440, 42, DrumVoice::hatClosed, 80),
        DrumHit::struck(1500, 51, DrumVoice::ride, 80), // half a step past beat 4: too far from the grid
    };
    const DrumAccents accents = DrumAccents::make(hits, 0, 480, 4, 4, true, 0.5);
    std::vector<bool> kick(16, false), snare(16, false), cymbal(16, false);
    kick[0] = true;
    snare[8] = true;
    snare[9] = true;
    cymbal[12] = true;
    EXPECT_EQ(accents.kick, kick);
    EXPECT_EQ(accents.snare, snare);
    EXPECT_EQ(accents.cymbal, cymbal);
    EXPECT_TRUE(accents.fill);
}

TEST(DrumAccentsTest, StepsAndPositions)
{
    // A true first argument gives two steps even at a slow 60. Otherwise 92 is the first tempo
    // with two steps, and just below it there are four.
    EXPECT_EQ(DrumAccents::stepsPerPulse(true, 60), 2);
    EXPECT_EQ(DrumAccents::stepsPerPulse(false, 92), 2);
    EXPECT_EQ(DrumAccents::stepsPerPulse(false, 91.9), 4);
    // With two steps a pulse, odd steps sit at the swing ratio: step 3 is the second half of pulse
    // 1, so 1 + 0.62. With four steps the ratio is not applied, and step 7 lands at 7 / 4 = 1.75.
    EXPECT_DOUBLE_EQ(DrumAccents::stepPosition(3, 2, 0.62).position, 1.62);
    EXPECT_DOUBLE_EQ(DrumAccents::stepPosition(4, 2, 0.62).position, 2.0);
    EXPECT_DOUBLE_EQ(DrumAccents::stepPosition(7, 4, 0.62).position, 1.75);
    EXPECT_EQ(DrumAccents::stepPosition(7, 4, 0.62).pulse, 1);
}

TEST(CompingFeelTest, FillBarKeepsTheFirstHalfWithoutDrawing)
{
    DrumAccents accents = accentsWith(4, 4, {});
    accents.fill = true;
    CompingRandom random;
    // The chords at 2.5 and 3.5 fall in the second half, which the fill takes over, so they go.
    // The last one left, at 1.5, is stretched from 0.5 to 2.5 beats to reach the bar's end at 4.
    // Resolving is allowed here, yet the state stays at the seed.
    const auto hits = CompingFeel::keysHits({{0, 1, 0.7}, {1.5, 0.5, 0.6}, {2.5, 1, 0.6}, {3.5, 0.5, 0.6}},
                                            accents, 0.5, true, random);
    ASSERT_EQ(hits.size(), 2U);
    EXPECT_EQ(hits[1].hit, (CompHit{1.5, 2.5, 0.6}));
    EXPECT_EQ(random.state, CompingRandom::keysSeed);
    // When no chord starts in the first half, the earliest one is kept rather than leaving the bar
    // empty. Earliest means by beat, not list order: 2.5 wins over 3 and gets the length 4 - 2.5 =
    // 1.5.
    EXPECT_EQ(CompingFeel::firstHalf({{3, 1, 0.5}, {2.5, 0.5, 0.4}}, 4),
              (std::vector<CompHit>{{2.5, 1.5, 0.4}}));
}

TEST(CompingFeelTest, AccentsLiftVelocityOnlyNearTheGrid)
{
    const struct {
        int steps;
        double swing;
        double beat;
        double velocity;
        double expected;
    } cases[] = {
        {4, 0.5, 1.0, 0.5, 0.55},  // snare and kick: the snare's lift only
        {4, 0.5, 1.0, 0.98, 1.0},  // limited to 1
        {4, 0.5, 2.0, 0.5, 0.53},  // kick
        {4, 0.5, 1.07, 0.5, 0.5},  // 0.07 from the step: beyond a quarter step
        {2, 0.62, 0.5, 0.5, 0.55}, // 0.12 from the swung off-beat
        {2, 0.62, 0.45, 0.5, 0.5}, // 0.17 from it
    };
    for (const auto& c : cases) {
        // Beat 1 carries both snare and kick, beat 2 a kick alone. The extra snare on step 1 is
        // the swung off-beat when there are two steps a pulse. The reach is a quarter of a step:
        // 0.0625 beat with four steps, 0.125 with two, which is why 0.12 away still lifts and 0.17
        // does not.
        DrumAccents accents = accentsWith(c.steps, 4, {c.steps, 1}, {c.steps, 2 * c.steps});
        CompingRandom random;
        const auto hits = CompingFeel::keysHits({{c.beat, 0.5, c.velocity}}, accents, c.swing, false, random);
        ASSERT_FALSE(hits.empty());
        EXPECT_NEAR(hits[0].hit.velocity, c.expected, 1e-12) << c.beat << " " << c.steps;
    }
}

TEST(CompingFeelTest, OnlyLongChordsWithABeatLeftMayResolve)
{
    const DrumAccents accents = accentsWith(4, 4, {});
    CompingRandom late;
    // No snare is marked, so a draw here can come only from the choice to resolve. At beat 3 one
    // beat is left in the bar and nothing is drawn; at 2.5 there are 1.5 beats left and the state
    // moves.
    CompingFeel::keysHits({{3, 2, 0.6}}, accents, 0.5, true, late);
    EXPECT_EQ(late.state, CompingRandom::keysSeed);
    CompingRandom early;
    CompingFeel::keysHits({{2.5, 2, 0.6}}, accents, 0.5, true, early);
    EXPECT_NE(early.state, CompingRandom::keysSeed);
    CompingRandom unresolved;
    CompingFeel::keysHits({{0, 2, 0.6}}, accents, 0.5, false, unresolved);
    EXPECT_EQ(unresolved.state, CompingRandom::keysSeed);
    // Reusing this generator works because the call above left it at the seed. An empty chord list
    // gives no hits and draws nothing.
    EXPECT_TRUE(CompingFeel::keysHits({}, accents, 0.5, true, unresolved).empty());
    EXPECT_EQ(unresolved.state, CompingRandom::keysSeed);
}

TEST(CompingFeelTest, LightHitsAreFewAndStayOutOfResolvingChords)
{
    // Every free step has a snare: whatever the draws, at most two light hits.
    std::vector<int> everyStep(16);
    for (int i = 0; i < 16; ++i) {
        everyStep[static_cast<std::size_t>(i)] = i;
    }
    const DrumAccents busy = accentsWith(4, 4, everyStep);
    for (std::int32_t seed = 0; seed < 50; ++seed) {
        // The outcome depends on the draws, so the limits are checked over fifty seeds instead of
        // fixing one sequence.
        CompingRandom random{seed};
        const auto hits = CompingFeel::keysHits({{0, 4, 0.8}}, busy, 0.5, true, random);
        const auto lights = std::count_if(hits.begin(), hits.end(), [](const auto& h) { return h.light; });
        EXPECT_LE(lights, 2);
        for (const auto& hit : hits) {
            if (hit.light) {
                EXPECT_DOUBLE_EQ(hit.hit.velocity, 0.8 * 0.72);
                EXPECT_DOUBLE_EQ(hit.hit.length, 0.3);
                // hits[0] is the chord itself, as it starts at beat 0 and the hits are in beat
                // order. If it resolves, a light hit must not sound over the change.
                EXPECT_FALSE(hits[0].resolveAfter.has_value()) << "light hit inside a resolving chord";
            }
        }
        EXPECT_TRUE(std::is_sorted(hits.begin(), hits.end(),
                                   [](const auto& a, const auto& b) { return a.hit.beat < b.hit.beat; }));
    }
}

TEST(CompingFeelTest, StyleRules)
{
    const struct {
        const char* id;
        std::optional<std::string> family;
        bool keys, resolve, guitar;
    } cases[] = {
        {"rock", std::nullopt, true, true, true},    {"metal", "rock", false, true, true},
        {"bossa", std::nullopt, true, false, false}, {"jazz", std::nullopt, false, false, false},
        {"neoSoul", "soul", true, true, true},       {"blues", std::nullopt, true, true, false},
    };
    for (const auto& c : cases) {
        // The three rules vary separately: metal has no keys feel yet resolves and has the guitar
        // feel, bossa has the keys feel alone, and blues has everything but the guitar feel.
        BackingStyle style;
        style.id = c.id;
        style.kind = styleKindNamed(c.id);
        style.family = c.family ? styleKindNamed(*c.family) : std::nullopt;
        EXPECT_EQ(keysCompFeel(style), c.keys) << c.id;
        EXPECT_EQ(keysResolve(style), c.resolve) << c.id;
        EXPECT_EQ(guitarCompFeel(style), c.guitar) << c.id;
    }
}

} // namespace
} // namespace qv
