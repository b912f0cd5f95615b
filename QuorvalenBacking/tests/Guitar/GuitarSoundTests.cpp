/*
 * Checks the guitar's sound processing on synthetic signals: filters, drive, style tones, wah and
 * phaser. Most tests feed a sine, an impulse or silence through one stage and check a property
 * such as peak level, length or exact equality. Tones can also record peaks in a GuitarPeaks
 * during one pass and read them back in a later one, so there the recording pass has to run first.
 * The last test compares the stages with stored reference samples.
 */
#include "QuorvalenBacking/Effects/Phaser.h"
#include "QuorvalenBacking/Guitar/Biquad.h"
#include "QuorvalenBacking/Guitar/GuitarDrive.h"
#include "QuorvalenBacking/Guitar/GuitarPeaks.h"
#include "QuorvalenBacking/Guitar/GuitarTone.h"
#include "QuorvalenBacking/Guitar/GuitarWah.h"

#include "SampleReference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace qv {
namespace {

// Samples per second for the whole suite. Delays and lengths written as sample counts below rest
// on it: 4410 samples are 0.1 s, and a 0.12 s echo lands on sample 5292.
constexpr double soundRate = 44100;

// Starts at phase zero with `level` as amplitude. The highest sample can fall slightly below
// `level` when no sample hits the crest, which is why tests compare with the measured peak of the
// input.
std::vector<float> sineOf(double frequency, double level, std::size_t count)
{
    std::vector<float> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        samples[i] = static_cast<float>(level * std::sin(2 * std::numbers::pi * frequency * i / soundRate));
    }
    return samples;
}

// Also fails the calling test on a NaN or infinity, which a plain maximum could let through, since
// comparisons with NaN are false. An empty buffer gives 0.
float peakLevel(const std::vector<float>& samples)
{
    float peak = 0;
    for (const float sample : samples) {
        EXPECT_TRUE(std::isfinite(sample));
        peak = std::max(peak, std::abs(sample));
    }
    return peak;
}

// A sweep through several filters must give, bit for bit, what one pass per filter gives, for
// every count of filters, those past the longest sweep included.
TEST(BiquadTest, FiltersInSeriesMatchOnePassEach)
{
    const std::vector<Biquad> chain{
        Biquad::highPass(90, soundRate, 1.414),  Biquad::highPass(90, soundRate, 1.414),
        Biquad::peak(700, soundRate, 1.4, 1.6),  Biquad::peak(3200, soundRate, 0.7, 2),
        Biquad::lowPass(4000, soundRate, 1.414), Biquad::lowPass(4000, soundRate, 1.414),
        Biquad::peak(250, soundRate, 1.2, 1.6),  Biquad::lowPass(9000, soundRate, 1.414)};
    std::vector<float> input = sineOf(110, 0.5, 3000);
    // A single spike on top of the sine excites all frequencies, so filters far from 110 Hz have
    // something to work on too.
    input[17] = 0.9F;
    // Starts at zero filters, where the sweep gets an empty span and has to leave the samples
    // alone, and ends with all eight.
    for (std::size_t count = 0; count <= chain.size(); ++count) {
        std::vector<float> expected = input;
        for (std::size_t k = 0; k < count; ++k) {
            chain[k].apply(expected);
        }
        std::vector<float> swept = input;
        Biquad::applyInSeries(swept, std::span(chain).first(count));
        // Exact equality on purpose: a sweep that regrouped the arithmetic could differ in the
        // last bits and would fail here.
        ASSERT_EQ(swept, expected) << count << " filters";
    }
}

TEST(GuitarDriveTest, EdgesOfTheBuffer)
{
    const std::vector<float> empty;
    const std::vector<float> some{0.1F, 0.2F};
    // With one side empty the pair comes back unchanged; the other side is not cut to length zero.
    EXPECT_EQ(GuitarDrive::process(empty, some, false, soundRate), std::pair(empty, some));
    // Sides of unequal length are cut to the shorter one, here 2000 samples.
    const auto [left, right] =
        GuitarDrive::process(sineOf(110, 0.5, 3000), sineOf(110, 0.5, 2000), true, soundRate);
    EXPECT_EQ(left.size(), 2000U);
    EXPECT_EQ(right.size(), 2000U);
    // Silence has a peak of zero, so any scaling by the peak has nothing to divide by. The output
    // has to be exact zeros, and peakLevel also rules out NaN.
    const std::vector<float> silence(1000, 0.0F);
    const auto quiet = GuitarDrive::process(silence, silence, false, soundRate);
    EXPECT_EQ(peakLevel(quiet.first), 0.0F);
    EXPECT_EQ(peakLevel(quiet.second), 0.0F);
}

