/*
 * Checks the metronome engine through what it renders and the state it reports. Tests set the
 * engine up, render frames offline and compare the left channel sample by sample with clicks laid
 * out by expectedClicks, or read settings back. The expected waveform comes from ClickSynthesis,
 * so the comparison is about timing, choice of click, cutting and volume. Successive renders
 * continue one another, so the frames already rendered fix the moment at which a setting changes.
 * GoogleTest builds a new fixture per test, and the engine is created at the first engine() call,
 * from what the defaults hold by then.
 */
#include "MetronomeFixture.h"

#include "Metronome/ClickSynthesis.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

// The order is a contract with expectedClicks, which uses these values as indices into its three
// sounds; the enum is unscoped so that it converts to an index.
enum Click { accent, beat, sub };

// The output the metronome must produce: each slot's click from its exact frame
// round(k × slot × rate), cut where the next slot begins, at the engine's volume.
std::vector<float> expectedClicks(const std::vector<Click>& bar, double slotSeconds, std::size_t frames,
                                  float volume = 0.7f, std::size_t start = 0)
{
    const float rate = 44100.0f;
    const std::vector<std::vector<float>> sounds{ClickSynthesis::makeClickBuffer(0, rate, 1500.0f, 0.8f),
                                                 ClickSynthesis::makeClickBuffer(0, rate, 1000.0f, 0.6f),
                                                 ClickSynthesis::makeClickBuffer(0, rate, 800.0f, 0.3f)};
    std::vector<float> out(frames, 0.0f);
    for (std::size_t k = 0;; ++k) {
        // Counted from the start for every slot, so rounding never adds up: slots of 551.25 frames
        // begin at 551 for k = 1, 1654 for k = 3 and 2205 for k = 4, where repeated steps of 551
        // would reach only 2204.
        const auto at = start + static_cast<std::size_t>(std::llround(k * slotSeconds * 44100.0));
        if (at >= frames)
            break;
        // The same formula as the start of slot k + 1, so a cut click ends exactly where the
        // following one begins, without a gap or an overlap.
        const auto next = start + static_cast<std::size_t>(std::llround((k + 1) * slotSeconds * 44100.0));
        const auto& click = sounds[bar[k % bar.size()]];
        for (std::size_t i = 0; i < click.size() && at + i < std::min(next, frames); ++i)
            out[at + i] = volume * click[i];
    }
    return out;
}

void expectSame(const std::vector<float>& actual, const std::vector<float>& expected)
{
    // The sizes must agree before the loop indexes both vectors. A failed ASSERT leaves only this
    // helper; the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        ASSERT_NEAR(actual[i], expected[i], 1e-6f) << "frame " << i;
}

class MetronomeEngineTest : public test::MetronomeFixture {};

// Other tests lean on these values: expectedClicks assumes volume 0.7 unless told otherwise, and
// 120 bpm in 4/4 gives the slots of 0.5 s, or 22050 frames.
TEST_F(MetronomeEngineTest, FirstLaunchDefaults)
{
    EXPECT_FALSE(engine().isRunning());
    EXPECT_EQ(engine().bpm(), 120);
    EXPECT_EQ(engine().signature(), TimeSignature(4, RhythmicValue::quarter));
    EXPECT_EQ(engine().subdivision(), MetronomeSubdivision::quarter);
    EXPECT_TRUE(engine().accentEnabled());
    EXPECT_FLOAT_EQ(engine().volume(), 0.7f);
    EXPECT_EQ(engine().soundName(), "click");
}

