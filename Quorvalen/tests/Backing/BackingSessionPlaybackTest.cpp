#include "Audio/OfflineAudioFixture.h"

#include "Backing/BackingSession.h"
#include "Backing/BackingSongLibrary.h"

#include "QuorvalenBacking/Chart/ChartText.h"
#include "QuorvalenBacking/Session/BackingRenderService.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <future>
#include <optional>

namespace qv {
namespace {

using Status = BackingSession::Status;

constexpr double playbackRate = 48000;

// Every stem holds one value, so the output tells which render sounds: 0.1 per bass
// version step, scaled by the tempo, plus 0.01 per semitone of the key above F (the key the
// session starts in); a head is the negative of 0.05 above its full render. Only the drums have
// a gain. A head joins the song at its level and balance: it sounds at the playing render's
// level, its sign telling it apart, and never at its own gain of twice the song's.
// Bars are 4/4: two seconds at 120 bpm. Heads and full renders can be held at a gate the test
// opens; heads can be made to fail, and loops made longer than their bars.
class ConstantRenderWork : public BackingRenderWork {
public:
    struct Shared {
        std::atomic<bool> sameNotes = false;
        std::atomic<int> renders = 0;
        std::atomic<int> heads = 0;
        std::atomic<bool> headWaiting = false;
        std::atomic<int> finished = 0;
        std::atomic<bool> renderWaiting = false;
        std::atomic<bool> headsFail = false;
        std::atomic<std::int64_t> loopPadFrames = 0;
        // Set before the edit whose head or full render they hold.
        std::optional<std::shared_future<void>> headGate{};
        std::optional<std::shared_future<void>> renderGate{};
    };

    explicit ConstantRenderWork(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}

    static float valueOf(const BackingRequest& request)
    {
        const int aboveF = request.key ? (request.key->tonic + 7) % 12 : 0;
        return static_cast<float>(0.1 * static_cast<double>(request.bassVersion + 1) * 120 / request.tempo
                                  + 0.01 * aboveF);
    }

    static BackingRender timingOf(const BackingRequest& request)
    {
        const double bar = 240 / request.tempo;
        BackingRender render;
        render.request = request;
        const auto bars = static_cast<std::int64_t>(request.chart.bars.size());
        for (std::int64_t i = 0; i < bars; ++i) {
            render.barStarts.push_back(static_cast<double>(i) * bar);
            render.barSources.push_back(i);
        }
        render.countInSeconds = bar;
        render.loopSeconds = static_cast<double>(bars) * bar;
        render.prepared.sampleRate = request.sampleRate;
        return render;
    }

    static std::vector<Stem> groupsOf(double seconds, float value)
    {
        const std::vector<float> channel(static_cast<std::size_t>(std::llround(seconds * playbackRate)),
                                         value);
        return std::vector<Stem>(BackingRenderer::groupCount, Stem{channel, channel});
    }

    static Stems stemsOf(double seconds, float value)
    {
        Stems stems;
        stems.sampleRate = playbackRate;
        for (Stem& group : groupsOf(seconds, value))
            stems.groups.emplace_back(std::move(group));
        return stems;
    }

    std::variant<BackingRender, RenderError> render(const BackingRequest& request) override
    {
        ++shared_->renders;
        if (shared_->renderGate) {
            shared_->renderWaiting = true;
            shared_->renderGate->wait();
            shared_->renderGate.reset();
            shared_->renderWaiting = false;
        }
        BackingRender render = timingOf(request);
        const float value = valueOf(request);
        const double loopSeconds =
            render.loopSeconds + static_cast<double>(shared_->loopPadFrames.load()) / playbackRate;
        render.prepared.countIn = stemsOf(render.countInSeconds, value);
        render.prepared.firstLoop = stemsOf(loopSeconds, value);
        render.prepared.loop = stemsOf(loopSeconds, value);
        render.prepared.gains = {1, 0, 0, 0, 0, 0, 0};
        ++shared_->finished;
        return render;
    }

    bool notesUnchanged(const BackingRequest&) override { return shared_->sameNotes; }