TEST(GuitarDriveTest, ImpulseSpreadsWideAndTheLevelHoldsThePeak)
{
    std::vector<float> impulse(2000, 0.0F);
    impulse[0] = 0.6F;
    const std::vector<float> silence(2000, 0.0F);
    const auto [left, right] = GuitarDrive::process(impulse, silence, false, soundRate);
    // Both sides carry one mono signal: the right side is 0.25 of it at once and 0.85 of it
    // 617 samples later, the left the other way round.
    for (std::size_t i = 0; i < 617; ++i) {
        ASSERT_NEAR(right[i], left[i] * 0.25F / 0.85F, 1e-6) << i;
    }
    // Subtracting the instant share leaves only the part delayed by 617 samples: (0.85 − 0.25² /
    // 0.85), about 0.78, of the mono signal at sample 3. The bound of 0.2 therefore holds that
    // sample to about 0.26.
    EXPECT_NEAR(right[617 + 3] - 0.25F * left[617 + 3] / 0.85F, 0, 0.2F);
    // The louder side may exceed the input peak by a tenth at most, 0.66 for an impulse of 0.6;
    // the last term only absorbs rounding.
    EXPECT_LE(std::max(peakLevel(left), peakLevel(right)), 1.1F * 0.6F + 1e-6F);
    for (const bool heavy : {false, true}) {
        const auto driven =
            GuitarDrive::process(sineOf(82, 0.4, 8000), sineOf(82, 0.3, 8000), heavy, soundRate);
        // The louder of the two inputs sets the limit: 1.1 × 0.4 = 0.44, although the right side
        // peaks at 0.3.
        EXPECT_LE(std::max(peakLevel(driven.first), peakLevel(driven.second)), 1.1F * 0.4F + 1e-6F);
    }
}

TEST(GuitarDriveTest, HeavyGateClosesOnAQuietTail)
{
    // Half a second in all: 0.1 s loud, then 0.4 s with an amplitude of only 0.0005.
    std::vector<float> signal = sineOf(110, 0.5, 22050);
    for (std::size_t i = 4410; i < signal.size(); ++i) {
        signal[i] *= 0.001F; // −66 dB below the loud start once normalised
    }
    const auto heavy = GuitarDrive::process(signal, signal, true, soundRate);
    const auto normal = GuitarDrive::process(signal, signal, false, soundRate);
    // Only the last 0.1 s is measured. It begins 0.3 s after the drop, which leaves the gate time
    // to close.
    const std::vector<float> heavyTail(heavy.first.end() - 4410, heavy.first.end());
    const std::vector<float> normalTail(normal.first.end() - 4410, normal.first.end());
    EXPECT_LT(peakLevel(heavyTail), peakLevel(normalTail) * 1e-3F);
    // Keeps the comparison above meaningful: the normal drive must still sound in the tail, and
    // louder than the 0.0005 that went in, so the heavy tail is small because of the gate and not
    // because both are silent.
    EXPECT_GT(peakLevel(normalTail), 1e-3F);
}

TEST(GuitarToneTest, StylePresetsAndNeutral)
{
    EXPECT_EQ(GuitarTone::forStyle("chaCha"), GuitarTone::forStyle("samba"));
    EXPECT_EQ(GuitarTone::forStyle("popBallad"), GuitarTone::forStyle("hipHop"));
    EXPECT_EQ(GuitarTone::forStyle("neoSoul"), GuitarTone::forStyle("hipHop"));
    EXPECT_EQ(GuitarTone::forStyle(""), GuitarTone::neutral());
    // Ids are matched as written: with a capital letter the lookup ends at the neutral tone
    // instead of a preset.
    EXPECT_EQ(GuitarTone::forStyle("Rock"), GuitarTone::neutral());
    const GuitarTone metal = GuitarTone::forStyle("metal");
    // Metal only raises the flag for the heavy drive; the tone's own drive and fuzz amounts stay
    // at zero.
    EXPECT_TRUE(metal.heavyDrive);
    EXPECT_EQ(metal.drive, 0);
    EXPECT_EQ(metal.fuzz, 0);
    const auto input = sineOf(220, 0.3, 500);
    // The neutral tone has to hand back the very same samples, not merely close ones.
    EXPECT_EQ(GuitarTone::neutral().process(input, input, soundRate), std::pair(input, input));
}

