#include "../Metronome/MetronomeFixture.h"

#include "Transcription/TranscriptionCountIn.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace qv {
namespace {

// The metronome at 120 bpm clicks every 0.5 s from the start of the render; the count
// follows the clicks as the offline host plays them.
class TranscriptionCountInTest : public test::MetronomeFixture {
protected:
    TranscriptionCountInTest() { engine().setTempo(120); }

    // The count after rendering up to each quarter second between two clicks.
    std::vector<std::optional<std::int64_t>> countsEveryBeat(TranscriptionCountIn& countIn, int beats)
    {
        std::vector<std::optional<std::int64_t>> counts;
        render(static_cast<std::int64_t>(0.25 * rate));
        counts.push_back(countIn.beatsRemaining());
        for (int beat = 1; beat < beats; ++beat) {
            render(static_cast<std::int64_t>(0.5 * rate));
            counts.push_back(countIn.beatsRemaining());
        }
        return counts;
    }
};

TEST_F(TranscriptionCountInTest, CountsTheClicksDownAndEndsWithTheLast)
{
    TranscriptionCountIn countIn(engine());
    QSignalSpy finished(&countIn, &TranscriptionCountIn::finished);
    EXPECT_FALSE(countIn.beatsRemaining());
    ASSERT_TRUE(countIn.start(4));
    EXPECT_EQ(countIn.beatsRemaining(), 4);
    EXPECT_TRUE(engine().isRunning());

    const auto counts = countsEveryBeat(countIn, 5);
    EXPECT_EQ(counts, (std::vector<std::optional<std::int64_t>>{3, 2, 1, std::nullopt, std::nullopt}));
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(countIn.isRunning());
    // The take is played to the clicks that go on.
    EXPECT_TRUE(engine().isRunning());
    EXPECT_EQ(countIn.tempo(), (CaptureTempo{120, TimeSignature(), 1}));
}

TEST_F(TranscriptionCountInTest, ARunningMetronomeRestartsAtItsAccentAndKeepsRunningWhenCancelled)
{
    engine().start();
    render(static_cast<std::int64_t>(0.8 * rate));
    TranscriptionCountIn countIn(engine());
    ASSERT_TRUE(countIn.start(2));
    // The first click of the count sounds at once, not 0.2 s later on the old beat.
    render(static_cast<std::int64_t>(0.1 * rate));
    EXPECT_EQ(countIn.beatsRemaining(), 1);
    EXPECT_EQ(engine().currentBeat(), 0);
    countIn.cancel();
    EXPECT_FALSE(countIn.beatsRemaining());
    EXPECT_TRUE(engine().isRunning());
}

TEST_F(TranscriptionCountInTest, DestructionStopsTheCountAndTheMetronomeItStarted)
{
    {
        TranscriptionCountIn countIn(engine());
        ASSERT_TRUE(countIn.start(4));
        render(static_cast<std::int64_t>(0.6 * rate));
        EXPECT_EQ(countIn.beatsRemaining(), 2);
    }
    EXPECT_FALSE(engine().isRunning());
    // Clicks no longer reach the count-in that is gone.
    engine().start();
    render(static_cast<std::int64_t>(2 * rate));

    TranscriptionCountIn countIn(engine());
    ASSERT_TRUE(countIn.start(3));
    // A metronome stopped elsewhere ends the count without finishing it.
    QSignalSpy done(&countIn, &TranscriptionCountIn::finished);
    engine().stop();
    EXPECT_FALSE(countIn.beatsRemaining());
    render(static_cast<std::int64_t>(2 * rate));
    EXPECT_EQ(done.count(), 0);
}

TEST_F(TranscriptionCountInTest, AMetronomeThatCannotStartRefusesTheCount)
{
    AudioDeviceDescription nowhere;
    nowhere.name = "Nowhere Interface";
    nowhere.outputChannels = 2;
    devices.push_back(nowhere);
    deviceManager.refreshDevices();
    deviceManager.selectDevice("Nowhere Interface");
    hostService.stop();
    TranscriptionCountIn countIn(engine());
    EXPECT_FALSE(countIn.start(4));
    EXPECT_FALSE(countIn.beatsRemaining());
    EXPECT_FALSE(countIn.isRunning());
}

} // namespace
} // namespace qv
