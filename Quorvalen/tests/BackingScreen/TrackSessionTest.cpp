#include "Backing/BackingSession.h"
#include "BackingLibrary/BackingSongLibrary.h"
#include "BackingScreen/ChangeClock.h"
#include "BackingScreen/FretboardNow.h"
#include "BackingScreen/SessionPlayhead.h"
#include "BackingScreen/TrackPlayhead.h"
#include "BackingScreen/TrackSong.h"
#include "BackingSound/SoundReplacement.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenBacking/Chart/ChartText.h"
#include "QuorvalenBacking/Session/BackingRenderService.h"

#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "TestSupport/TemporaryFolder.h"

#include <QTest>

#include <gtest/gtest.h>

namespace qv {
namespace {

using Status = BackingSession::Status;

// Answers every render at once with a loop of four two-second bars after a two-second
// count-in.
class TimedRenderWork : public BackingRenderWork {
public:
    std::variant<BackingRender, RenderError> render(const BackingRequest& request) override
    {
        BackingRender render;
        render.request = request;
        render.countInSeconds = 2;
        render.loopSeconds = 8;
        render.barStarts = {0, 2, 4, 6};
        render.barSources = {0, 1, 2, 3};
        return render;
    }
    bool notesUnchanged(const BackingRequest&) override { return false; }
};

// A playhead that says what the test tells it.
class ScriptedPlayhead : public TrackPlayhead {
public:
    std::optional<SessionPosition> position() const override { return place; }
    std::optional<double> loopPosition() const override { return std::nullopt; }
    std::optional<std::int64_t> countInBeat() const override { return countIn; }
    std::int64_t cursor() const override { return cursorBar; }
    void seekToBar(std::int64_t played) override { cursorBar = played; }