TEST(GuitarToneTest, EveryPresetKeepsThePeak)
{
    const auto input = sineOf(196, 0.45, 12000);
    for (const char* id : {"rock", "blues", "funk", "disco", "jazz", "bossa", "samba", "reggae", "soul",
                           "trainBeat", "punk", "popBallad", "metal"}) {
        const GuitarTone tone = GuitarTone::forStyle(id);
        // Whatever a preset filters, compresses or distorts, its output is brought back to the
        // peak of its input, so changing style does not change the peak level.
        EXPECT_NEAR(peakLevel(tone.processChannel(input, soundRate)), peakLevel(input), 1e-6F) << id;
        const auto [left, right] = tone.process(input, input, soundRate);
        // Delays must not lengthen the buffer: echoes that would fall past the end are dropped.
        EXPECT_EQ(left.size(), input.size()) << id;
        EXPECT_EQ(right.size(), input.size()) << id;
    }
    // Empty and all-zero buffers have no peak to restore and come back as they were.
    EXPECT_TRUE(GuitarTone::forStyle("rock").processChannel({}, soundRate).empty());
    EXPECT_EQ(GuitarTone::forStyle("rock").processChannel({0, 0, 0}, soundRate),
              (std::vector<float>{0, 0, 0}));
}

// A stretch of a bus taken through the tone with the whole bus's peaks sounds as the whole bus
// does there, whatever the tone does with them (restores the level, compresses, drives, fuzzes);
// peaks measured through another tone are not taken.
TEST(GuitarToneTest, AStretchTakesTheWholeBusPeaks)
{
    // Loud, then long and soft: the stretch, late in the soft part, never reaches the bus's peak.
    std::vector<float> whole = sineOf(196, 0.45, 40000);
    // The first 12000 samples peak at 0.45, the rest at 0.135. The stretch starts at sample 24000,
    // so measured alone it would be judged against 0.135.
    for (std::size_t i = 12000; i < whole.size(); ++i)
        whole[i] *= 0.3F;
    const std::vector<float> stretch(whole.begin() + 24000, whole.end());
    for (const char* id : {"reggae", "jazz", "soul", "punk"}) {
        const GuitarTone tone = GuitarTone::forStyle(id);
        GuitarPeaks song;
        // The second pointer receives the peaks and the first supplies them. This pass over the
        // whole bus fills `song`, so it must come before the passes that read it.
        const auto processed = tone.processChannel(whole, soundRate, PeakTaker(nullptr, &song, tone, 0));
        const auto alone = tone.processChannel(stretch, soundRate);
        const auto taken = tone.processChannel(stretch, soundRate, PeakTaker(&song, nullptr, tone, 0));
        // The peaks were recorded under another tone, so they are refused and the result must
        // equal the stretch processed on its own.
        const auto otherTone = tone.processChannel(
            stretch, soundRate, PeakTaker(&song, nullptr, GuitarTone::forStyle("blues"), 0));
        float largest = 0, ownLargest = 0;
        // Skips the first 8000 samples, about 0.18 s. The stretch starts without the sound that
        // came before it in the whole bus, so filters and level followers need time to settle.
        for (std::size_t k = 8000; k < stretch.size(); ++k) {
            largest = std::max(largest, std::abs(taken[k] - processed[24000 + k]));
            ownLargest = std::max(ownLargest, std::abs(alone[k] - processed[24000 + k]));
        }
        EXPECT_LT(largest, 1e-4F) << id;
        // Proves that the peaks matter: without them the result is off by more than ten times the
        // tolerance allowed with them.
        EXPECT_GT(ownLargest, 1e-3F) << id;
        EXPECT_EQ(otherTone, alone) << id;
    }
}