    std::variant<HeadRender, RenderError> renderHead(const BackingRequest& request,
                                                     std::int64_t fromBar) override
    {
        ++shared_->heads;
        if (shared_->headGate) {
            shared_->headWaiting = true;
            shared_->headGate->wait();
            shared_->headGate.reset();
            shared_->headWaiting = false;
        }
        if (shared_->headsFail)
            return RenderError{RenderError::Kind::failed, {}};
        HeadRender head;
        head.head.groups = groupsOf(6, -(valueOf(request) + 0.05f));
        head.head.gains = {2, 0, 0, 0, 0, 0, 0};
        head.head.firstBar = fromBar;
        head.sameNotes = shared_->sameNotes;
        head.timing = timingOf(request);
        return head;
    }

private:
    std::shared_ptr<Shared> shared_;
};

// Counts the answers of the render service, which reach the session as queued calls.
class Answers : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MetaCall)
            ++count;
        return false;
    }
};

class BackingSessionPlaybackTest : public test::OfflineAudioFixture {
protected:
    BackingSessionPlaybackTest()
    {
        session.setChart(std::get<ChordChart>(parseChartText("| C | G |", "", Meter::fourFour)));
    }

    template <typename Condition> static bool eventually(Condition condition)
    {
        for (int turn = 0; turn < 2000 && !condition(); ++turn)
            QTest::qWait(10);
        return condition();
    }
    // Presses play and waits until the session plays; the player starts 0.1 s ahead of the
    // host's frame then.
    void startPlaying()
    {
        session.play();
        ASSERT_TRUE(eventually([&] { return session.status() == Status::playing; }));
        start = static_cast<double>(left.size()) / playbackRate + 0.1;
    }
    // Renders the audio up to `seconds` of player time, that moment included, in small steps, letting the
    // session look at the player's clock after each, as the audio device and the main thread would.
    // Before each step the session takes the renders it asked for, but those held at a gate: a
    // render comes in as soon as it would on a machine as fast as the audio, however loaded this one is.
    void playUntil(double seconds)
    {
        while (static_cast<double>(left.size()) <= (start + seconds) * playbackRate) {
            renderUntil(static_cast<double>(left.size()) / playbackRate + 0.005);
            ASSERT_TRUE(eventually([&] {
                QCoreApplication::processEvents();
                return !session.isRendering() || work->renderWaiting || work->headWaiting;
            }));
            session.followPlayer();
        }
    }
    // Plays to 4.3 s, then makes an edit that leaves every note alone: its head comes in at 5.0 s
    // and its full render, held back meanwhile, reaches the session at 4.8 s.
    void editWithTheFullRenderJustBeforeTheHead()
    {
        ASSERT_NO_FATAL_FAILURE(startPlaying());
        playUntil(4.3);
        work->sameNotes = true;
        std::promise<void> gate;
        work->renderGate = gate.get_future().share();
        session.setBassVersion(1);
        const bool held = eventually([&] { return work->renderWaiting.load(); });
        EXPECT_EQ(work->heads, 1);
        if (held)
            playUntil(4.8);
        Answers answers;
        session.installEventFilter(&answers);
        gate.set_value();
        ASSERT_TRUE(held);
        ASSERT_TRUE(eventually([&] { return answers.count == 1; }));
    }
    // The first moment, in steps of 10 ms from `from` up to `to`, whose output meets `test`.
    template <typename Test> std::optional<double> firstHeard(double from, double to, Test test) const
    {
        for (double at = from; at < to; at += 0.01) {
            if (test(heard(at, 0)))
                return at;
        }
        return std::nullopt;
    }
    // The output at `seconds` of player time, `offset` frames on; a moment not yet rendered
    // fails the test rather than reading past the audio.
    float heard(double seconds, std::int64_t offset) const
    {
        return left.at(static_cast<std::size_t>(std::llround((start + seconds) * playbackRate) + offset));
    }

    std::shared_ptr<ConstantRenderWork::Shared> work = std::make_shared<ConstantRenderWork::Shared>();
    BackingSession session{defaults, std::make_unique<ConstantRenderWork>(work), &hostService.host(),
                           BackingSession::Role::player};
    // Host seconds of the player's start.
    double start = 0;
};