    std::optional<SessionPosition> place{};
    std::optional<std::int64_t> countIn{};
    std::int64_t cursorBar = 0;
};

class AnsweringQuestions : public TrackSongQuestions {
public:
    bool dropUnsavedChanges(const QString& current, const QString& incoming) override
    {
        asked.push_back((current + " > " + incoming).toStdString());
        return answer;
    }
    std::vector<std::string> asked{};
    bool answer = false;
};

ChordChart chart(std::string_view text)
{
    return std::get<ChordChart>(parseChartText(text, "Song", Meter::fourFour));
}

template <typename Condition> bool eventually(Condition condition)
{
    for (int turn = 0; turn < 2000 && !condition(); ++turn)
        QTest::qWait(10);
    return condition();
}

class TrackSessionTest : public ::testing::Test {
protected:
    test::TemporaryFolder folder;
    DefaultsStore defaults{QString::fromStdString((folder / "defaults.json").string())};
};

TEST_F(TrackSessionTest, FretboardShowsTheSelectionThePlayheadOrTheCountIn)
{
    const ChordChart song = chart("| C | F G7 | Am7 | N.C. |");
    const std::vector<std::int64_t> order{0, 1, 2, 3};
    const BackingScaleRule rule{};
    ScriptedPlayhead playhead;

    FretboardNow::Inputs inputs{song, KeySignature(0, false), rule, order, 1, 9};
    auto stopped = FretboardNow::make(inputs, playhead);
    EXPECT_EQ(stopped.chord, "G7") << "a beat past the bar is lowered to its last beat";
    EXPECT_FALSE(stopped.beat);
    EXPECT_EQ(stopped.pulses, 4);
    EXPECT_EQ(stopped.next, "Am7");
    ASSERT_TRUE(stopped.chordForColors);
    EXPECT_EQ(stopped.scale, (ScaleChoice{"mixolydian", 7}));

    playhead.place = SessionPosition{3, 3, 1, 4};
    auto playing = FretboardNow::make(inputs, playhead);
    EXPECT_FALSE(playing.chord) << "N.C. sounds no chord";
    EXPECT_EQ(playing.beat, 1);
    EXPECT_EQ(playing.next, "C") << "after the last bar comes the first";
    EXPECT_FALSE(playing.scale);

    playhead.place.reset();
    playhead.countIn = 2;
    playhead.cursorBar = 2;
    auto countIn = FretboardNow::make(inputs, playhead);
    EXPECT_TRUE(countIn.countingIn);
    EXPECT_FALSE(countIn.chord);
    EXPECT_EQ(countIn.next, "Am7");
    EXPECT_EQ(countIn.beat, 2);
    EXPECT_EQ(countIn.scale, (ScaleChoice{"dorian", 9}));

    inputs.rule = BackingScaleRule{BackingScaleRule::Kind::key, {}};
    playhead.countIn.reset();
    auto byKey = FretboardNow::make(inputs, playhead);
    EXPECT_EQ(byKey.nextScaleName, byKey.scaleName);
    EXPECT_FALSE(byKey.chordForColors);
    EXPECT_EQ(byKey.scale, (ScaleChoice{"major", 0}));
}

TEST_F(TrackSessionTest, ChangeClockReportsOnlyChangesWhileRunning)
{
    int value = 1;
    std::vector<int> shown;
    ChangeClock<int> clock(
        50, [&] { return value; }, [&](const int& now) { shown.push_back(now); });
    value = 2;
    EXPECT_EQ(clock.current(), 2) << "stopped, every read is fresh";
    EXPECT_TRUE(shown.empty());
    clock.setRunning(true);
    EXPECT_EQ(shown, std::vector<int>{2}) << "the first read comes at once";
    clock.tick();
    EXPECT_EQ(shown.size(), 1u) << "an equal value is not shown again";
    value = 3;
    EXPECT_EQ(clock.current(), 2) << "running, the content keeps the value of the last tick";
    clock.setReader([] { return 7; });
    clock.tick();
    EXPECT_EQ(shown.back(), 7);
    clock.setRunning(false);
    clock.setRunning(true);
    EXPECT_EQ(shown.size(), 3u) << "starting again reads afresh";
}

TEST_F(TrackSessionTest, PlayheadFollowsTheSessionOnTheOfflineHost)
{
    BackingSession session(defaults, std::make_unique<TimedRenderWork>(), nullptr, false);
    session.setChart(chart("| C | F | G | C |"));
    double now = 100;
    SessionPlayhead playhead(session, [&] { return now; });
    EXPECT_FALSE(playhead.position());
    playhead.seekToBar(9);
    EXPECT_EQ(playhead.cursor(), 3) << "a seek is clamped into the played bars";
    playhead.seekToBar(0);

    session.play();
    ASSERT_TRUE(eventually([&] { return session.status() == Status::playing; }));
    const double started = now;
    const struct {
        double after;
        std::optional<std::int64_t> countIn;
        std::optional<std::int64_t> played;
        std::int64_t beat;
    } moments[] = {
        {0.1, 0, std::nullopt, 0}, {1.6, 3, std::nullopt, 0}, {2.0, std::nullopt, 0, 0},
        {5.5, std::nullopt, 1, 3}, {9.9, std::nullopt, 3, 3}, {10.5, std::nullopt, 0, 1},
    };
    for (const auto& moment : moments) {
        now = started + moment.after;
        EXPECT_EQ(playhead.countInBeat(), moment.countIn) << moment.after;
        const auto place = playhead.position();
        ASSERT_EQ(place.has_value(), moment.played.has_value()) << moment.after;
        if (place) {
            EXPECT_EQ(place->played, *moment.played) << moment.after;
            EXPECT_EQ(place->beat, moment.beat) << moment.after;
        }
    }
    now = started + 6.5;
    session.stop();
    EXPECT_EQ(playhead.cursor(), 2) << "stopping leaves the cursor on the bar that played";
    EXPECT_FALSE(playhead.position());
}

class TrackSongTest : public TrackSessionTest {
protected:
    BackingSong stored(std::string title)
    {
        BackingSong song;
        song.id = Uuid::random();
        song.title = std::move(title);
        song.chart = chart("| Bb | Eb7 | F7 | Bb |");
        song.style = "rock";
        song.tempo = 100;
        song.key = KeySignature(-2, false);
        return song;
    }

