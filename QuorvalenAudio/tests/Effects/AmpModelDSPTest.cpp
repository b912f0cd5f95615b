/*
 * Checks the amplifier's saturation curves, then the whole processor against PlainAmp, a second
 * implementation that works through the algorithm one sample at a time. Both get the same input
 * and controls in the same buffers, so differences point to the processor's block handling,
 * smoothing or filter state. The remaining tests use the processor alone or in pairs, comparing a
 * used, altered or out-of-range instance with a plain one. State persists between render calls on
 * one instance, and several tests depend on that.
 */
#include "QuorvalenAudio/Effects/AmpModelDSP.h"

#include "Effects/TestSignals.h"
#include "QuorvalenAudio/Effects/AmpSaturation.h"
#include "QuorvalenAudio/Effects/AmpVoicing.h"
#include "QuorvalenAudio/Effects/CascadedBiquad.h"
#include "QuorvalenAudio/Effects/DCBlocker.h"
#include "QuorvalenAudio/Effects/ToneStackFilter.h"
#include "TestSampleRate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace qv {
namespace {

using test::rate;

TEST(AmpSaturationTest, CeilingPassesUpToNineTenthsAndNeverExceedsOne)
{
    // Equality is exact: up to 0.9 the ceiling must hand the value through untouched, so quiet
    // playing is not coloured.
    for (float y = -0.9f; y <= 0.9f; y += 0.01f) {
        EXPECT_EQ(softCeiling(y), y);
    }
    for (float y : {0.95f, 1.0f, 1.4f, 5.0f, 1e6f, -2.0f, -1e9f}) {
        const float out = softCeiling(y);
        EXPECT_LE(std::fabs(out), 1.0f);
        EXPECT_GT(std::fabs(out), 0.9f);
        EXPECT_EQ(std::signbit(out), std::signbit(y));
    }
}

TEST(AmpSaturationTest, CurvesKeepSilenceSilentAndTheDiodeIsAsymmetric)
{
    // The bias arguments are not zero, so this shows that each curve removes the offset its own
    // bias creates.
    EXPECT_FLOAT_EQ(tubeSaturate(0.0f, 0.3f), 0.0f);
    EXPECT_FLOAT_EQ(diodeSaturate(0.0f, 0.4f), 0.0f);
    // Far into saturation the diode settles at 0.8 on the positive side and -0.5 on the negative.
    EXPECT_NEAR(diodeSaturate(100.0f, 0.0f), 0.8f, 1e-6f);
    EXPECT_NEAR(diodeSaturate(-100.0f, 0.0f), -0.5f, 1e-6f);
    EXPECT_NEAR(solidSaturate(1000.0f), 1.0f, 1e-4f);
    EXPECT_NEAR(fastTanh(0.5f), std::tanh(0.5f), 1e-6f);
}

std::vector<float> render(AmpModelDSP& amp, const std::vector<float>& input)
{
    return test::runBlocks(amp, input, rate);
}

// The amplifier one sample at a time, each step as plainly as it can be written, to hold the
// processor's pipelined and chunked rendering to the same result.
class PlainAmp {
public:
    // Brace initialisation fills these by position, so changing the order silently swaps knobs in
    // the test below.
    struct Controls {
        float gain, bass, mid, treble, drive, master, blend;
    };

    PlainAmp(AmpModel model, float sr)
    {
        const AmpPreset record = ampPreset(model);
        const AmpVoicing voicing = ampVoicing(model);
        type_ = record.saturation;
        amount_ = record.saturationAmount;
        tubeBias_ = record.tubeBias;
        baseDriveDB_ = voicing.baseDriveDB;
        sagEnabled_ = voicing.sagEnabled;
        sagAmount_ = voicing.sagAmount;
        smoothCoef_ = coefficient(0.02f, sr);
        sagAttack_ = coefficient(0.01f, sr);
        sagRelease_ = coefficient(0.15f, sr);
        // The bias follower is updated on each oversampled value, four times per input sample, so
        // its time constants are worked out at 4 * sr.
        biasAttack_ = coefficient(0.005f, 4 * sr);
        biasRelease_ = coefficient(0.08f, 4 * sr);
        for (CascadedBiquad<4>* cascade : {&up_, &down_, &dryUp_, &dryDown_}) {
            for (int k = 0; k < 4; ++k) {
                // These four Q values, about 0.51, 0.60, 0.90 and 2.56, turn four second-order
                // sections into one eighth-order Butterworth low-pass. Its corner, 0.45 of the
                // sample rate, is 21600 Hz at 48000, just under half the input rate.
                const float q = 0.5f / std::cos(static_cast<float>(2 * k + 1) * 3.1415925f / 16.0f);
                cascade->stages[static_cast<std::size_t>(k)].setLowPass(0.45f * sr, q, 4 * sr);
            }
        }
        tone_.configure(model, sr);
        for (std::size_t i = 0; i < eq_.size(); ++i) {
            const EQBand& band = record.eqBands[i];
            eq_[i].setPeak(band.freq, band.q, 1.5f * band.gain, sr);
        }
        // A presence of 0.5 is flat; 0 and 1 give -4 and +4 dB. The depth shelf is the same for
        // all models.
        presence_.setHighShelf(4000, (record.presence - 0.5f) * 8, sr);
        depth_.setLowShelf(80, 2.5f, sr);
    }

