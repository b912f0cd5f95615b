/*
 * Loads the rendered bass recordings, plays three of their notes as a slow scale on fake time and
 * measures the pitch of each in the output. The test is skipped when the marker file of the
 * rendering step is absent.
 */
#include "OfflineAudioFixture.h"

#include "Audio/AudioEngine.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace qv {
namespace {

// The recordings the build renders (the very files an installation carries) load
// completely and play each note at its pitch through the same graph as the app.
class RenderedRecordingsTest : public test::OfflineAudioFixture {
protected:
    BassSampleLibrary rendered{QV_RENDERED_SAMPLES_DIR};
    test::FakeScheduler* scheduler = new test::FakeScheduler;
    AudioEngine engine{hostService, rendered, std::unique_ptr<Scheduler>(scheduler)};
};

TEST_F(RenderedRecordingsTest, LoadCompletelyAndSoundAtTheirPitches)
{
    if (!std::filesystem::exists(std::filesystem::path(QV_RENDERED_SAMPLES_DIR) / ".rendered"))
        GTEST_SKIP() << "the bass recordings were not rendered (fluidsynth or its SoundFont missing)";
    rendered.startLoading();
    rendered.waitForLoading();
    // Runs what is queued for this thread before the loaded state is checked.
    QCoreApplication::processEvents();
    ASSERT_TRUE(rendered.isLoaded()) << rendered.loadError().value_or("");
    ASSERT_TRUE(rendered.demoLourd() && rendered.demoFunky());

    const std::vector<int> notes{36, 45, 55};
    engine.playScale(notes, 60);
    advance(3.5, *scheduler);
    for (std::size_t i = 0; i < notes.size(); ++i) {
        // At 60 bpm note i starts at second i. The window leaves out 0.1 s at either end, away
        // from the note changes: note 45 is measured from 1.1 to 1.9 s.
        const double start = static_cast<double>(i);
        const double fundamental = test::toneMagnitude(left, rate, test::midiFrequency(notes[i]),
                                                       frameAt(start + 0.1), frameAt(start + 0.9));
        // Loudness alone would not prove the pitch, so the tone must also be four times as strong
        // as its upper neighbour.
        const double semitoneOff = test::toneMagnitude(left, rate, test::midiFrequency(notes[i] + 1),
                                                       frameAt(start + 0.1), frameAt(start + 0.9));
        EXPECT_GT(fundamental, 0.01) << notes[i];
        EXPECT_GT(fundamental, 4 * semitoneOff) << notes[i];
    }
}

} // namespace
} // namespace qv