TEST_F(MetronomeEngineTest, ClicksAtExactFramesForTheExamples)
{
    struct Case {
        double bpm;
        TimeSignature signature;
        MetronomeSubdivision subdivision;
        // One entry per slot of a whole bar, beats times slots per beat: 4 × 3 = 12 for the
        // triplets. In 6/8 only the start of the second group of three is a beat; the other
        // eighths sound as subdivisions.
        std::vector<Click> bar;
    };
    using enum MetronomeSubdivision;
    const std::vector<Case> cases{
        {120,
         TimeSignature(4, RhythmicValue::quarter),
         eighth,
         {accent, sub, beat, sub, beat, sub, beat, sub}},
        {80, TimeSignature(6, RhythmicValue::eighth), quarter, {accent, sub, sub, beat, sub, sub}},
        {90,
         TimeSignature(4, RhythmicValue::quarter),
         triplet,
         {accent, sub, sub, beat, sub, sub, beat, sub, sub, beat, sub, sub}},
        // Slots of 551.25 frames, shorter than a click: each click is cut by the next.
        {300, TimeSignature(6, RhythmicValue::sixteenth), sixteenth, {accent, sub, sub, sub, sub, sub,
                                                                      sub,    sub, sub, sub, sub, sub,
                                                                      beat,   sub, sub, sub, sub, sub,
                                                                      sub,    sub, sub, sub, sub, sub}},
    };
    for (const Case& each : cases) {
        engine().setTempo(each.bpm);
        engine().setSignature(each.signature);
        engine().setSubdivision(each.subdivision);
        engine().start();
        // The tempo counts quarter notes whatever the signature's unit: 80 bpm in 6/8 gives 60 /
        // 80 × 0.5 / 1 = 0.375 s per slot.
        const double slot =
            60.0 / each.bpm * lengthInQuarters(each.signature.unit()) / slotsPerBeat(each.subdivision);
        expectSame(render(3 * 44100), expectedClicks(each.bar, slot, 3 * 44100));
        engine().stop();
        // Rendered and dropped, so that the stop has passed through the graph before the next case
        // sets up and starts.
        render(44100);
    }
}

TEST_F(MetronomeEngineTest, TempoChangeSoundsTheNextSlotAtOnceAndMetreChangeRestartsTheBar)
{
    engine().start();
    render(11025); // the accent, then beat 1 at 22050 is still due
    engine().setTempo(240);
    // The next slot (a beat) sounds now, then every 0.25 s.
    auto out = render(22050);
    // At 240 bpm a slot is 11025 frames, so these 22050 frames hold two clicks, the first at frame
    // 0 instead of the 11025 frames it still had to wait.
    expectSame(out, expectedClicks({beat, beat, accent, beat}, 0.25, 22050));

    engine().setSubdivision(MetronomeSubdivision::eighth);
    out = render(22050);
    // The accent at frame 0 shows the restart: without it the bar would go on from a later beat.
    expectSame(out, expectedClicks({accent, sub, beat, sub}, 0.125, 22050));
}

TEST_F(MetronomeEngineTest, AccentSwitchAndVolume)
{
    engine().setAccentEnabled(false);
    engine().setVolume(1.5f);
    EXPECT_FLOAT_EQ(engine().volume(), 1.0f);
    engine().start();
    // With the accent off the first slot sounds like any other beat, so a pattern of one entry
    // describes the whole bar. The volume is the clamped 1.0, not the 1.5 asked for.
    expectSame(render(44100), expectedClicks({beat}, 0.5, 44100, 1.0f));
    engine().setVolume(-0.2f);
    EXPECT_FLOAT_EQ(engine().volume(), 0.0f);
    const auto quiet = render(44100);
    EXPECT_TRUE(std::all_of(quiet.begin(), quiet.end(), [](float v) { return v == 0.0f; }));
}

TEST_F(MetronomeEngineTest, BeatGroupsPublishedForAccentAndBeatClicksOnly)
{
    engine().setSignature(TimeSignature(6, RhythmicValue::eighth));
    engine().setTempo(240); // 0.125 s per eighth, beat of the second group at 0.375 s
    std::vector<int> beats;
    QObject::connect(&engine(), &MetronomeEngine::changed, [&] {
        // The signal may come for changes other than the beat, so a value is noted only when it
        // differs from the last one.
        if (beats.empty() || beats.back() != engine().currentBeat())
            beats.push_back(engine().currentBeat());
    });
    engine().start();
    render(2 * 44100);
    // A group lasts 3 × 0.125 = 0.375 s, so two seconds hold group starts at 0, 0.375, 0.75,
    // 1.125, 1.5 and 1.875 s. The subdivisions between them must not show up as beats.
    EXPECT_EQ(beats, (std::vector<int>{0, 1, 0, 1, 0, 1}));
    engine().stop();
    EXPECT_FALSE(engine().isRunning());
    EXPECT_EQ(engine().currentBeat(), 0);
}