    void process(float* buffer, int n, const Controls& c)
    {
        // The gain knob spans 36 dB around its middle: 0 gives -18 dB, 0.5 gives 0, 0.8 gives
        // 10.8, and 1 or more gives 18.
        const float gainDB = c.gain <= 0 ? -18.0f : (std::min(c.gain, 1.0f) - 0.5f) * 36;
        const float d = c.drive <= 0 ? 0.0f : std::min(c.drive, 1.0f);
        const float preGain = std::pow(10.0f, (baseDriveDB_ + gainDB + (amount_ * 12 + 18) * d) / 20);
        const float p = 0.25f * preGain;
        // Probes the curve with a level of 0.25 after the pre-gain, in both polarities because the
        // curve may be asymmetric. The bias share of 0.25 is the one the signal loop uses at rest.
        const float a = (std::fabs(saturate(type_, p, 0.25f * tubeBias_))
                         + std::fabs(saturate(type_, -p, 0.25f * tubeBias_)))
                        / 2;
        // Make-up gain that brings the probed level to 0.1875 whatever the drive, then lets 0.3 of
        // the gain knob's decibels through: +18 dB of gain raises it by 5.4 dB. The lower limit on
        // a prevents division by zero.
        const float comp = std::pow(10.0f, 0.3f * gainDB / 20) * 0.1875f / std::max(a, 0.000001f);
        const float mv = c.master <= 0 ? 0.0f : std::min(c.master, 1.0f);
        // The square makes the knob finer at the low end: 0.5 gives 0.35 and 1 gives 1.4.
        const float masterGain = 1.4f * mv * mv;
        // A real pre-gain is a power of ten and so positive, which leaves -1 free to mean not
        // started. The first buffer jumps straight to its targets, so playing does not begin with
        // a fade.
        if (pre_ < 0) {
            pre_ = preGain;
            comp_ = comp;
            master_ = masterGain;
        }
        for (int i = 0; i < n; ++i) {
            const float x = buffer[i];
            pre_ += smoothCoef_ * (preGain - pre_);
            comp_ += smoothCoef_ * (comp - comp_);
            master_ += smoothCoef_ * (masterGain - master_);
            std::array<float, 4> upsampled{};
            for (int k = 0; k < 4; ++k) {
                // Four-times oversampling by zero stuffing: one scaled sample, then three zeros,
                // with the low-pass filling in between. The factor 4 makes up for the level lost
                // to the zeros.
                upsampled[static_cast<std::size_t>(k)] = up_.process(k == 0 ? pre_ * x * 4 : 0.0f);
            }
            float w = 0;
            for (int k = 0; k < 4; ++k) {
                const float v = upsampled[static_cast<std::size_t>(k)];
                biasState_ +=
                    (std::fabs(v) > biasState_ ? biasAttack_ : biasRelease_) * (std::fabs(v) - biasState_);
                // The bias deepens with level, from 0.25 of tubeBias_ at rest to 0.55 once the
                // follower reaches 2.
                const float b = tubeBias_ * (0.25f + 0.15f * std::min(biasState_, 2.0f));
                const float y = down_.process(saturate(type_, v, b));
                // One result in four is kept, but the filter has to run on all four or its state
                // would fall behind.
                if (k == 0) {
                    w = y;
                }
            }
            w = dc_.process(w) * comp_;
            for (BiquadFilter& band : eq_) {
                w = band.process(w);
            }
            if (sagEnabled_) {
                envelope_ +=
                    (std::fabs(w) > envelope_ ? sagAttack_ : sagRelease_) * (std::fabs(w) - envelope_);
                // Sag acts as a compressor above 0.35. With sagAmount_ at 0 the ratio is 2.5, so
                // an envelope of 0.7 gives a reduction of 0.6 * 0.35 / 0.7 = 0.3 and a factor of
                // 0.7.
                if (envelope_ > 0.35f) {
                    const float ratio = 2.5f + 2 * sagAmount_;
                    const float reduction =
                        (1 - 1 / ratio) * (envelope_ - 0.35f) / std::max(envelope_, 0.001f);
                    w *= std::max(1 - reduction, 0.4f);
                }
            }
            w = depth_.process(presence_.process(tone_.process(w, c.bass, c.mid, c.treble)));
            // At full blend the clean path is skipped altogether, so its filters do not advance;
            // the processor has to treat them the same way to match afterwards.
            if (c.blend >= 1) {
                buffer[i] = softCeiling(w * master_);
                continue;
            }
            float clean = 0;
            for (int k = 0; k < 4; ++k) {
                // The dry signal takes the same up and down filters as the driven one, without the
                // curve between them. Both therefore carry the same filter delay and can be mixed
                // without cancelling each other.
                const float y = dryDown_.process(dryUp_.process(k == 0 ? 4 * x : 0.0f));
                if (k == 0) {
                    clean = y;
                }
            }
            clean = dryDc_.process(clean);
            buffer[i] = softCeiling((c.blend * w + (1 - c.blend) * clean) * master_);
        }
    }

private:
    // Coefficient of a one-pole follower that covers about 63 percent of a step in the given time:
    // 0.02 s at 48000 gives about 0.00104 per sample.
    static float coefficient(float seconds, float rate) { return 1 - std::exp(-1 / (seconds * rate)); }

