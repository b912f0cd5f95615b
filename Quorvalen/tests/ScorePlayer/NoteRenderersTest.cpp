/*
 * Checks the rendered sound of single notes and the cache that keeps such renders. A constant
 * recording exposes the gain envelope directly, while pure tones let the pitch be measured by
 * counting zero crossings over a chosen window of frames. Bend curves are sampled as plain
 * functions of time before any audio is involved, and the cache test uses silent buffers because
 * only their length matters.
 */
#include "ScorePlayer/NoteRenderers.h"
#include "ScorePlayer/NoteRenderCache.h"

#include "Audio/AudioFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qv {
namespace {

constexpr double rate = 48000;

// With every sample at 1, each output frame equals the gain applied to it.
SampleBuffer constantSample(double seconds, float value = 1.0f)
{
    SampleBuffer buffer = SampleBuffer::silent(rate, 1, static_cast<std::size_t>(seconds * rate));
    std::fill(buffer.channels[0].begin(), buffer.channels[0].end(), value);
    return buffer;
}

TEST(NoteRenderersTest, APlainNoteIsCutAndFadedOverItsRelease)
{
    const auto note = NoteRenderers::sampleNote(constantSample(2), 0.5, 0.08, 0.5f, 1.0);
    ASSERT_TRUE(note);
    // The length is the 0.5 s note plus its 0.08 s release, so the fade comes after the note and
    // does not shorten it.
    const auto frames = static_cast<std::size_t>(0.58 * rate);
    ASSERT_EQ(note->frameCount(), frames);
    EXPECT_EQ(note->sampleRate, rate);
    EXPECT_FLOAT_EQ(note->channels[0][0], 0.5f);
    // The fade covers the last 3840 frames. The frame just before it is still at full gain, the
    // middle is at half, and the final frame is one step above zero, 0.5 / 3840.
    EXPECT_FLOAT_EQ(note->channels[0][frames - static_cast<std::size_t>(0.08 * rate) - 1], 0.5f);
    EXPECT_NEAR(note->channels[0][frames - static_cast<std::size_t>(0.04 * rate)], 0.25f, 1e-4);
    EXPECT_NEAR(note->channels[0][frames - 1], 0.5f / (0.08 * rate), 1e-6);

    // A transposed note declares the rate that transposes it and lasts the same time there.
    const auto up = NoteRenderers::sampleNote(constantSample(2), 0.5, 0.08, 1.0f, 2.0);
    ASSERT_TRUE(up);
    EXPECT_EQ(up->sampleRate, 2 * rate);
    EXPECT_NEAR(up->duration(), 0.58, 1e-4);
    // A recording shorter than the note ends the note.
    EXPECT_EQ(NoteRenderers::sampleNote(constantSample(0.1), 0.5, 0.08, 1.0f, 1.0)->frameCount(),
              static_cast<std::size_t>(0.1 * rate));
}

TEST(NoteRenderersTest, TechniquesShapeTheSound)
{
    const auto tone = test::toneAfterSilence(110, rate, 0, 2);
    // Ghost: a 20 ms click at 25/127, whatever the velocity.
    const auto ghost = NoteRenderers::ghostTone(tone);
    ASSERT_TRUE(ghost);
    EXPECT_EQ(ghost->frameCount(), static_cast<std::size_t>(0.02 * rate));
    EXPECT_NEAR(ghost->channels[0][0], 0.5f * 25 / 127, 1e-6);

    // Harmonic: a sine at the harmonic's pitch, not the recording.
    const auto harmonic = NoteRenderers::harmonicTone(tone, 69, 0.5, 0.08, 1.0f);
    ASSERT_TRUE(harmonic);
    // 440 Hz is MIDI note 69 and four times the 110 Hz recording, so a render that leaked the
    // recording's own pitch would fail.
    EXPECT_NEAR(test::zeroCrossingFrequency(harmonic->channels[0], rate, 2400, 19200), 440, 2);

    // Vibrato: steady for 80 ms, then swinging around the pitch.
    const auto vibrato = NoteRenderers::vibratoNote(tone, 1.0, 1.0, 0.08, 1.0f);
    ASSERT_TRUE(vibrato);
    // 3600 frames are 75 ms, just inside the steady part.
    EXPECT_NEAR(test::zeroCrossingFrequency(vibrato->channels[0], rate, 0, 3600), 110, 0.5);
    // The window is only about 42 ms long, because one spanning whole swings would average back
    // towards 110 Hz.
    const double swing = test::zeroCrossingFrequency(vibrato->channels[0], rate, 15000, 17000);
    EXPECT_GT(std::fabs(swing - 110), 0.5);

    // A full bend ends a whole tone up.
    const auto bent = NoteRenderers::bentNote(tone, NoteRenderers::bendCurve(Bend::Kind::bend, 4, 1.0), 1.0,
                                              1.0, 0.08, 1.0f);
    ASSERT_TRUE(bent);
    EXPECT_NEAR(test::zeroCrossingFrequency(bent->channels[0], rate, 24000, 36000),
                110 * std::pow(2, 2.0 / 12), 1);
}

TEST(NoteRenderersTest, BendCurvesRiseHoldAndRelease)
{
    const double length = 1.0; // rise 0.2 s, delay 0.06 s
    // Amount 2 peaks at one semitone. A bend at 0.16 s is past the 0.06 s delay and halfway
    // through the 0.2 s rise, hence 0.5; the pre-bends are already at the peak at time 0.
    const struct {
        Bend::Kind kind;
        double t;
        double semitones;
    } cases[] = {
        {Bend::Kind::bend, 0.0, 0},
        {Bend::Kind::bend, 0.16, 0.5},
        {Bend::Kind::bend, 0.9, 1},
        {Bend::Kind::bendRelease, 0.3, 1},
        {Bend::Kind::bendRelease, 0.6, 0.5},
        {Bend::Kind::bendRelease, 0.9, 0},
        {Bend::Kind::preBend, 0.0, 1},
        {Bend::Kind::preBendRelease, 0.2, 1},
        {Bend::Kind::preBendRelease, 0.35, 0.5},
        {Bend::Kind::preBendRelease, 0.9, 0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(NoteRenderers::bendCurve(c.kind, 2, length)(c.t), c.semitones, 1e-9)
            << static_cast<int>(c.kind) << " at " << c.t;
}

TEST(NoteRenderersTest, LowPassKeepsTheBassAndDampsTheTop)
{
    auto low = test::toneAfterSilence(50, rate, 0, 0.5);
    auto high = test::toneAfterSilence(5000, rate, 0, 0.5);
    NoteRenderers::lowPassInPlace(low, 800);
    NoteRenderers::lowPassInPlace(high, 800);
    // Takes the peak from 0.25 s on, so the filter's settling at the start does not count.
    const auto level = [](const SampleBuffer& b) {
        return *std::max_element(b.channels[0].begin() + 12000, b.channels[0].end());
    };
    EXPECT_GT(level(low), 0.49f);
    // 5000 Hz is 6.25 times the cutoff. A first-order roll-off would leave about 0.08 of the 0.5
    // peak, so this bound demands a steeper one.
    EXPECT_LT(level(high), 0.02f);
}

TEST(NoteRenderCacheTest, StaysWithinItsBoundDroppingTheLeastRecentlyUsed)
{
    // The bound is in frames, not entries. The keys share one buffer, yet each entry counts its
    // own 1000 frames, so three fill the cache.
    NoteRenderCache cache(3000);
    const auto buffer = std::make_shared<const SampleBuffer>(SampleBuffer::silent(rate, 1, 1000));
    const auto key = [](int midi) {
        VoiceKey k;
        k.midi = midi;
        return k;
    };
    cache.insert(key(1), buffer);
    cache.insert(key(2), buffer);
    cache.insert(key(3), buffer);
    // This lookup changes the order as well as the result: without it, inserting key 4 would drop
    // key 1 instead of key 2.
    EXPECT_TRUE(cache.find(key(1))); // 1 is now the most recently used
    cache.insert(key(4), buffer);
    EXPECT_EQ(cache.size(), 3u);
    EXPECT_EQ(cache.frames(), 3000u);
    EXPECT_FALSE(cache.find(key(2)));
    EXPECT_TRUE(cache.find(key(1)));
    EXPECT_TRUE(cache.find(key(4)));

    // A render larger than the whole bound still stays until the next one.
    cache.insert(key(5), std::make_shared<const SampleBuffer>(SampleBuffer::silent(rate, 2, 4000)));
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_TRUE(cache.find(key(5)));
}

} // namespace
} // namespace qv
