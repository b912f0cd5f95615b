/*
 * Drives a TranscriptionEngine from a sound source, a written WAV file or the offline host's
 * input, to notes, tempo and quantised onsets. A successful capture goes from recording to
 * finished, where the notes are shown as detected; an analysis then replaces them while the engine
 * reports that it is refining. settle waits for both stages. The live tests feed synthesised
 * plucks, move the clock by hand and answer the microphone request themselves.
 */
#include "../Metronome/MetronomeFixture.h"
#include "../Tuner/TunerEngineFixture.h"
#include "TranscriptionSignals.h"

#include "QuorvalenAudio/Transcription/CapturePipeline.h"
#include "QuorvalenPlatform/Audio/AudioFile.h"
#include "Shell/Localization/Localizer.h"
#include "Transcription/TranscriptionEngine.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>

namespace qv {
namespace {

// A bass line on the beats of 0.5 s, and the same line a semitone higher: no pitch in common.
const std::vector<takes::Pluck> line{{33, 0.5}, {36, 1.0}, {38, 1.5}, {40, 2.0},
                                     {38, 2.5}, {36, 3.0}, {33, 3.5}, {31, 4.0}};
// The last pluck starts at 4.0 s, which leaves it 0.6 s to ring.
constexpr double lineSeconds = 4.6;

// The line uses 31, 33, 36, 38 and 40, so the raised one uses 32, 34, 37, 39 and 41. One pitch is
// enough to tell which of the two a note came from.
std::vector<takes::Pluck> raised(const std::vector<takes::Pluck>& plucks)
{
    auto higher = plucks;
    for (auto& pluck : higher)
        pluck.midi += 1;
    return higher;
}

// Both overloads return the same type, so detected notes compare directly with the plucks they
// came from.
std::vector<std::int64_t> pitches(const std::vector<TranscribedNote>& notes)
{
    std::vector<std::int64_t> midi;
    for (const TranscribedNote& note : notes)
        midi.push_back(note.midiNote());
    return midi;
}

std::vector<std::int64_t> pitches(const std::vector<takes::Pluck>& plucks)
{
    std::vector<std::int64_t> midi;
    // The cast drops fractions, which loses nothing here because the plucks use whole MIDI
    // numbers.
    for (const auto& pluck : plucks)
        midi.push_back(static_cast<std::int64_t>(pluck.midi));
    return midi;
}

// The engine on the tuner's offline host at 48 kHz with its two-input interface, and a
// clock the test moves.
class TranscriptionEngineTest : public test::TunerEngineFixture {
protected:
    // The services are pointers to members of the fixture, so an engine must be destroyed before
    // the fixture is. Holding it in a local of the test body ensures that.
    std::unique_ptr<TranscriptionEngine> makeEngine()
    {
        return std::make_unique<TranscriptionEngine>(
            TranscriptionServices{&hostService, &deviceManager, &microphone, &defaults, &clock});
    }

    std::filesystem::path writeTake(const std::string& name, const std::vector<takes::Pluck>& plucks,
                                    double seconds = lineSeconds)
    {
        SampleBuffer buffer;
        buffer.sampleRate = rate;
        buffer.channels.push_back(takes::take(rate, seconds, plucks));
        const auto path = folder / name;
        // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
        // function that returns one.
        EXPECT_TRUE(AudioFile::writeWav(path, buffer));
        return path;
    }

    // Until the capture is over and its analysis too.
    static bool settle(const TranscriptionEngine& engine)
    {
        // qWaitFor keeps events running, which lets queued results reach the engine. Both
        // conditions are needed, since the state is already finished while the analysis still
        // runs. Returns false after two minutes.
        return QTest::qWaitFor(
            [&] { return engine.state() != TranscriptionEngine::State::recording && !engine.isRefining(); },
            120000);
    }

