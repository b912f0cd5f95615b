/*
 * Checks the numbers behind the final mix with gtest: the weighted loudness of a stem, the gain
 * each group gets from it, the summing of the groups and the limiter that lowers the drums under
 * the rest. Expected values are worked out by hand or rebuilt from a simpler routine of the same
 * code, so loudness is held against filteredEnergy and limitDrums against lookAheadLimit run on a
 * full copy. Comparisons are exact where two paths must give the same samples, and use a tolerance
 * where the expected value is rounded or computed another way. The last tests cover strum spacing,
 * group numbers and the way stems are cut at their ends.
 */
#include "QuorvalenBacking/Core/BackingStyle.h"
#include "QuorvalenBacking/Core/StemGroup.h"
#include "QuorvalenBacking/Render/BackingMix.h"
#include "QuorvalenBacking/Render/MixOperations.h"
#include "QuorvalenBacking/Render/Stems.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace qv {
namespace {

using K = BackingMix::KWeighting;

// The five coefficients imply an a0 of 1. The shelf is checked at two rates because its values
// depend on the rate: b0 is 1.5351 at 48000 but 1.5308 at 44100.
TEST(LoudnessWeightingTest, CoefficientsAtTheCommonRates)
{
    const struct {
        K stage;
        K expected;
    } cases[] = {
        {K::highShelf(48000), {1.5351248596, -2.6916961894, 1.1983928109, -1.6906592932, 0.7324807742}},
        {K::highPass(48000), {0.9950299263, -1.9900598526, 0.9950299263, -1.9900474548, 0.9900722504}},
        {K::highShelf(44100), {1.5308412301, -2.6509799952, 1.1690790799, -1.6636551133, 0.7125954281}},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(c.stage.b0, c.expected.b0, 1e-9);
        EXPECT_NEAR(c.stage.b1, c.expected.b1, 1e-9);
        EXPECT_NEAR(c.stage.b2, c.expected.b2, 1e-9);
        EXPECT_NEAR(c.stage.a1, c.expected.a1, 1e-9);
        EXPECT_NEAR(c.stage.a2, c.expected.a2, 1e-9);
    }
}

TEST(LoudnessWeightingTest, MeasuresStemsAsTheWeightingHearsThem)
{
    const std::vector<float> silent(1000, 0.0f);
    // No frames at all must give 0 exactly, not the NaN that a mean over zero frames would
    // produce.
    EXPECT_EQ(BackingMix::loudness({}, {}, 44100), 0.0);
    EXPECT_EQ(BackingMix::loudness(silent, silent, 44100), 0.0);
    // A 1 kHz sine of amplitude 1 sits near the shelf's knee: about +0.7 dB over its RMS of
    // 1/sqrt(2). Low frequencies are cut by the high pass.
    std::vector<float> high(44100), low(44100);
    for (std::size_t i = 0; i < high.size(); ++i) {
        high[i] = static_cast<float>(std::sin(2 * M_PI * 1000 * static_cast<double>(i) / 44100));
        low[i] = static_cast<float>(std::sin(2 * M_PI * 20 * static_cast<double>(i) / 44100));
    }
    // Multiplying by sqrt(2) cancels the RMS of a full-scale sine, so the decibels left are the
    // gain of the weighting alone.
    EXPECT_NEAR(20 * std::log10(BackingMix::loudness(high, high, 44100) * std::sqrt(2.0)), 0.69, 0.05);
    EXPECT_LT(BackingMix::loudness(low, low, 44100), 0.5 * BackingMix::rms(low, low));
    EXPECT_NEAR(BackingMix::rms(high, high), 1 / std::sqrt(2.0), 1e-4);
    // The measure is the cascade's energy, exactly.
    const std::array<K, 2> stages{K::highShelf(44100), K::highPass(44100)};
    // The 44100 in the divisor is the frame count, which here equals the rate. Exact equality
    // holds only while loudness runs the same two stages in the same order and averages over both
    // channels.
    EXPECT_EQ(BackingMix::loudness(high, low, 44100),
              std::sqrt((K::filteredEnergy(high, stages) + K::filteredEnergy(low, stages)) / (2.0 * 44100)));
    // With no stages the energy is the plain sum of squares, which is the frame count times the
    // squared RMS.
    EXPECT_NEAR(K::filteredEnergy(high, {}), 44100 * std::pow(BackingMix::rms(high, high), 2), 1e-6);
    // Channels held in pieces, cut alike or not, and silence past the pieces, measure as whole.
    std::vector<float> highWhole = high, lowWhole = low;
    // The 50 added frames count in the divisor, and the filters go on ringing into them, so both
    // effects must show up in the pieced measure as well.
    highWhole.resize(44150, 0.0f);
    lowWhole.resize(44150, 0.0f);
    const double whole = std::sqrt(
        (K::filteredEnergy(highWhole, stages) + K::filteredEnergy(lowWhole, stages)) / (2.0 * 44150));
    const std::span<const float> h(high), l(low);
    for (const std::size_t lowCut : {std::size_t{300}, std::size_t{7000}}) {
        const std::array highPieces{h.first(300), h.subspan(300)};
        const std::array lowPieces{l.first(lowCut), l.subspan(lowCut)};
        // The third argument is the total length and the fourth the rate. The exact match requires
        // the filter state to carry over from one piece to the next; a restart at frame 300 or
        // 7000 would change the energy.
        EXPECT_EQ(BackingMix::loudness(highPieces, lowPieces, 44150, 44100), whole) << lowCut;
    }
}

TEST(BackingMixTest, GainsTargetsAndStoredForm)
{
    // The gain is reference × 10^(dB/20) / own loudness. A silent stem gets 0 instead of a
    // division by zero, and a missing reference leaves the stem as it is. In the third case 0.2 ×
    // 0.5012 / 0.1 gives 1.0024.
    EXPECT_EQ(BackingMix::matchGain(0, 0.2, 0), 0.0);
    EXPECT_EQ(BackingMix::matchGain(0.1, 0, 0), 1.0);
    EXPECT_NEAR(BackingMix::matchGain(0.1, 0.2, -6), 1.0024, 1e-4);

    BackingStyle style;
    style.drumsUnder = -3;
    style.keysUnder = 2;
    style.guitarUnder = 1;
    // The drums stay at 0 as the reference. Compared with the -8, -6, -9 and -12 that fromJson
    // fills in below, the last four targets are lower by 4, 3, 3 and 3: drumsUnder accounts for 3
    // in each, and guitarUnder for the extra 1.
    const std::array<double, 7> expected{0, -11, -9, -12, -9, -12, -15};
    EXPECT_EQ(BackingMix::standard().targets(style), expected);

    const auto partial = BackingMix::fromJson(R"({"drums":1,"keys":-2,"bass":-3,"bassMuted":false})");
    ASSERT_TRUE(partial);
    EXPECT_EQ(*partial, (BackingMix{1, -2, -3, -8, -6, -9, -12, false}));
    // Levels of the later groups may be absent, but bassMuted may not. A number given as a string
    // and broken JSON also yield no mix, rather than one with defaults.
    EXPECT_FALSE(BackingMix::fromJson(R"({"drums":1,"keys":-2,"bass":-3})"));
    EXPECT_FALSE(BackingMix::fromJson(R"({"drums":"1","keys":-2,"bass":-3,"bassMuted":true})"));
    EXPECT_FALSE(BackingMix::fromJson("[1"));
    // Seven different levels, so that two fields swapped on the way out or back would be noticed.
    const BackingMix mix{1, 2, 3, 4, 5, 6, 7, false};
    EXPECT_EQ(BackingMix::fromJson(mix.toJson()), mix);
}

Stem constantStem(std::size_t frames, float value)
{
    return {std::vector<float>(frames, value), std::vector<float>(frames, value)};
}

// A stem whose weighted loudness is well defined: a 1 kHz tone.
Stem toneStem(float amplitude)
{
    Stem stem = Stem::silence(44100);
    for (std::size_t i = 0; i < stem.left.size(); ++i)
        stem.left[i] = stem.right[i] =
            amplitude * static_cast<float>(std::sin(2 * M_PI * 1000 * static_cast<double>(i) / 44100));
    return stem;
}

TEST(GroupGainsTest, LevelsEveryGroupAgainstTheDrums)
{
    using namespace BackingRenderer;
    const BackingStyle style;
    const BackingMix mix = BackingMix::standard();
    // One view per group, silent at first, so that indexing by group is valid before the tones are
    // put in.
    std::vector<StemView> stems(groupCount, Stem::silence(44100));
    const Stem drumsTone = toneStem(0.5f);
    const Stem keysTone = toneStem(0.25f);
    stems[index(Group::drums)] = drumsTone;
    stems[index(Group::keys)] = keysTone;
    stems[index(Group::percussion)] = toneStem(0.01f);
    const double drums = BackingMix::loudness(drumsTone.left, drumsTone.right, 44100);
    const double keys = BackingMix::loudness(keysTone.left, keysTone.right, 44100);

    const auto gains = groupGains(stems, style, mix, 2.0, 44100, 0, 0);
    ASSERT_EQ(gains.size(), 7u);
    EXPECT_DOUBLE_EQ(gains[index(Group::drums)], 1.0);
    // The drum tone has twice the amplitude of the keys, and the 2.0 passed in halves it again, so
    // the gain comes to 10^(-6/20), about 0.501.
    EXPECT_NEAR(gains[index(Group::keys)], drums / 2 * std::pow(10, -6.0 / 20) / keys, 1e-9);
    // Percussion counts as 0.07 whatever it measures; silent groups get nothing.
    EXPECT_NEAR(gains[index(Group::percussion)], drums / 2 * std::pow(10, -12.0 / 20) / 0.07, 1e-9);
    EXPECT_EQ(gains[index(Group::bass)], 0.0);

    // Silent drums: the drums get 0 and every sounding group plays as it is.
    stems[0] = Stem::silence(44100);
    const auto alone = groupGains(stems, style, mix, 1.0, 44100, 0, 0);
    EXPECT_EQ(alone[index(Group::drums)], 0.0);
    EXPECT_EQ(alone[index(Group::keys)], 1.0);
    EXPECT_EQ(alone[index(Group::percussion)], 1.0);

    // The record holds the rate and the 1.0 that were passed to groupGains by hand above, and must
    // arrive at identical gains.
    const Stems record{stems, 44100, 1.0, {}};
    EXPECT_EQ(record.gains(style, mix, std::nullopt, 0, 0), alone);
}

TEST(MixDownTest, SkipsSilencedGroupsAndShortStems)
{
    // NaN times 0 is still NaN, so a group with gain 0 has to be left out of the sum, not
    // multiplied in. The output is as long as the longest stem: 0.5 + 2 = 2.5 while both sound,
    // then 0.5.
    const std::vector<StemView> stems{constantStem(4, 1.0f), constantStem(2, 1.0f),
                                      Stem{{NAN, NAN}, {NAN, NAN}}};
    const std::vector<double> gains{0.5, 2.0, 0.0};
    const Stem mixed = BackingRenderer::mixDown(stems, gains);
    EXPECT_EQ(mixed.left, (std::vector<float>{2.5f, 2.5f, 0.5f, 0.5f}));
    EXPECT_EQ(BackingRenderer::mixPeak(stems, gains), 2.5);
    EXPECT_EQ(BackingRenderer::mixPeak({}, {}), 0.0);
}

TEST(LookAheadLimitTest, DropsAheadOfACeilingAndRecovers)
{
    const double rate = 10000; // a 30-frame window
    const Stem ones = constantStem(4000, 1.0f);
    std::vector<float> ceilings(4000, 1.5f);
    // Ceilings apply to the gain, which starts from 1 and is not raised, so 1.5 everywhere changes
    // nothing.
    EXPECT_EQ(BackingRenderer::lookAheadLimit(ones, ceilings, rate), ones);

    ceilings[1000] = 0.5f;
    const Stem limited = BackingRenderer::lookAheadLimit(ones, ceilings, rate);
    // The gain steps down exactly 30 frames before the ceiling at frame 1000 and stays there until
    // it is reached, so 970 is the first lowered frame.
    EXPECT_EQ(limited.left[969], 1.0f);
    for (const std::size_t k : {970u, 985u, 1000u})
        EXPECT_EQ(limited.left[k], 0.5f) << k;
    EXPECT_GT(limited.left[1001], 0.5f);
    // 60 ms later (600 frames) about 1 − 0.5/e is back.
    EXPECT_NEAR(limited.left[1600], 1 - 0.5 / M_E, 0.01);
    // One gain serves both channels, which keeps the stereo image in place.
    EXPECT_EQ(limited.right, limited.left);
}

TEST(LimitDrumsTest, LowersWhatPassesTheCeilingAndSharesTheSongPastTheLastFrameLowered)
{
    const double rate = 10000; // a 30-frame look-ahead, a 600-frame recovery
    const float ceiling = 0.9772372f;
    const std::int64_t frames = 40000;
    Stem drumsBody = constantStem(frames, 0.5f);
    for (float& x : drumsBody.right)
        x = -x;
    const auto song = std::make_shared<const Stem>(std::move(drumsBody));
    // The view's own first frames, as the loop's tail laid onto its start.
    const StemView drums(song, 0, frames,
                         Stem{std::vector<float>(100, 0.4f), std::vector<float>(100, -0.4f)});
    for (const bool loud : {false, true}) {
        SCOPED_TRACE(loud ? "loud" : "quiet");
        // The band passes the ceiling beside the drums over frames 5000 … 5100 when loud.
        Stem band = Stem::silence(frames);
        for (std::size_t k = 5000; k < 5100; ++k) {
            // Beside drums of 0.5 the quiet band peaks at 0.9, under the ceiling, while the loud
            // one reaches 1.3. The drums may then keep only (0.9772 - 0.8) / 0.5, about 0.354 of
            // their level.
            band.left[k] = loud ? 0.8f : 0.4f;
            band.right[k] = -band.left[k];
        }
        std::vector<StemView> stems{drums, band};
        const std::vector<double> gains{1.0, 1.0};
        BackingRenderer::limitDrums(stems, gains, ceiling, rate);
        const StemView& limited = stems[0];
        ASSERT_EQ(limited.frames(), frames);
        std::vector<float> ceilings(static_cast<std::size_t>(frames), 1.0f);
        if (loud)
            std::fill(ceilings.begin() + 5000, ceilings.begin() + 5100, (ceiling - 0.8f) / 0.5f);
        // The samples of the limiter over a whole copy of the drums.
        EXPECT_EQ(limited.copy(), BackingRenderer::lookAheadLimit(drums.copy(), ceilings, rate));
        const std::int64_t head = limited.head().frames();
        // With nothing to lower, the head stays the 100 frames the view came with.
        if (!loud) {
            EXPECT_EQ(head, 100);
            continue;
        }
        // The head ends with the last frame the recovering gain still lowers; the song's own
        // stem plays on from there.
        EXPECT_GT(head, 5100);
        // The missing gain of about 0.65 shrinks by a factor of e every 600 frames, so it takes
        // some 10000 frames to sink below float resolution; half the length leaves room for that.
        EXPECT_LT(head, frames / 2);
        EXPECT_NE(limited.at(0, head - 1), drums.at(0, head - 1));
        // Comparing addresses, not values, shows that the rest of the view still reads the shared
        // song and was not copied.
        EXPECT_EQ(limited.pieces(0)[1].data(), song->left.data() + head);
        EXPECT_EQ(limited.pieces(1)[1].data(), song->right.data() + head);
        for (std::int64_t k = 5000; k < 5100; ++k)
            EXPECT_LE(std::fabs(limited.at(0, k) + band.left[static_cast<std::size_t>(k)]), ceiling + 1e-6f)
                << k;
    }
}

// Per channel the drums may keep (ceiling - band) / drums, both scaled by their gains and the
// result held within 0 to 1; the smaller of the two channels decides for both.
TEST(LimitDrumsTest, EachFrameKeepsWhatTheLouderChannelLeavesUnderTheCeiling)
{
    const double rate = 10000;
    const float c = 0.9772372f;
    const std::size_t frames = 2000;
    // Drums of one value per channel beside a shorter band that holds one value per channel over
    // frames 500 … 600; a third group at 5 with a negative gain is never part of the band.
    const struct {
        const char* name;
        float drumsLeft, drumsRight, bandLeft, bandRight;
        std::vector<double> gains;
        // A band at -1.6 is brought nearer to zero by drums at 0.5, so lowering them would only
        // raise the peak, and 1 is expected. A band of 1.2 leaves no room and gives 0. Drums of
        // 1e-10, a drums gain of 0 and an empty gain list all leave the drums untouched.
        float allowed; // over frames 500 … 600, 1 elsewhere
    } cases[] = {
        {"with the drums, left", 0.5f, 0, 0.8f, 0, {1, 1, -1}, (c - 0.8f) / 0.5f},
        {"with the drums, right", 0.5f, -0.5f, 0, -0.8f, {1, 1, -1}, (c - 0.8f) / 0.5f},
        {"the channel with less room", 0.5f, -0.5f, 0.6f, -0.8f, {1, 1, -1}, (c - 0.8f) / 0.5f},
        {"against the drums", 0.5f, -0.5f, -1.6f, 1.6f, {1, 1, -1}, 1},
        {"the band alone past the ceiling", 0.5f, 0, 1.2f, 0, {1, 1, -1}, 0},
        {"all but silent drums", 1e-10f, 0, 1.5f, 0, {1, 1, -1}, 1},
        {"scaled by the gains", 0.25f, 0, 0.4f, 0, {2, 2, -1}, (c - 0.8f) / 0.5f},
        {"no drums gain", 0.5f, 0, 1.2f, 0, {0, 1, -1}, 1},
        {"no gains", 0.5f, 0, 1.2f, 0, {}, 1},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const Stem drums{std::vector<float>(frames, k.drumsLeft), std::vector<float>(frames, k.drumsRight)};
        // Half as long as the drums: frames past its end must count as silence.
        Stem band = Stem::silence(1000);
        std::fill(band.left.begin() + 500, band.left.begin() + 600, k.bandLeft);
        std::fill(band.right.begin() + 500, band.right.begin() + 600, k.bandRight);
        std::vector<StemView> stems{drums, band, constantStem(frames, 5.0f)};
        BackingRenderer::limitDrums(stems, k.gains, c, rate);
        std::vector<float> curve(frames, 1.0f);
        std::fill(curve.begin() + 500, curve.begin() + 600, k.allowed);
        EXPECT_EQ(stems[0].copy(), BackingRenderer::lookAheadLimit(drums, curve, rate));
        // Only the drums are rewritten, even when the band alone passes the ceiling.
        EXPECT_EQ(stems[1].copy(), band);
    }
}

TEST(StrumStepTest, SpacingOfTheStrings)
{
    // Without mute or jitter the step shrinks from 8 ms at velocity 0 to 5 ms at 127. Jitter of 1
    // cannot push it past 8 ms, and jitter of -5 still leaves 3 ms.
    const struct {
        bool muted;
        double velocity;
        double jitter;
        double seconds;
    } cases[] = {
        {false, 127, 0, 0.005}, {true, 100, 1, 0.005}, {false, 0, 1, 0.008},
        {true, 0, -5, 0.003},   {false, 0, 0, 0.008},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(BackingRenderer::strumStep(c.muted, c.velocity, c.jitter), c.seconds, 1e-12);
}

TEST(StemGroupTest, RawValuesAndNames)
{
    using namespace BackingRenderer;
    // The seven groups are numbered 0 to 6, so 7 and -1 are the nearest values outside.
    EXPECT_FALSE(groupFromRaw(7));
    EXPECT_FALSE(groupFromRaw(-1));
    for (const Group group : allGroups)
        EXPECT_EQ(groupFromRaw(index(group)), group);
    EXPECT_EQ(groupName(Group::percussion), "percussion");
    EXPECT_EQ(groupName(Group::drums), "drums");
}

TEST(StemTest, SlicesStopAtTheEnds)
{
    const Stem stem{{1, 2, 3}, {4, 5, 6}};
    // Frames asked for before the start or past the end are dropped, not filled with silence.
    EXPECT_EQ(stem.slice(-2, 10), stem);
    EXPECT_EQ(stem.slice(1, 10), (Stem{{2, 3}, {5, 6}}));
    EXPECT_EQ(stem.slice(3, 3), Stem{});
    Stem target = Stem::silence(3);
    // Shifted by -1, the first source frame falls before the target and is lost; 2 and 3 are
    // doubled to 4 and 6, and the last target frame keeps its 0.
    target.addAt(stem, -1, 2.0f);
    EXPECT_EQ(target.left, (std::vector<float>{4, 6, 0}));
}

} // namespace
} // namespace qv