TEST_F(MetronomeEngineTest, StopCutsTheClickAndPreviewSoundsWhileStopped)
{
    engine().start();
    // Only 100 frames, so the accent is still sounding when the stop comes and its remainder has
    // to vanish from the next render.
    render(100);
    engine().stop();
    auto out = render(44100);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float v) { return v == 0.0f; }));
    // Attached after the first stop, so it counts only what the second, redundant stop emits.
    QSignalSpy running(&engine(), &MetronomeEngine::runningChanged);
    engine().stop();
    EXPECT_EQ(running.count(), 0);
    EXPECT_FALSE(engine().isRunning());

    engine().playPreviewClick();
    // The preview is a single beat click at the engine's volume, starting at the first frame; the
    // 1 s slot is longer than the render, so nothing cuts or follows it.
    expectSame(render(4410), expectedClicks({beat}, 1.0, 4410));
}

TEST_F(MetronomeEngineTest, StartingTwiceKeepsTheBar)
{
    engine().start();
    render(30000);
    engine().start();
    // The second render is compared with frames 30000 to 44100 of one unbroken bar. A restart
    // would put an accent at its first frame, whereas the next beat is due only at 44100, just
    // past the end.
    expectSame(render(14100), [] {
        auto whole = expectedClicks({accent, beat, beat, beat}, 0.5, 44100);
        return std::vector<float>(whole.begin() + 30000, whole.end());
    }());
}

TEST_F(MetronomeEngineTest, NewSoundIsSwappedInWhole)
{
    engine().setSoundName("wood");
    engine().start();
    const auto out = render(2000);
    // The first argument picks the sound: 1 matches "wood", while expectedClicks uses 0 for the
    // default "click". Pitch and level are those of the accent, the first click after a start.
    const auto wood = ClickSynthesis::makeClickBuffer(1, 44100.0f, 1500.0f, 0.8f);
    for (std::size_t i = 0; i < wood.size(); ++i)
        ASSERT_NEAR(out[i], 0.7f * wood[i], 1e-6f) << i;
}

TEST_F(MetronomeEngineTest, TapTempoOnAMonotonicClockAndClamping)
{
    engine().tapTempo();
    clock.advance(0.5);
    engine().tapTempo();
    EXPECT_DOUBLE_EQ(engine().bpm(), 120);
    clock.advance(0.1);
    engine().tapTempo();
    clock.advance(0.1);
    engine().tapTempo();
    clock.advance(0.1);
    engine().tapTempo();
    // The intervals are now 0.5, 0.1, 0.1 and 0.1 s. The first lies too far from the median and is
    // dropped, leaving 60 / 0.1 = 600 bpm, which the engine clamps to 300.
    EXPECT_DOUBLE_EQ(engine().bpm(), 300);
    engine().setTempo(25);
    EXPECT_EQ(engine().bpm(), 30);
}

TEST_F(MetronomeEngineTest, PresetsAndUnknownNames)
{
    engine().applyPreset("6/8");
    EXPECT_EQ(engine().bpm(), 80);
    EXPECT_EQ(engine().signature(), TimeSignature(6, RhythmicValue::eighth));
    EXPECT_EQ(engine().subdivision(), MetronomeSubdivision::quarter);
    engine().applyPreset("Funk");
    EXPECT_EQ(engine().bpm(), 95);
    EXPECT_EQ(engine().subdivision(), MetronomeSubdivision::sixteenth);
    EXPECT_EQ(engine().signature(), TimeSignature(4, RhythmicValue::quarter));
    // Preset names are case-sensitive, and a name that matches none leaves the tempo as it was.
    engine().applyPreset("funk");
    engine().applyPreset("Samba");
    EXPECT_EQ(engine().bpm(), 95);
    // While running a preset restarts the bar at its accent.
    engine().start();
    render(5000);
    engine().applyPreset("Valse");
    // The preset also replaces the sixteenths left by "Funk": one slot per beat at 90 bpm is 29400
    // frames, so the accent and one beat fall in this second.
    expectSame(render(44100), expectedClicks({accent, beat, beat}, 60.0 / 90, 44100));
}