TEST_F(BackingSessionPlaybackTest, EditsWhilePlayingComeInThroughAHeadThenTheFullRenderAtBoundaries)
{
    // A count-in bar of 2 s, then the 4 s loop.
    ASSERT_NO_FATAL_FAILURE(startPlaying());
    playUntil(4.3);
    EXPECT_FLOAT_EQ(heard(1.0, 0), 0.1f);
    EXPECT_EQ(session.position(), (SessionPosition{1, 1, 0, 4}));

    // An edit that leaves every note alone: a head from the next beat at least 0.25 s
    // ahead (loop 3.0 s, player 5.0 s), then the full render at a later beat of the head.
    work->sameNotes = true;
    session.setBassVersion(1);
    ASSERT_TRUE(eventually([&] { return work->renders == 2; }));
    EXPECT_EQ(work->heads, 1);
    playUntil(6.5);
    EXPECT_FLOAT_EQ(heard(5.0, -1), 0.1f);
    EXPECT_NEAR(heard(5.0, 300), -0.25f, 1e-6);
    EXPECT_NEAR(heard(5.5, -1), -0.25f, 1e-6);
    EXPECT_FLOAT_EQ(heard(5.5, 300), 0.2f);
    EXPECT_EQ(session.status(), Status::playing);
    EXPECT_EQ(session.render()->request.bassVersion, 1);

    // A tempo change plays no head: the new layout takes over at the next bar start of the
    // old one (player 8.0 s, bar 1) and goes on from the same bar.
    work->sameNotes = false;
    session.setTempo(60);
    ASSERT_TRUE(eventually([&] { return work->renders == 3; }));
    EXPECT_EQ(work->heads, 1);
    playUntil(8.6);
    EXPECT_FLOAT_EQ(heard(8.0, -1), 0.2f);
    EXPECT_FLOAT_EQ(heard(8.0, 300), 0.4f);
    EXPECT_EQ(session.render()->request.tempo, 60);
    EXPECT_EQ(session.position(), (SessionPosition{1, 1, 0, 4}));

    // A chart with another bar neither: the full render at the next bar start, 12.0 s.
    session.setChart(std::get<ChordChart>(parseChartText("| C | G | G |", "", Meter::fourFour)));
    session.setBassVersion(2);
    ASSERT_TRUE(eventually([&] { return work->renders == 4; }));
    playUntil(12.5);
    EXPECT_FLOAT_EQ(heard(12.0, -1), 0.4f);
    EXPECT_FLOAT_EQ(heard(12.0, 300), 0.6f);
    EXPECT_EQ(work->heads, 1);

    session.stop();
    EXPECT_EQ(session.status(), Status::ready);
    EXPECT_EQ(session.cursor(), 0);
}

TEST_F(BackingSessionPlaybackTest, AKeyChangeWhilePlayingIsHeardFromTheNextBeat)
{
    ASSERT_NO_FATAL_FAILURE(startPlaying());
    playUntil(4.3);

    // Up two semitones at 4.3 s, in the first beat of bar 1: the head from the next beat at
    // least 0.25 s ahead (loop 3.0 s, player 5.0 s), within the bar, then the full render at
    // a later beat of the head.
    session.setTransposition(2);
    ASSERT_TRUE(eventually([&] { return work->renders == 2; }));
    EXPECT_EQ(work->heads, 1);
    playUntil(6.5);
    EXPECT_FLOAT_EQ(heard(5.0, -1), 0.1f);
    EXPECT_NEAR(heard(5.0, 300), -0.17f, 1e-6);
    EXPECT_FLOAT_EQ(heard(5.5, 300), 0.12f);
    EXPECT_EQ(session.render()->request.key, SongKey(7, false));
    EXPECT_EQ(session.render()->request.chart.bars[0].chords[0].symbol, "D");
    EXPECT_EQ(session.position(), (SessionPosition{0, 0, 1, 4}));
}

TEST_F(BackingSessionPlaybackTest, AHeadTooLateForItsBeatComesInAtALaterOneNotALoopLater)
{
    ASSERT_NO_FATAL_FAILURE(startPlaying());
    playUntil(4.3);

    std::promise<void> gate;
    work->headGate = gate.get_future().share();
    session.setTransposition(2);
    ASSERT_TRUE(eventually([&] { return work->headWaiting.load(); }));
    // The loop passes the beat the head was meant for (5.0 s) while it renders.
    playUntil(5.2);
    gate.set_value();
    ASSERT_TRUE(eventually([&] { return work->renders == 2; }));
    EXPECT_EQ(work->heads, 2);
    playUntil(6.5);
    // A second head from the next beat at least 0.25 s on, 5.5 s, then the full render.
    EXPECT_FLOAT_EQ(heard(5.5, -1), 0.1f);
    EXPECT_NEAR(heard(5.5, 300), -0.17f, 1e-6);
    EXPECT_FLOAT_EQ(heard(6.0, 300), 0.12f);
}