    test::ManualClock clock;
    // Its beat of 0.5 s is the spacing of the plucks, so every note of the line falls on a beat.
    const CaptureTempo fourToTheBar{120, TimeSignature(), 1};
    // The frames of the rendered line, and so the length of its take.
    const std::size_t lineFrames = static_cast<std::size_t>(lineSeconds * rate);
    // Computed back from whole frames because the cast above drops a fraction of a frame, so it
    // can fall slightly short of lineSeconds.
    const double takeSeconds = static_cast<double>(lineFrames) / rate;
};

TEST_F(TranscriptionEngineTest, AFileIsCapturedThenRefinedAndQuantised)
{
    auto engine = makeEngine();
    EXPECT_EQ(engine->state(), TranscriptionEngine::State::idle);
    std::vector<TranscriptionEngine::State> states;
    // Connected before the capture starts, because the change to recording happens inside
    // transcribeFile.
    QObject::connect(engine.get(), &TranscriptionEngine::stateChanged,
                     [&] { states.push_back(engine->state()); });
    QSignalSpy refining(engine.get(), &TranscriptionEngine::isRefiningChanged);
    std::vector<std::size_t> detectedCounts;
    QObject::connect(engine.get(), &TranscriptionEngine::stateChanged, [&] {
        // Takes the note count at the moment the capture finishes, before the analysis can replace
        // the notes.
        if (engine->state() == TranscriptionEngine::State::finished)
            detectedCounts.push_back(engine->notes().size());
    });

    const auto path = writeTake("line.wav", line);
    engine->transcribeFile(path, fourToTheBar);
    EXPECT_EQ(engine->state(), TranscriptionEngine::State::recording);
    // The token numbers the captures of an engine from 1 and grows with each one started.
    EXPECT_EQ(engine->captureToken(), 1);
    EXPECT_EQ(engine->lastCaptureURL(), QUrl::fromLocalFile(QString::fromStdString(path.string())));
    ASSERT_TRUE(settle(*engine));

    EXPECT_EQ(states,
              (std::vector{TranscriptionEngine::State::recording, TranscriptionEngine::State::finished}));
    // One change when the analysis begins and one when it ends.
    EXPECT_EQ(refining.count(), 2);
    EXPECT_FALSE(engine->errorText());
    // The notes as detected were shown before the analysis replaced them.
    ASSERT_EQ(detectedCounts.size(), 1u);
    EXPECT_EQ(detectedCounts.front(), engine->detectedNotes().size());
    EXPECT_EQ(pitches(engine->notes()), pitches(line));

    // The capture's raw material, kept for the analysis.
    EXPECT_EQ(engine->captureSignalRate(), 8000);
    EXPECT_FALSE(engine->captureTruncated());
    // 4.6 s at 8000 Hz is 36800 samples; the margin of one allows for rounding in the decimation.
    EXPECT_NEAR(static_cast<double>(engine->captureSignal().size()), lineSeconds * 8000, 1);
    // One envelope value per 240 frames, which is 5 ms at 48 kHz; an incomplete last block is not
    // counted.
    EXPECT_EQ(engine->captureEnvelope().size(), lineFrames / 240);
    // The detector may report more onsets than there are plucks, so this is only a lower bound.
    EXPECT_GE(engine->captureDetectorOnsets().size(), line.size());
    EXPECT_EQ(engine->onsetCount(), static_cast<std::int64_t>(engine->captureDetectorOnsets().size()));
    EXPECT_FALSE(engine->captureProfile().empty());
    EXPECT_DOUBLE_EQ(engine->elapsed(), takeSeconds);
    // The text is compared in French. The factor 6 is 48000 / 8000, and 28–67 is the pitch range
    // of the default tuning.
    EXPECT_EQ(
        engine->lastConfiguration(),
        QStringLiteral("natif 48000 Hz → décimé 8000 Hz (÷6) · la3 = 440 Hz · plage MIDI 28–67 · analyse "
                       "alignée sur la note"));
    ASSERT_TRUE(engine->lastDiagnostics());
    EXPECT_TRUE(engine->lastDiagnostics()->startsWith(QStringLiteral("attaques perdues 0 · ")));
    EXPECT_TRUE(engine->lastMedianCents());

    // Quantised on the given beat, one beat apart.
    EXPECT_EQ(engine->captureTempo(), fourToTheBar);
    EXPECT_FALSE(engine->phaseIsUnknown());
    ASSERT_TRUE(engine->gridDivision());
    ASSERT_EQ(engine->quantisedOnsets().size(), engine->notes().size());
    for (std::size_t i = 1; i < engine->notes().size(); ++i) {
        // Onsets are looked up by note id, not by index. Only the distance between neighbours is
        // compared, so a constant shift of the whole grid would not matter.
        const double step = engine->quantisedOnsets().at(engine->notes()[i].id())
                            - engine->quantisedOnsets().at(engine->notes()[i - 1].id());
        EXPECT_NEAR(step, 0.5, 1e-9) << "note " << i;
    }
}

TEST_F(TranscriptionEngineTest, AResultOfAnEarlierCaptureIsDropped)
{
    auto engine = makeEngine();
    const auto first = writeTake("first.wav", line);
    const auto second = writeTake("second.wav", raised(line));
    const auto firstPitches = pitches(line);
    std::vector<std::vector<std::int64_t>> shown;
    // Records every list of notes the engine publishes, so a result that appeared only briefly is
    // caught as well.
    QObject::connect(engine.get(), &TranscriptionEngine::notesChanged,
                     [&] { shown.push_back(pitches(engine->notes())); });

    engine->transcribeFile(first, fourToTheBar);
    // Called before any events are processed, so the first capture is still outstanding when the
    // second replaces it.
    engine->transcribeFile(second);
    EXPECT_EQ(engine->captureToken(), 2);
    ASSERT_TRUE(settle(*engine));

    // The first file's capture came back first and was never shown.
    ASSERT_FALSE(shown.empty());
    for (const auto& notes : shown) {
        // An empty list passes, as notes may be cleared when a capture starts; a single pitch of
        // the first line fails.
        for (const auto midi : notes)
            EXPECT_EQ(std::count(firstPitches.begin(), firstPitches.end(), midi), 0) << midi;
    }
    // Without the beat, the last note, which rings on to the end, may be missed.
    const auto secondPitches = pitches(raised(line));
    const auto found = pitches(engine->notes());
    ASSERT_GE(found.size(), line.size() - 1);
    // Compares only as many notes as were found, so a missing last note passes but a gap or a
    // wrong pitch earlier on does not.
    EXPECT_TRUE(std::equal(found.begin(), found.end(), secondPitches.begin()));
    EXPECT_EQ(engine->lastCaptureURL(), QUrl::fromLocalFile(QString::fromStdString(second.string())));
    // Without a tempo, the one the notes follow is found, and the bar's phase is not known.
    ASSERT_TRUE(engine->captureTempo());
    EXPECT_NEAR(engine->captureTempo()->bpm, 120, 1);
    EXPECT_EQ(engine->captureTempo()->signature, TimeSignature());
    EXPECT_TRUE(engine->phaseIsUnknown());
    EXPECT_EQ(engine->quantisedOnsets().size(), engine->notes().size());
}

TEST_F(TranscriptionEngineTest, FilesThatCannotBeTranscribedAreToldAndLeaveNoCapture)
{
    // Two seconds of silence at 100 Hz: a valid file, refused for its sample rate alone.
    SampleBuffer slow = SampleBuffer::silent(100, 1, 200);
    ASSERT_TRUE(AudioFile::writeWav(folder / "slow.wav", slow));
    // 8000 * 601 frames at 8000 Hz last 601 s, just over ten minutes.
    SampleBuffer endless = SampleBuffer::silent(8000, 1, 8000 * 601);
    ASSERT_TRUE(AudioFile::writeWav(folder / "endless.wav", endless));
    // The temporary stream is destroyed at the end of the statement, so the text is written out
    // and the file closed before the engine reads it.
    std::ofstream(folder / "noise.wav") << "RIFF, but no sound";
    struct Case {
        std::filesystem::path path;
        QString error;
    };
    // The reason is the app's own text, never the sound library's English.
    const auto unreadable = [](const char* reason) {
        return localizedFormat("transcription.error.file", {localized(reason).toStdString()});
    };
    const Case cases[] = {
        {folder / "absent.wav", unreadable("audio.file.notAFile")},
        {folder / "noise.wav", unreadable("audio.file.notAudio")},
        {folder / "endless.wav", localized("transcription.error.fileTooLong")},
        {folder / "slow.wav", localized("transcription.error.rate")},
    };
    auto engine = makeEngine();
    for (const Case& c : cases) {
        // One engine takes all the cases in turn, so each failure also has to replace the error
        // text of the one before.
        engine->transcribeFile(c.path);
        ASSERT_TRUE(settle(*engine));
        EXPECT_EQ(engine->state(), TranscriptionEngine::State::idle) << c.path;
        EXPECT_EQ(engine->errorText(), c.error) << c.path;
        EXPECT_FALSE(engine->pipeline()) << c.path;
        EXPECT_TRUE(engine->notes().empty()) << c.path;
    }
    // A file that reads clears the error.
    engine->transcribeFile(writeTake("line.wav", line));
    ASSERT_TRUE(settle(*engine));
    EXPECT_FALSE(engine->errorText());
    EXPECT_EQ(engine->state(), TranscriptionEngine::State::finished);
}

// Renders the take as the input of the host, as the interface would deliver it.
class LiveTranscriptionTest : public TranscriptionEngineTest {
protected:
    void play(const std::vector<float>& take)
    {
        feed(static_cast<double>(take.size()) / rate, [&](double t) {
            // Rounded to the nearest index because t * rate can land just below a whole number,
            // where a plain cast would pick the sample before. Past the end of the take the input
            // is silent.
            const auto index = static_cast<std::size_t>(std::llround(t * rate));
            return index < take.size() ? take[index] : 0.0f;
        });
    }
};

TEST_F(LiveTranscriptionTest, TheInputIsCapturedUntilStoppedThenAnalysed)
{
    auto engine = makeEngine();
    engine->startRecording(fourToTheBar);
    // The message dereferences the error text only when the assertion fails, which is when there
    // is one.
    ASSERT_FALSE(engine->errorText()) << engine->errorText()->toStdString();
    EXPECT_EQ(engine->state(), TranscriptionEngine::State::recording);
    EXPECT_TRUE(engine->isCapturingInput());
    EXPECT_FALSE(engine->lastCaptureURL());
    EXPECT_TRUE(engine->lastConfiguration());

    play(takes::take(rate, lineSeconds, line));
    // Rendering does not move the manual clock. Without this step the elapsed time would not
    // follow the audio.
    clock.advance(lineSeconds);
    // The screen is updated from the pipeline while the take goes on.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return engine->notes().size() >= 4 && engine->onsetCount() > 0; }, 30000));
    EXPECT_DOUBLE_EQ(engine->elapsed(), lineSeconds);
    EXPECT_EQ(engine->state(), TranscriptionEngine::State::recording);

    engine->stopRecording();
    EXPECT_FALSE(engine->isCapturingInput());
    // No events run between the stop and these checks, so stopRecording itself has to finish the
    // capture and start the analysis.
    EXPECT_EQ(engine->state(), TranscriptionEngine::State::finished);
    EXPECT_TRUE(engine->isRefining());
    // During the take the elapsed time came from the clock; once stopped it is the length of the
    // captured frames.
    EXPECT_DOUBLE_EQ(engine->elapsed(), takeSeconds);
    EXPECT_EQ(engine->level(), 0);
    ASSERT_TRUE(settle(*engine));
    EXPECT_FALSE(engine->errorText());
    EXPECT_EQ(pitches(engine->notes()), pitches(line));
    EXPECT_EQ(engine->captureTempo(), fourToTheBar);
    EXPECT_EQ(engine->quantisedOnsets().size(), engine->notes().size());
}

TEST_F(LiveTranscriptionTest, AChangedInputEndsTheTakeAndKeepsWhatWasPlayed)
{
    auto engine = makeEngine();
    engine->startRecording();
    play(takes::take(rate, lineSeconds, line));
    // Switching the input channel ends the take within this call, before any events are processed.
    // The take counts as finished and not as failed, although an error text is set.
    deviceManager.setInputChannel(1);
    EXPECT_FALSE(engine->isCapturingInput());
    EXPECT_EQ(engine->state(), TranscriptionEngine::State::finished);
    EXPECT_EQ(engine->errorText(), localized("transcription.error.interrupted"));
    ASSERT_TRUE(settle(*engine));
    EXPECT_EQ(pitches(engine->notes()), pitches(line));
    // Checked again because the analysis that completes in between must not clear the message.
    EXPECT_EQ(engine->errorText(), localized("transcription.error.interrupted"));
}

TEST_F(LiveTranscriptionTest, NoCaptureWithoutTheMicrophone)
{
    auto engine = makeEngine();
    microphone.answer = MicrophoneStatus::denied;
    engine->startRecording();
    EXPECT_EQ(engine->errorText(), localized("transcription.error.micDenied"));
    EXPECT_EQ(engine->state(), TranscriptionEngine::State::idle);

    // With the status undetermined the engine has to ask first. The fake microphone holds the
    // callback in pendingRequest, and the test gives the user's answer by calling it.
    microphone.answer = MicrophoneStatus::undetermined;
    engine->startRecording();
    ASSERT_TRUE(microphone.pendingRequest);
    microphone.pendingRequest(false);
    EXPECT_EQ(engine->errorText(), localized("transcription.error.micDenied"));
    EXPECT_FALSE(engine->isCapturingInput());

    engine->startRecording();
    // The granted answer starts the capture and clears the error that the refusal left.
    microphone.pendingRequest(true);
    EXPECT_FALSE(engine->errorText());
    EXPECT_TRUE(engine->isCapturingInput());
    // An answer that comes after the engine is gone does nothing.
    engine->stopRecording();
    // Emptied so that the assertion below proves a new request was made and does not see the old
    // callback.
    microphone.pendingRequest = nullptr;
    engine->startRecording();
    ASSERT_TRUE(microphone.pendingRequest);
    engine.reset();
    // There is nothing to compare here: the callback has to return without touching the destroyed
    // engine.
    microphone.pendingRequest(true);
}

} // namespace
} // namespace qv