    SaturationType type_ = SaturationType::tube;
    float amount_ = 0, tubeBias_ = 0, baseDriveDB_ = 0, sagAmount_ = 0;
    bool sagEnabled_ = false;
    float smoothCoef_ = 0, sagAttack_ = 0, sagRelease_ = 0, biasAttack_ = 0, biasRelease_ = 0;
    CascadedBiquad<4> up_, down_, dryUp_, dryDown_;
    DCBlocker dc_, dryDc_;
    ToneStackFilter tone_;
    std::array<BiquadFilter, 5> eq_{};
    BiquadFilter presence_, depth_;
    float biasState_ = 0, envelope_ = 0, pre_ = -1, comp_ = 1, master_ = 1;
};

// Every model, with and without the clean path, in buffers that do not line up with the processor's
// own stretches, with the gain, drive and master moved half-way so that the smoothed gains glide, and
// a stretch at full blend between two with the clean path.
TEST(AmpModelDSPTest, GivesTheSamplesOfTheStepByStepAlgorithm)
{
    const std::vector<float> phrase = test::bassPhrase(rate);
    const std::vector<float> input(phrase.begin(), phrase.begin() + 24000);
    constexpr int block = 300;
    const PlainAmp::Controls first{0.8f, 0.7f, 0.35f, 0.6f, 0.5f, 0.9f, 1.0f};
    for (AmpModel model : allAmpModels) {
        for (float blend : {1.0f, 0.6f, 0.0f}) {
            // A new pair for each model and blend, so both sides start from the same empty state.
            AmpModelDSP amp;
            amp.currentModel = model;
            PlainAmp plain(model, rate);
            PlainAmp::Controls c = first;
            std::vector<float> expected = input;
            std::vector<float> actual = input;
            for (std::size_t start = 0; start < input.size(); start += block) {
                if (start >= input.size() / 2) {
                    c.gain = 0.3f;
                    c.drive = 0.9f;
                    c.master = 0.5f;
                }
                // A stretch at full blend, where the clean path's filters rest and keep their state.
                c.blend = start >= input.size() / 4 && start < input.size() / 3 ? 1.0f : blend;
                // The controls are written before every buffer, so both sides see a change at the
                // same sample. Of the 80 buffers, the seven starting from 6000 to 7800 run at full
                // blend, and the knobs move at 12000.
                amp.gain = c.gain;
                amp.bass = c.bass;
                amp.mid = c.mid;
                amp.treble = c.treble;
                amp.drive = c.drive;
                amp.master = c.master;
                amp.blend = c.blend;
                const int n = static_cast<int>(std::min<std::size_t>(block, input.size() - start));
                plain.process(expected.data() + start, n, c);
                amp.process(actual.data() + start, n, rate);
            }
            for (std::size_t i = 0; i < input.size(); ++i) {
                // The tolerance leaves room for rounding, since the two sides may do their
                // arithmetic in a different order.
                ASSERT_NEAR(actual[i], expected[i], 1e-5f)
                    << rawValue(model) << " blend " << blend << " at " << i;
            }
        }
    }
}

TEST(AmpModelDSPTest, OutputStaysWithinOneForEveryModelAndBlend)
{
    const std::vector<float> phrase = test::bassPhrase(rate);
    std::vector<float> loud(phrase.begin(), phrase.begin() + 48000);
    for (float& v : loud) {
        v *= 4.0f;
    }
    for (AmpModel model : allAmpModels) {
        // Blend 0 matters here too: the clean path is still multiplied by a master of up to 1.4,
        // so only the ceiling holds it within 1.
        for (float blend : {0.0f, 0.3f, 0.85f, 1.0f}) {
            AmpModelDSP amp;
            amp.currentModel = model;
            amp.gain = 1.0f;
            amp.drive = 1.0f;
            amp.master = 1.0f;
            amp.bass = 1.0f;
            amp.blend = blend;
            for (float v : render(amp, loud)) {
                ASSERT_LE(std::fabs(v), 1.0f) << rawValue(model) << " blend " << blend;
            }
        }
    }
}

TEST(AmpModelDSPTest, ResetRestartsLikeANewProcessorWithoutAFadeIn)
{
    const std::vector<float> phrase = test::bassPhrase(rate);
    AmpModelDSP used;
    used.currentModel = AmpModel::orange;
    used.gain = 0.8f;
    render(used, phrase);
    // The settings are not assigned again after reset, so exact equality also shows that reset
    // keeps the model and gain and clears only the running state.
    used.reset();
    AmpModelDSP fresh;
    fresh.currentModel = AmpModel::orange;
    fresh.gain = 0.8f;
    const std::vector<float> a = render(used, {phrase.begin(), phrase.begin() + 4800});
    const std::vector<float> b = render(fresh, {phrase.begin(), phrase.begin() + 4800});
    EXPECT_EQ(a, b);
}

TEST(AmpModelDSPTest, AssigningTheSameModelDoesNotReconfigureButAnotherDoes)
{
    const std::vector<float> phrase = test::bassPhrase(rate);
    const std::vector<float> first(phrase.begin(), phrase.begin() + 24000);
    const std::vector<float> second(phrase.begin() + 24000, phrase.begin() + 48000);
    AmpModelDSP reference;
    AmpModelDSP same;
    AmpModelDSP other;
    render(reference, first);
    render(same, first);
    render(other, first);
    // This is the model the processor starts with. The second part goes on from the state left by
    // the first, so even a needless clearing of the filters would break the equality.
    same.currentModel = AmpModel::svt;
    other.currentModel = AmpModel::gk;
    const std::vector<float> expected = render(reference, second);
    EXPECT_EQ(render(same, second), expected);
    EXPECT_NE(render(other, second), expected);
}

TEST(AmpModelDSPTest, GainAboveOneActsAsOne)
{
    const std::vector<float> phrase = test::bassPhrase(rate);
    AmpModelDSP atOne;
    AmpModelDSP above;
    atOne.gain = 1.0f;
    above.gain = 7.5f;
    EXPECT_EQ(render(atOne, phrase), render(above, phrase));
}

TEST(AmpModelDSPTest, BlendZeroGivesTheCleanPathTimesMaster)
{
    AmpModelDSP amp;
    amp.currentModel = AmpModel::darkglass;
    amp.blend = 0.0f;
    amp.master = 0.5f;
    // Gain and drive are at full so that any leak of the driven path into the result would upset
    // the ratio.
    amp.gain = 1.0f;
    amp.drive = 1.0f;
    const std::vector<float> in = test::sine(220.0f, rate, 24000, 0.3f);
    const std::vector<float> out = render(amp, in);
    // Clean path: the oversampling filters pass 220 Hz at unity, master 0.5 gives 1.4 × 0.25.
    EXPECT_NEAR(test::rms(out, 12000) / test::rms(in, 12000), 1.4 * 0.25, 0.01);
}

TEST(AmpModelDSPTest, ADisabledAmpLeavesTheBufferAndSampleRateAlone)
{
    AmpModelDSP amp;
    amp.isEnabled = false;
    std::vector<float> in = test::sine(55.0f, rate, 512);
    const std::vector<float> copy = in;
    amp.process(in.data(), 512, 44100.0f);
    EXPECT_EQ(in, copy);
    EXPECT_EQ(amp.sampleRate(), 48000.0f);
    amp.isEnabled = true;
    // Zero samples are enough for an enabled amplifier to take on the new rate, while the disabled
    // call above left it alone.
    amp.process(in.data(), 0, 44100.0f);
    EXPECT_EQ(amp.sampleRate(), 44100.0f);
}

// PlainAmp reads the same voicing records as the processor, so the sample comparison cannot notice
// a changed entry; these fixed values can.
TEST(AmpModelDataTest, VoicingsMatchTheModelRecords)
{
    EXPECT_EQ(ampVoicing(AmpModel::darkglass).baseDriveDB, 10.0f);
    EXPECT_FALSE(ampVoicing(AmpModel::gk).sagEnabled);
    EXPECT_TRUE(ampVoicing(AmpModel::orange).sagEnabled);
    EXPECT_EQ(ampVoicing(AmpModel::bassman).trebleFreq, 2500.0f);
}

} // namespace
} // namespace qv