TEST_F(BackingSessionPlaybackTest, AHeadOvertakenByAnotherKeyChangeNeverSounds)
{
    ASSERT_NO_FATAL_FAILURE(startPlaying());
    playUntil(4.3);

    std::promise<void> gate;
    work->headGate = gate.get_future().share();
    session.setTransposition(2);
    ASSERT_TRUE(eventually([&] { return work->headWaiting.load(); }));
    session.setTransposition(5);
    gate.set_value();
    ASSERT_TRUE(eventually([&] { return work->renders == 2; }));
    EXPECT_EQ(work->heads, 2);
    playUntil(6.5);
    EXPECT_FLOAT_EQ(heard(5.0, -1), 0.1f);
    EXPECT_NEAR(heard(5.0, 300), -0.2f, 1e-6);
    EXPECT_FLOAT_EQ(heard(5.5, 300), 0.15f);
    EXPECT_EQ(session.render()->request.key, SongKey(10, false));
}

TEST_F(BackingSessionPlaybackTest, AFullRenderArrivingJustBeforeItsHeadSoundsWaitsUntilTheHeadHasBegun)
{
    // At 4.8 s the next beat at least 0.15 s ahead would still be the head's own.
    ASSERT_NO_FATAL_FAILURE(editWithTheFullRenderJustBeforeTheHead());
    playUntil(6.5);
    EXPECT_FLOAT_EQ(heard(5.0, -1), 0.1f);
    EXPECT_NEAR(heard(5.0, 300), -0.25f, 1e-6);
    EXPECT_NEAR(heard(5.5, -1), -0.25f, 1e-6);
    EXPECT_FLOAT_EQ(heard(5.5, 300), 0.2f);
}

TEST_F(BackingSessionPlaybackTest, AFullRenderOutdatedWhileItWaitsForItsHeadIsNeverInstalled)
{
    ASSERT_NO_FATAL_FAILURE(editWithTheFullRenderJustBeforeTheHead());
    playUntil(4.9);
    // Another edit while that render waits for its head (5.0 s): its own head at 5.5 s, its full
    // render held back.
    work->renderWaiting = false;
    std::promise<void> second;
    work->renderGate = second.get_future().share();
    session.setBassVersion(2);
    ASSERT_TRUE(eventually([&] { return work->renderWaiting.load(); }));
    EXPECT_EQ(work->heads, 2);
    playUntil(6.2);
    second.set_value();
    EXPECT_FALSE(firstHeard(5.01, 6.2, [](float x) { return x >= 0; })) << "only heads sound";
    EXPECT_NEAR(heard(5.5, -1), -0.25f, 1e-6);
    EXPECT_NEAR(heard(5.5, 300), -0.35f, 1e-6);
    ASSERT_TRUE(eventually([&] { return work->finished == 3; }));
    EXPECT_EQ(session.render()->request.bassVersion, 2);
}

TEST_F(BackingSessionPlaybackTest, OfTwoRendersFinishedDuringOneTransitionOnlyTheSecondFollowsIt)
{
    ASSERT_NO_FATAL_FAILURE(startPlaying());
    playUntil(4.3);

    // A tempo change takes over at the next old bar start, 6.0 s; two renders finish before it.
    // Each edit waits until the session has taken the render before it.
    Answers answers;
    session.installEventFilter(&answers);
    session.setTempo(60);
    ASSERT_TRUE(eventually([&] { return answers.count == 1; }));
    session.setBassVersion(1);
    ASSERT_TRUE(eventually([&] { return answers.count == 2; }));
    session.setBassVersion(2);
    ASSERT_TRUE(eventually([&] { return answers.count == 3; }));
    EXPECT_EQ(work->finished, 4);
    QSignalSpy installs(&session, &BackingSession::renderInstalled);
    playUntil(8.0);
    EXPECT_FLOAT_EQ(heard(6.0, -1), 0.1f);
    EXPECT_FLOAT_EQ(heard(6.0, 300), 0.2f);
    EXPECT_EQ(session.render()->request.bassVersion, 0);
    EXPECT_EQ(installs.size(), 0);

    // The later one follows at the next bar start of the new layout (4-second bars), 10.0 s.
    playUntil(10.5);
    EXPECT_FLOAT_EQ(heard(10.0, -1), 0.2f);
    EXPECT_FLOAT_EQ(heard(10.0, 300), 0.6f);
    EXPECT_FALSE(firstHeard(4.3, 10.5, [](float x) { return std::fabs(x - 0.4f) < 1e-3f; }))
        << "the first of the two never sounds";
    EXPECT_EQ(session.render()->request.bassVersion, 2);
    EXPECT_EQ(installs.size(), 1);
}