TEST_F(MetronomeEngineTest, SettingsPersistAcrossLaunches)
{
    engine().setTempo(97.5);
    engine().setSignature(TimeSignature(7, RhythmicValue::eighth, std::vector<int>{3, 2, 2}));
    engine().setAccentEnabled(false);
    engine().setSubdivision(MetronomeSubdivision::eighth);
    engine().setVolume(0.3f);
    // Drops the engine but keeps the defaults store; the next engine() call builds a new one from
    // it, as a new launch would.
    remake();
    EXPECT_EQ(engine().bpm(), 97.5);
    EXPECT_EQ(engine().signature(), TimeSignature(7, RhythmicValue::eighth, std::vector<int>{3, 2, 2}));
    EXPECT_FALSE(engine().accentEnabled());
    // Subdivision and volume are not carried over: a new engine begins again with quarter and 0.7.
    EXPECT_EQ(engine().subdivision(), MetronomeSubdivision::quarter);
    EXPECT_FLOAT_EQ(engine().volume(), 0.7f);
    // The default grouping removes the stored one.
    engine().setSignature(TimeSignature(7, RhythmicValue::eighth));
    EXPECT_FALSE(defaults.contains("Quorvalen.metronome.grouping"));
}

TEST_F(MetronomeEngineTest, StoredValuesOfTheWrongKindFallBack)
{
    struct Case {
        nlohmann::json bpm, beats, unit, grouping;
        double expectedBpm;
        TimeSignature expected;
    };
    // A stored tempo outside 30 to 300 gives the default 120 and is not clamped as setTempo does;
    // both limits themselves are accepted. Each value falls back alone: unit 48 becomes a quarter
    // while the 3 beats stay. A grouping must be an array that adds up to the beats, so 3 + 3 for
    // 7 beats yields the default grouping.
    const std::vector<Case> cases{
        {25, 4, 64, nullptr, 120, TimeSignature()},
        {400, 7, 32, nlohmann::json::array({3, 2, 2}), 120,
         TimeSignature(7, RhythmicValue::eighth, std::vector<int>{3, 2, 2})},
        {"90", 3, 48, nullptr, 120, TimeSignature(3, RhythmicValue::quarter)},
        {30, 7, 32, nlohmann::json::array({3, 3}), 30, TimeSignature(7, RhythmicValue::eighth)},
        {300, 6, 32, "3+3", 300, TimeSignature(6, RhythmicValue::eighth)},
    };
    for (const Case& each : cases) {
        // The old engine goes first, so that the engine() call in the expectations below builds a
        // new one that reads the values just stored.
        remake();
        defaults.setValue("Quorvalen.metronome.bpm", each.bpm);
        defaults.setValue("Quorvalen.metronome.beats", each.beats);
        defaults.setValue("Quorvalen.metronome.unit", each.unit);
        defaults.setValue("Quorvalen.metronome.grouping", each.grouping);
        EXPECT_EQ(engine().bpm(), each.expectedBpm);
        EXPECT_EQ(engine().signature(), each.expected);
    }
}

TEST_F(MetronomeEngineTest, NeverStartsOnAHostThatCannotRun)
{
    AudioDeviceDescription nowhere;
    nowhere.name = "Nowhere Interface";
    nowhere.outputChannels = 2;
    devices.push_back(nowhere);
    deviceManager.refreshDevices();
    deviceManager.selectDevice("Nowhere Interface");
    hostService.stop();
    engine().start();
    EXPECT_FALSE(engine().isRunning());
    EXPECT_TRUE(engine().startFailed());
    // Asked for while the host is down, this click must not be saved up: the render at the end
    // expects the accent alone.
    engine().playPreviewClick();
    // Once the host runs again, starting works.
    hostService.host().startOffline(rate, 256);
    engine().start();
    EXPECT_TRUE(engine().isRunning());
    // A start that succeeds also clears the failure reported earlier.
    EXPECT_FALSE(engine().startFailed());
    expectSame(render(4410), expectedClicks({accent}, 1.0, 4410));
}

} // namespace
} // namespace qv
