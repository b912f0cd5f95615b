#include "AudioFixtures.h"

#include "Audio/BassSampleLibrary.h"

#include "QuorvalenPlatform/Audio/AudioFile.h"

#include <TestSupport/QtTestSupport.h>
#include <TestSupport/TemporaryFolder.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace qv {
namespace {

// A copy of the synthetic set that a test may change.
class BassSampleLibraryTest : public test::TemporaryFolderTest {
protected:
    void SetUp() override
    {
        for (const auto& entry : std::filesystem::directory_iterator(test::syntheticSampleFolder()))
            std::filesystem::copy_file(entry.path(), folder / entry.path().filename());
    }
};

TEST_F(BassSampleLibraryTest, AnswersEveryNoteWithABufferAndARate)
{
    BassSampleLibrary library(folder.path());
    EXPECT_FALSE(library.sampleBuffer(40).first);
    EXPECT_EQ(library.sampleBuffer(40).second, 0.0f);
    library.loadAll();
    ASSERT_TRUE(library.isLoaded());
    EXPECT_FALSE(library.loadError());

    const struct {
        int midi;
        int recording;
        float rate;
    } cases[] = {
        {40, 40, 1.0f}, {27, 28, 0.943874f}, {24, 28, 0.793701f}, {60, 55, 1.334840f}, {28, 28, 1.0f}};
    for (const auto& c : cases) {
        const auto [buffer, rate] = library.sampleBuffer(c.midi);
        EXPECT_EQ(buffer, library.sampleBuffer(c.recording).first) << c.midi;
        EXPECT_NEAR(rate, c.rate, 1e-5) << c.midi;
    }
    const auto e2 = library.sampleBuffer(40).first;
    EXPECT_NEAR(test::zeroCrossingFrequency(e2->channels[0], e2->sampleRate, 0, e2->frameCount()),
                test::midiFrequency(40), 0.05);
}

TEST_F(BassSampleLibraryTest, MissingRecordingsAreAbsentAndReported)
{
    std::filesystem::remove(folder / "A2.wav");
    std::filesystem::remove(folder / "demo_2.wav");
    BassSampleLibrary library(folder.path());
    QSignalSpy loaded(&library, &BassSampleLibrary::loadedChanged);
    library.startLoading();
    ASSERT_TRUE(loaded.wait(test::patientMilliseconds));
    EXPECT_FALSE(library.isLoaded());
    EXPECT_EQ(library.loadError(), "Chargé 27/28 notes et 1/2 démos");
    EXPECT_FALSE(library.sampleBuffer(45).first);
    EXPECT_TRUE(library.sampleBuffer(44).first);
    EXPECT_TRUE(library.sampleBuffer(46).first);
    EXPECT_TRUE(library.demoLourd());
    EXPECT_FALSE(library.demoFunky());
}

// The decoding runs on its own thread while the main thread goes on; the buffers
// arrive together at a turn of the main thread's event loop, never half a set.
TEST_F(BassSampleLibraryTest, DecodesOffTheMainThreadAndHandsOverOnItsEventLoop)
{
    BassSampleLibrary library(folder.path());
    QSignalSpy loaded(&library, &BassSampleLibrary::loadedChanged);
    library.startLoading();
    library.waitForLoading(); // decoded without the event loop turning
    EXPECT_FALSE(library.sampleBuffer(40).first);
    EXPECT_EQ(library.loadedNoteCount(), 0);
    ASSERT_TRUE(loaded.wait(5000));
    EXPECT_TRUE(library.isLoaded());
    EXPECT_TRUE(library.sampleBuffer(40).first);
    EXPECT_EQ(library.loadedNoteCount(), BassSampleLibrary::noteCount);
}

TEST_F(BassSampleLibraryTest, ALibraryGoneBeforeItsDecodingEndsReceivesNothing)
{
    auto library = std::make_unique<BassSampleLibrary>(folder.path());
    library->startLoading();
    library.reset();
    QCoreApplication::processEvents(); // the queued hand-over must not reach the freed library
    SUCCEED();
}

TEST_F(BassSampleLibraryTest, LeadingSilenceOfNotesIsTrimmedAndDemosKeepTheirs)
{
    // 10 ms of silence: the attack keeps 2 ms of lead-in. 3 ms of silence is left alone.
    AudioFile::writeWav(folder / "C2.wav", test::toneAfterSilence(65.4, 48000, 0.003, 0.5));
    AudioFile::writeWav(folder / "D2.wav", test::toneAfterSilence(73.4, 48000, 0.05, 0.5));
    BassSampleLibrary library(folder.path());
    library.loadAll();
    const auto framesOf = [&](int midi) { return library.sampleBuffer(midi).first->frameCount(); };
    EXPECT_EQ(framesOf(40), 480u + 28800u - 384u);
    EXPECT_EQ(framesOf(36), 144u + 24000u);
    EXPECT_EQ(framesOf(38), 2400u + 24000u - 2304u);
    EXPECT_EQ(library.demoLourd()->frameCount(), 480u + 48000u);
}

TEST_F(BassSampleLibraryTest, EveryBufferIsMonoAtTheLibraryRateAndCorrectedInPitch)
{
    auto stereo = test::toneAfterSilence(41.2, 44100, 0.0, 0.5);
    stereo.channels.push_back(std::vector<float>(stereo.frameCount(), 0.9f));
    AudioFile::writeWav(folder / "E1.wav", stereo);
    BassSampleLibrary library(folder.path(), {{"F1", 13.7}});
    library.loadAll();
    const auto e1 = library.sampleBuffer(28).first;
    EXPECT_EQ(e1->channelCount(), 1);
    EXPECT_EQ(e1->sampleRate, BassSampleLibrary::defaultLoadRate);
    EXPECT_NEAR(test::zeroCrossingFrequency(e1->channels[0], 48000, 2000, e1->frameCount() - 2000), 41.2,
                0.05);
    EXPECT_EQ(library.sampleRate(), BassSampleLibrary::defaultLoadRate);

    // 13.7 cents lower: about 0.79 % longer before trimming, and flatter by the same ratio.
    const auto f1 = library.sampleBuffer(29).first;
    const double ratio = std::pow(2.0, 13.7 / 1200.0);
    EXPECT_NEAR(static_cast<double>(f1->frameCount() + 384) / 29280.0, ratio, 1e-3);
    EXPECT_NEAR(test::zeroCrossingFrequency(f1->channels[0], 48000, 2000, f1->frameCount() - 2000),
                test::midiFrequency(29) / ratio, 0.02);

    // Loaded for a 44.1 kHz stream, the 48 kHz recordings come at the stream's rate.
    BassSampleLibrary atStreamRate(folder.path());
    atStreamRate.setLoadRate(44100);
    atStreamRate.loadAll();
    const auto a1 = atStreamRate.sampleBuffer(33).first;
    EXPECT_EQ(a1->sampleRate, 44100);
    EXPECT_EQ(atStreamRate.demoLourd()->sampleRate, 44100);
    EXPECT_NEAR(test::zeroCrossingFrequency(a1->channels[0], 44100, 2000, a1->frameCount() - 2000),
                test::midiFrequency(33), 0.05);
}

// An output at a rate no interface runs at (a dummy device at 200 MHz) must not make every
// recording look missing: they load at the rate before, and the alert asking to reinstall
// stays away.
TEST_F(BassSampleLibraryTest, ARateNoInterfaceRunsAtLeavesTheRecordingsLoading)
{
    BassSampleLibrary library(folder.path());
    library.setLoadRate(44100);
    for (const double rate : {2e8, 1e12, 7999.0, 192001.0, 0.0, -48000.0, std::nan("")}) {
        library.setLoadRate(rate);
        EXPECT_EQ(library.loadRate(), 44100) << rate;
    }
    library.loadAll();
    EXPECT_EQ(library.loadedNoteCount(), BassSampleLibrary::noteCount);
    EXPECT_EQ(library.loadedDemoCount(), 2);
    for (const double rate : {8000.0, 192000.0}) {
        library.setLoadRate(rate);
        EXPECT_EQ(library.loadRate(), rate);
    }
}

// Run from the build tree the recordings lie beside the executable; installed, they
// lie in share/quorvalen beside its bin folder, wherever the prefix is.
TEST_F(BassSampleLibraryTest, FindsTheRecordingsOfABuildTreeOrOfAnInstallation)
{
    const auto build = folder / "build";
    std::filesystem::create_directories(build / "resources" / "bass-samples");
    EXPECT_EQ(BassSampleLibrary::folderBeside(build), build / "resources" / "bass-samples");
    EXPECT_EQ(BassSampleLibrary::folderBeside(folder / "prefix" / "bin"),
              folder / "prefix" / "share" / "quorvalen" / "bass-samples");
}

TEST(BassSampleLibraryNamesTest, NamesNotesBySharpsAndOctave)
{
    EXPECT_EQ(BassSampleLibrary::fileName(28), "E1");
    EXPECT_EQ(BassSampleLibrary::fileName(30), "Fs1");
    EXPECT_EQ(BassSampleLibrary::fileName(48), "C3");
    EXPECT_EQ(BassSampleLibrary::fileName(55), "G3");
    EXPECT_EQ(BassSampleLibrary::fileName(56), "");
}

} // namespace
} // namespace qv