    BackingSession session{defaults, nullptr, nullptr, false};
    BackingSongLibrary library{folder / "songs"};
    AnsweringQuestions questions;
    TrackSong track{session, library, questions, [] { return Timestamp{}; }};
};

TEST_F(TrackSongTest, LoadingAsksBeforeDroppingUnsavedChanges)
{
    ASSERT_TRUE(track.load(stored("First")));
    EXPECT_TRUE(questions.asked.empty());
    EXPECT_FALSE(track.isModified());
    EXPECT_EQ(session.tempo(), 100);

    session.setTempo(130);
    EXPECT_TRUE(track.isModifiedSince());
    EXPECT_FALSE(track.load(stored("Second")));
    EXPECT_EQ(questions.asked, std::vector<std::string>{"First > Second"});
    EXPECT_EQ(track.title(), "First");
    questions.answer = true;
    EXPECT_TRUE(track.load(stored("Second")));
    EXPECT_EQ(track.title(), "Second");
}

TEST_F(TrackSongTest, ATemplateKeepsWhatItReplacedUntilASongIsLoaded)
{
    BackingSong walking = stored("Walking");
    walking.bassLineID = Uuid::random();
    ASSERT_TRUE(track.load(walking));
    EXPECT_EQ(session.bassLineID(), walking.bassLineID);
    EXPECT_EQ(track.makeSong().bassLineID, walking.bassLineID) << "the song keeps its own line";
    EXPECT_EQ(session.title(), "Walking");

    BackingSound loud;
    loud.keysRoom = 40;
    session.setSound(loud);
    std::vector<double> trims(BackingRenderer::groupCount, 0.0);
    trims[1] = -6;
    session.setTrims(trims);
    questions.answer = true;
    ASSERT_TRUE(track.loadTemplate(stored("Template")));
    SoundReplacement& kept = SoundReplacement::of(session);
    EXPECT_EQ(kept.sound(), loud);
    EXPECT_EQ(kept.trims(), trims);
    EXPECT_EQ(session.trims(), std::vector<double>(BackingRenderer::groupCount, 0.0));
    EXPECT_FALSE(session.bassLineID());

    ASSERT_TRUE(track.load(stored("Another")));
    EXPECT_FALSE(kept.sound());
    EXPECT_FALSE(kept.trims());
}

TEST_F(TrackSongTest, TitlesAreTrimmedWhenSavedAndCompared)
{
    ASSERT_TRUE(track.load(stored("Blues")));
    track.setTitle("Blues  ");
    EXPECT_FALSE(track.isModified()) << "blanks at the ends change nothing";
    ASSERT_TRUE(track.save());
    EXPECT_EQ(library.songs().front().title, "Blues");
    track.setTitle("   ");
    ASSERT_TRUE(track.save());
    EXPECT_EQ(track.title(), localized("backing.untitled"));
}

TEST_F(TrackSongTest, TranspositionMovesTheShownChartAndRevertBringsBackTheStoredSong)
{
    const BackingSong song = stored("Tune");
    ASSERT_TRUE(track.load(song));
    track.setTransposition(-10);
    EXPECT_EQ(track.transposition(), 2);
    EXPECT_EQ(session.chart().bars[1].chords.front().symbol, "F7");
    EXPECT_EQ(session.key(), KeySignature(0, false));
    EXPECT_EQ(track.writtenChart(), song.chart);
    EXPECT_TRUE(track.isModifiedSince());

    BackingSong libraryCopy = song;
    libraryCopy.tempo = 90;
    ASSERT_TRUE(library.save(libraryCopy));
    track.revert();
    EXPECT_EQ(track.transposition(), 0);
    EXPECT_EQ(session.tempo(), 90) << "the library's copy wins over the one loaded";
    EXPECT_EQ(session.chart(), song.chart);
}

} // namespace
} // namespace qv