TEST(GuitarToneTest, FuzzClipsAsymmetricallyAndSlapbackEchoesOnce)
{
    GuitarTone fuzz;
    fuzz.fuzz = 1;
    // At 100 Hz one cycle takes 441 samples, so this is two full cycles and holds both half-waves.
    const auto sine = sineOf(100, 0.5, 882);
    const auto clipped = fuzz.processChannel(sine, soundRate);
    const auto [low, high] = std::minmax_element(clipped.begin(), clipped.end());
    EXPECT_NEAR(*high, peakLevel(sine), 1e-6F);
    // The negative side is clipped at 0.7 of the positive one: about −0.35 against 0.5. The
    // positive side keeps the input peak.
    EXPECT_NEAR(*low, -0.7F * peakLevel(sine), 1e-6F);

    GuitarTone slap;
    // Delay in seconds, then level: 0.12 × 44100 = 5292, so the click returns there at half its
    // height.
    slap.slapback = {0.12, 0.5F};
    std::vector<float> click(6000, 0.0F);
    click[0] = 1;
    const auto echoed = slap.processChannel(click, soundRate);
    EXPECT_FLOAT_EQ(echoed[0], 1);
    EXPECT_FLOAT_EQ(echoed[5292], 0.5F);
    // The click and its echo are the only nonzero samples, so nothing is smeared around either of
    // them.
    EXPECT_EQ(std::count_if(echoed.begin(), echoed.end(), [](float x) { return x != 0; }), 2);
    // Shorter than the delay, so no echo fits and the buffer stays the same.
    const std::vector<float> shortClick{1, 0, 0};
    EXPECT_EQ(slap.processChannel(shortClick, soundRate), shortClick);
}

TEST(GuitarWahTest, OffLeavesTheBufferAndFullLeavesOnlyTheBand)
{
    const auto input = sineOf(700, 0.5, 4000);
    EXPECT_EQ(GuitarWah::process(input, soundRate, 0), input);
    EXPECT_TRUE(GuitarWah::process({}, soundRate, 1).empty());
    const auto wet = GuitarWah::process(input, soundRate, 1);
    const auto half = GuitarWah::process(input, soundRate, 0.5F);
    // The amount is a plain linear mix of dry and wet, with no level correction after it. At 700
    // Hz a cycle is 63 samples; 97 has no common factor with that, so the 42 samples checked all
    // sit at different phases.
    for (std::size_t i = 0; i < input.size(); i += 97) {
        ASSERT_NEAR(half[i], 0.5F * wet[i] + 0.5F * input[i], 1e-5F) << i;
    }
}

// The drive, tone, wah and phaser must keep giving the samples they gave when the references
// were made, over a plucked-like decaying chord.
TEST(GuitarSoundReferenceTest, ChainsMatchTheReferences)
{
    // 0.2 s, over which the envelope falls to exp(−1.2), about 0.30. The two sides carry different
    // pitches, so mixing them up would change the result.
    std::vector<float> left(8820), right(8820);
    for (std::size_t i = 0; i < left.size(); ++i) {
        const double t = static_cast<double>(i) / soundRate;
        const double decay = std::exp(-t * 6);
        left[i] = static_cast<float>(decay
                                     * (0.3 * std::sin(2 * std::numbers::pi * 110 * t)
                                        + 0.2 * std::sin(2 * std::numbers::pi * 164.8 * t)));
        right[i] = static_cast<float>(decay * 0.4 * std::sin(2 * std::numbers::pi * 220.5 * t));
    }
    for (const bool heavy : {false, true}) {
        const auto [driveLeft, driveRight] = GuitarDrive::process(left, right, heavy, soundRate);
        // The right side is enough to notice changes on either input, as the drive feeds both
        // sides from one mono signal.
        expectSamplesMatchReference(heavy ? "drive-heavy" : "drive-normal", driveRight, 13);
    }
    for (const char* id : {"rock", "funk", "disco", "punk", "popBallad", "trainBeat"}) {
        expectSamplesMatchReference(std::string("tone-") + id,
                                    GuitarTone::forStyle(id).process(left, right, soundRate).second, 13);
    }
    // A partial amount brings both the dry and the wet path into the reference.
    expectSamplesMatchReference("wah", GuitarWah::process(left, soundRate, 0.7F), 13);
    expectSamplesMatchReference("phaser", Phaser::process(left, soundRate, 0.6F, 1.0), 13);
}

} // namespace
} // namespace qv