TEST_F(BackingSessionPlaybackTest, ARenderThePlayerRefusesRestartsAtTheCursorBarWithACountIn)
{
    ASSERT_NO_FATAL_FAILURE(startPlaying());
    playUntil(2.6);
    session.seekToBar(1);

    // The same bars over a longer loop: the player cannot swap it into the loop it plays.
    work->headsFail = true;
    work->loopPadFrames = 4800;
    session.setBassVersion(1);
    ASSERT_TRUE(eventually([&] { return session.render()->request.bassVersion == 1; }));
    EXPECT_EQ(session.status(), Status::playing);
    start = static_cast<double>(left.size()) / playbackRate + 0.1;
    playUntil(0.6);
    EXPECT_EQ(heard(0, -1), 0.0f) << "0.1 s ahead";
    EXPECT_FLOAT_EQ(heard(0, 0), 0.2f);
    EXPECT_EQ(session.countInBeat(), 1);
    playUntil(2.6);
    EXPECT_EQ(session.position(), (SessionPosition{1, 1, 1, 4})) << "resumed at the cursor bar";
}

TEST_F(BackingSessionPlaybackTest, CountInBeatsThenPositionsAndASeekPlaysOnFromTheNewBar)
{
    ASSERT_NO_FATAL_FAILURE(startPlaying());
    // A count-in bar of 2 s in 4/4, then the loop of two 2-second bars.
    const struct {
        double at;
        std::optional<std::int64_t> countIn;
        std::optional<SessionPosition> position;
    } moments[] = {
        {0.1, 0, std::nullopt},
        {1.6, 3, std::nullopt},
        {2.6, std::nullopt, SessionPosition{0, 0, 1, 4}},
        {4.1, std::nullopt, SessionPosition{1, 1, 0, 4}},
        {6.6, std::nullopt, SessionPosition{0, 0, 1, 4}},
    };
    for (const auto& moment : moments) {
        playUntil(moment.at);
        EXPECT_EQ(session.countInBeat(), moment.countIn) << moment.at;
        EXPECT_EQ(session.position(), moment.position) << moment.at;
    }

    QSignalSpy cursorMoves(&session, &BackingSession::cursorChanged);
    session.seekToBar(1);
    EXPECT_EQ(session.cursor(), 1);
    EXPECT_EQ(cursorMoves.size(), 1);
    EXPECT_EQ(session.status(), Status::playing) << "a seek while playing goes on playing";
    start = static_cast<double>(left.size()) / playbackRate + 0.05;
    playUntil(0.5);
    EXPECT_FALSE(session.countInBeat()) << "a seek does not count in again";
    EXPECT_EQ(session.position(), (SessionPosition{1, 1, 1, 4}));
    session.seekToBar(7);
    EXPECT_EQ(session.cursor(), 1) << "kept within the played bars";
}

TEST_F(BackingSessionPlaybackTest, AStopKeepsTheSoundingBarAndPlayResumesThereWithACountIn)
{
    ASSERT_NO_FATAL_FAILURE(startPlaying());
    playUntil(4.6);
    ASSERT_EQ(session.position(), (SessionPosition{1, 1, 1, 4}));
    session.stop();
    EXPECT_EQ(session.status(), Status::ready);
    EXPECT_EQ(session.cursor(), 1) << "the bar that was sounding";
    EXPECT_FALSE(session.position());
    session.stop();
    EXPECT_EQ(session.status(), Status::ready) << "a stop while nothing plays changes nothing";

    ASSERT_NO_FATAL_FAILURE(startPlaying());
    playUntil(0.6);
    EXPECT_EQ(session.countInBeat(), 1);
    EXPECT_FALSE(session.position()) << "nothing of the loop before the count-in is over";
    playUntil(2.6);
    EXPECT_EQ(session.position(), (SessionPosition{1, 1, 1, 4})) << "resumed at the cursor bar";

    session.stop();
    hostService.host().stop();
    session.play();
    EXPECT_EQ(session.status(), Status::failed);
    EXPECT_EQ(session.failure(), "backing.error.audio");
    EXPECT_FALSE(session.position());
    EXPECT_EQ(session.cursor(), 1);
}

TEST_F(BackingSessionPlaybackTest, ARevertWhilePlayingKeepsPlayingFromTheSameBar)
{
    BackingSong song;
    song.id = Uuid::random();
    song.chart = session.chart();
    song.key = session.key();
    song.tempo = 120;
    session.loadSong(song);
    ASSERT_TRUE(eventually([&] { return session.status() == Status::ready; }));
    session.seekToBar(1);
    session.setBassVersion(1);
    ASSERT_TRUE(eventually([&] { return session.render() && session.render()->request.bassVersion == 1; }));
    ASSERT_NO_FATAL_FAILURE(startPlaying());
    playUntil(2.5);

    const int renders = work->renders;
    const BackingSongLibrary library{folder / "songs"};
    session.revertToSaved(library);
    EXPECT_EQ(session.status(), Status::playing);
    EXPECT_EQ(session.cursor(), 1);
    ASSERT_TRUE(eventually([&] { return work->renders == renders + 1; }));
    // Swapped in while the loop goes on: the saved song's head from the next bar start, 4.0 s,
    // then its full render.
    playUntil(6.5);
    EXPECT_EQ(session.status(), Status::playing);
    EXPECT_EQ(session.render()->request.bassVersion, 0);
    EXPECT_FLOAT_EQ(heard(2.3, 0), 0.2f);
    EXPECT_NEAR(heard(4.3, 0), -0.15f, 1e-6);
    EXPECT_FLOAT_EQ(heard(6.2, 0), 0.1f);
}

TEST_F(BackingSessionPlaybackTest, MasterVolumeScalesTheWholeBacking)
{
    session.setVolumeDB(-6);
    ASSERT_NO_FATAL_FAILURE(startPlaying());
    playUntil(1.0);
    EXPECT_NEAR(heard(0.5, 0), 0.1 * std::pow(10.0, -6.0 / 20), 1e-6);
}

TEST(BackingSessionBeats, BeatFramesCoverEveryPlayedBar)
{
    const struct {
        const char* chart;
        Meter meter;
        std::vector<double> barStarts;
        std::vector<std::int64_t> sources;
        double loopSeconds;
        std::vector<std::int64_t> frames;
        std::vector<std::int64_t> bars;
    } cases[] = {
        // A 4/4 bar of 2 seconds from 4.0 s: beats at 4.0, 4.5, 5.0 and 5.5 s.
        {"| C | G | F |",
         Meter::fourFour,
         {0, 2, 4},
         {0, 1, 2},
         6,
         {0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55},
         {0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2}},
        {"| C | G |", Meter::threeFour, {0, 3}, {0, 1}, 6, {0, 10, 20, 30, 40, 50}, {0, 0, 0, 1, 1, 1}},
        // A played bar whose chart bar lies outside the chart counts four beats.
        {"| C |", Meter::threeFour, {0}, {7}, 4, {0, 10, 20, 30}, {0, 0, 0, 0}},
        {"| C |", Meter::fourFour, {}, {}, 0, {}, {}},
    };
    for (const auto& c : cases) {
        BackingRender render;
        render.request.chart = std::get<ChordChart>(parseChartText(c.chart, "", c.meter));
        render.barStarts = c.barStarts;
        render.barSources = c.sources;
        render.loopSeconds = c.loopSeconds;
        render.prepared.sampleRate = 10;
        EXPECT_EQ(BackingSession::beatBoundaryFrames(render), (BackingSession::BeatFrames{c.frames, c.bars}))
            << c.chart;
    }
}

} // namespace
} // namespace qv
