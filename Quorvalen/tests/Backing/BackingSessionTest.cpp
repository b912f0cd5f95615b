/*
 * Checks when a BackingSession asks for a render, what request it makes, and how its status moves
 * through preparing, ready, playing and failed. FakeRenderWork takes the place of the real
 * renderer and runs off the main thread, while each test keeps hold of its Shared state to count
 * renders, hold one at a gate or have it fail. Results reach the session through the main thread's
 * event loop, so tests wait with eventually or waitForStatus before they look at them. An edit
 * marks the session as rendering at once, but the job starts after a short wait that merges
 * further edits.
 */
#include "Backing/BackingSession.h"
#include "Backing/BackingSessionSettings.h"
#include "Backing/SoundReplacement.h"
#include "BackingScreen/BackingStatusText.h"

#include "QuorvalenBacking/Chart/ChartText.h"
#include "QuorvalenBacking/Library/BackingSong.h"
#include "QuorvalenBacking/Library/BackingTemplate.h"

#include "QuorvalenBacking/Session/BackingRenderService.h"

#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "TestSupport/TemporaryFolder.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <future>
#include <limits>

namespace qv {
namespace {

using Status = BackingSession::Status;

// Renders at once, or waits at a gate the test opens; answers with an error when asked to.
class FakeRenderWork : public BackingRenderWork {
public:
    // Held by both the test and the work, since the work itself moves into the session and is out
    // of the test's reach. The counter and the flag are atomic because both threads use them;
    // tests set the other fields before asking for the render that reads them.
    struct Shared {
        // Counted on entry, so a render held at the gate or ending in an error is included.
        std::atomic<int> renders = 0;
        // Goes to true and stays there, so it can announce one gate in a test but not a second
        // one.
        std::atomic<bool> waiting = false;
        // Works once: the render that waited clears it, and a redone render passes straight
        // through.
        std::optional<std::shared_future<void>> gate{};
        std::optional<RenderError> error{};
        std::vector<BackingRenderer::Group> missing{};
        std::vector<double> barStarts{-2, 0, 2};
    };

    explicit FakeRenderWork(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}

    std::variant<BackingRender, RenderError> render(const BackingRequest& request) override
    {
        ++shared_->renders;
        if (shared_->gate) {
            shared_->waiting = true;
            shared_->gate->wait();
            shared_->gate.reset();
        }
        // Comes after the gate, so a failing render can be held as well. It also wins over the
        // missing sounds, which then go unreported.
        if (shared_->error)
            return *shared_->error;
        BackingRender render;
        // The request travels with its result, which lets a test compare the installed render with
        // what the session would ask for now.
        render.request = request;
        render.barStarts = shared_->barStarts;
        render.unreadSymbols = {"Q9"};
        render.missingSounds = shared_->missing;
        return render;
    }
    bool notesUnchanged(const BackingRequest&) override { return false; }

private:
    std::shared_ptr<Shared> shared_;
};

class BackingSessionTest : public ::testing::Test {
protected:
    // Sessions made in one test share the same work, so its render count runs on across them
    // unless the test sets it back.
    std::unique_ptr<BackingSession> makeSession(BackingSession::Role role = BackingSession::Role::player)
    {
        return std::make_unique<BackingSession>(defaults, std::make_unique<FakeRenderWork>(work), nullptr,
                                                role);
    }
    // Lets the main thread run until the condition holds; generous, for a loaded machine.
    template <typename Condition> static bool eventually(Condition condition)
    {
        // The condition is checked before the first wait, so one that already holds returns
        // without running the event loop. Otherwise 2000 turns of 10 ms give it at least 20
        // seconds.
        for (int turn = 0; turn < 2000 && !condition(); ++turn)
            QTest::qWait(10);
        return condition();
    }
    static void waitForStatus(const BackingSession& session, Status status)
    {
        // Fails without ending the test, so the checks after it still run and report.
        EXPECT_TRUE(eventually([&] { return session.status() == status; })) << static_cast<int>(status);
    }

    test::TemporaryFolder folder;
    DefaultsStore defaults{QString::fromStdString((folder / "defaults.json").string())};
    std::shared_ptr<FakeRenderWork::Shared> work = std::make_shared<FakeRenderWork::Shared>();
};

TEST_F(BackingSessionTest, StoredSettingsReadBackWithFallbacks)
{
    // Values at or below -100 dB read as silence, so -150 and -100 both give minus infinity. A
    // value of the wrong type, such as a text for the volume or a number for the keys, gives the
    // default.
    const struct {
        nlohmann::json volume;
        nlohmann::json keysPlay;
        double volumeDB;
        KeysPlay expectedKeysPlay;
    } cases[] = {
        {-3.0, "arpeggio", -3, KeysPlay::arpeggio},
        {3.0, "chords", 3, KeysPlay::chords}, // kept; the player stops at 0 dB
        {-150, "sequence", -std::numeric_limits<double>::infinity(), KeysPlay::sequence},
        {-100, "bogus", -std::numeric_limits<double>::infinity(), KeysPlay::chords},
        {"loud", 7, 0, KeysPlay::chords},
    };
    for (const auto& c : cases) {
        defaults.setValue("Quorvalen.backing.volumeDB", c.volume);
        defaults.setValue("Quorvalen.backing.keysPlay", c.keysPlay);
        const auto settings = BackingSessionSettings::read(defaults);
        EXPECT_EQ(settings.volumeDB, c.volumeDB) << c.volume;
        EXPECT_EQ(settings.keysPlay, c.expectedKeysPlay) << c.keysPlay;
    }
    auto session = makeSession();
    // JSON has no infinity, so silence is stored as -100 and must read back as minus infinity.
    session->setVolumeDB(-std::numeric_limits<double>::infinity());
    EXPECT_EQ(defaults.integer("Quorvalen.backing.volumeDB"), -100);
    EXPECT_EQ(BackingSessionSettings::read(defaults).volumeDB, -std::numeric_limits<double>::infinity());
}

TEST_F(BackingSessionTest, OnlyChangesTheSoundDependsOnAskForARender)
{
    auto session = makeSession();
    // Gets a first render installed, so that the cases below start from a session that is ready
    // and up to date.
    session->setTempo(121);
    waitForStatus(*session, Status::ready);
    // The order matters, as each change stays in force for the next case. The scale rule is set
    // once under the style bass, where it asks for nothing, and again after the bass mode has
    // become scale, where it does.
    const struct {
        const char* name;
        void (*change)(BackingSession&);
        bool renders;
    } cases[] = {
        {"same tempo", [](BackingSession& s) { s.setTempo(s.tempo()); }, false},
        {"same style", [](BackingSession& s) { s.setStyle(s.style()); }, false},
        {"same sound", [](BackingSession& s) { s.setSound(s.sound()); }, false},
        {"same keys", [](BackingSession& s) { s.setKeys(s.keys()); }, false},
        {"same song loaded", [](BackingSession& s) { s.loadSong(s.makeSong()); }, false},
        {"key", [](BackingSession& s) { s.setKey(KeySignature(2, false)); }, false},
        {"trims",
         [](BackingSession& s) {
             s.setTrims({1, 2, 3, 4, 5, 6, 7});
         },
         false},
        {"volume", [](BackingSession& s) { s.setVolumeDB(-6); }, false},
        {"tempo", [](BackingSession& s) { s.setTempo(90); }, true},
        {"tempo not a number", [](BackingSession& s) { s.setTempo(std::nan("")); }, false},
        {"bass version", [](BackingSession& s) { s.setBassVersion(2); }, true},
        {"keys play", [](BackingSession& s) { s.setKeysPlay(KeysPlay::arpeggio); }, true},
        // The rule shapes only the scale and line basses; elsewhere it changes the neck alone.
        {"scale rule, style bass",
         [](BackingSession& s) {
             s.setScaleRule({BackingScaleRule::Kind::key, {}});
         },
         false},
        {"bass mode", [](BackingSession& s) { s.setBassMode(BassMode::scale); }, true},
        {"scale rule, scale bass",
         [](BackingSession& s) {
             s.setScaleRule({BackingScaleRule::Kind::chordBlues, {}});
         },
         true},
        {"same scale rule", [](BackingSession& s) { s.setScaleRule(s.scaleRule()); }, false},
    };
    for (const auto& c : cases) {
        c.change(*session);
        // Read right after the change, before the event loop has run: a wanted render shows here
        // even though its job has not started.
        EXPECT_EQ(session->isRendering(), c.renders) << c.name;
        // The render has to finish before the next case, or that case would see it and seem to
        // have asked for one itself.
        EXPECT_TRUE(eventually([&] { return !session->isRendering(); })) << c.name;
        waitForStatus(*session, Status::ready);
    }
    EXPECT_EQ(defaults.text("Quorvalen.backing.keysPlay"), "arpeggio");
    EXPECT_EQ(defaults.text("Quorvalen.backing.scaleRule"), "chord.blues");
    EXPECT_EQ(makeSession()->scaleRule(), (BackingScaleRule{BackingScaleRule::Kind::chordBlues, {}}))
        << "a new session starts from the stored rule";
}

TEST_F(BackingSessionTest, ScaleMapsFollowTheBassModeAndTheSongsSoundRules)
{
    auto session = makeSession(BackingSession::Role::editorCopy);
    // C stands twice and Q9 is no readable chord, so the chart covers both a repeated symbol and
    // one that yields no tones.
    const auto chart = std::get<ChordChart>(parseChartText("| C | C7 | Q9 | C |", "Song", Meter::fourFour));
    // At transposition 0 the symbols in the scale maps are the written ones.
    session->setWritten(chart, KeySignature(0, false), 0);
    using Kind = BackingScaleRule::Kind;

    const auto arpeggios = session->scaleMap({Kind::chordArpeggio, {}});
    EXPECT_EQ(arpeggios, (BassScales{{"C", {0, 4, 7}}, {"C7", {0, 4, 7, 10}}}))
        << "one entry per symbol, the chord's own tones, none for an unreadable symbol";
    // The key is C major, so the set holds the seven tones of that scale, with no need to know the
    // chord.
    EXPECT_EQ(session->scaleMap({Kind::key, {}}).at("Q9"), (std::set<int>{0, 2, 4, 5, 7, 9, 11}))
        << "a key rule needs no chord";

    BackingSound sound;
    // One rule is unknown and one is known, to tell the fallback apart from a rule that was really
    // read.
    sound.guitarScale = "no such rule";
    sound.brassScale = "key.blues";
    session->setSound(sound);
    // Scales for the bass go into the request in scale mode even with the default rule, in line
    // mode only once another rule is chosen, and in style and custom mode not even then. The brass
    // and guitar scales come from the sound and stay the same throughout.
    const struct {
        BassMode mode;
        BackingScaleRule rule;
        bool bass;
    } cases[] = {
        {BassMode::style, {Kind::keyBlues, {}}, false},
        {BassMode::scale, {}, true},
        {BassMode::line, {}, false},
        {BassMode::line, {Kind::keyBlues, {}}, true},
        {BassMode::custom, {Kind::keyBlues, {}}, false},
    };
    for (const auto& c : cases) {
        session->setBassMode(c.mode);
        session->setScaleRule(c.rule);
        const BackingRequest request = session->makeRequest();
        EXPECT_EQ(request.bassScales.has_value(), c.bass) << static_cast<int>(c.mode);
        if (c.bass) {
            EXPECT_EQ(request.bassScales, session->scaleMap(c.rule));
        }
        EXPECT_EQ(request.brassScales, session->scaleMap({Kind::keyBlues, {}})) << "the sound's own rule";
        EXPECT_EQ(request.guitarScales, session->scaleMap({})) << "an unknown rule reads as the chord rule";
    }
    // Without rules in the sound, the request leaves both maps out and does not fall back to the
    // session's scale rule.
    session->setSound({});
    EXPECT_FALSE(session->makeRequest().brassScales);
    EXPECT_FALSE(session->makeRequest().guitarScales);
}

TEST_F(BackingSessionTest, TemplateLoadsKeepTheReplacedSoundAndSongLoadsForgetIt)
{
    auto session = makeSession(BackingSession::Role::editorCopy);
    SoundReplacement& kept = SoundReplacement::of(*session);
    // The session still has its first sound and trims here, so the load replaces nothing that a
    // user could miss.
    session->loadTemplate(BackingTemplate::initial());
    EXPECT_FALSE(kept.sound()) << "the standard sound at 0 dB is not worth restoring";

    BackingSound custom;
    custom.keysRoom = 40;
    session->setSound(custom);
    std::vector<double> trims(BackingRenderer::groupCount, 0.0);
    // One trim off 0 dB is enough to tell the recorded trims from the reset ones.
    trims[0] = 3;
    session->setTrims(trims);
    BackingSong song;
    // The song has no sound of its own, so loading it puts the standard one back. That is why the
    // custom sound is set again before the next template, while the trims outlast the song load.
    song.chart = session->chart();
    song.bassLineID = Uuid::random();
    session->loadSong(song);
    EXPECT_EQ(session->bassLineID(), song.bassLineID);
    session->setSound(custom);
    session->loadTemplate(BackingTemplate::initial());
    EXPECT_EQ(kept.sound(), custom);
    EXPECT_EQ(kept.trims(), trims);
    // The template load hands the old trims to the replacement and starts over at 0 dB; it also
    // drops the link to the bass line that the song brought.
    EXPECT_EQ(session->trims(), std::vector<double>(BackingRenderer::groupCount, 0.0));
    EXPECT_FALSE(session->bassLineID());
    // After this the sound from before the template can no longer be restored, since the song
    // brings a state of its own.
    session->loadSong(song);
    EXPECT_FALSE(kept.sound());
}

TEST_F(BackingSessionTest, TempoIsKeptWithinThePlayableRange)
{
    auto session = makeSession();
    // Values outside 40 to 300 are moved to the nearer end. Not a number is ignored, and the case
    // before it sets 140 so that the kept value is known.
    const struct {
        double set;
        double kept;
    } cases[] = {{10, 40}, {400, 300}, {140, 140}, {std::nan(""), 140}};
    for (const auto& c : cases) {
        session->setTempo(c.set);
        EXPECT_EQ(session->tempo(), c.kept) << c.set;
    }
}

TEST_F(BackingSessionTest, EditorCopiesNeitherRenderNorWriteSettings)
{
    auto copy = makeSession(BackingSession::Role::editorCopy);
    copy->setKeysPlay(KeysPlay::sequence);
    copy->setGuitarDrive(true);
    copy->setShowBassNotes(true);
    copy->setVolumeDB(-12);
    copy->setTempo(99);
    copy->setScaleRule({BackingScaleRule::Kind::keyBlues, {}});
    // The copy does take the values; it just keeps them out of the stored settings, which it would
    // otherwise change for the main session too.
    EXPECT_EQ(copy->keysPlay(), KeysPlay::sequence);
    EXPECT_EQ(copy->status(), Status::idle);
    EXPECT_TRUE(defaults.storedKeys().empty());
    // The copy was given working render work, so a count of 0 means that it asked for nothing.
    EXPECT_EQ(work->renders, 0);
}

TEST_F(BackingSessionTest, ADeferredSessionRendersOnlyOnceItsSongIsShownOrPlayed)
{
    struct Case {
        const char* name;
        void (*wake)(BackingSession&);
        Status settles;
    };
    const Case cases[] = {
        {"shown", [](BackingSession& s) { s.wantRender(); }, Status::ready},
        {"played", [](BackingSession& s) { s.play(); }, Status::playing},
    };
    for (const Case& c : cases) {
        // The count is shared between the rounds, so it starts over before the new session is
        // made.
        work->renders = 0;
        auto session = makeSession();
        session->deferRendersUntilWanted();
        session->setTempo(99);
        // Even an explicit request stays without effect while renders are deferred; only showing
        // or playing the song ends that.
        session->requestRender();
        EXPECT_EQ(session->status(), Status::idle) << c.name;
        c.wake(*session);
        EXPECT_TRUE(session->isRendering()) << c.name;
        waitForStatus(*session, c.settles);
        EXPECT_EQ(work->renders, 1) << c.name;
        ASSERT_TRUE(session->render()) << c.name;
        // The tempo set while renders were deferred is in the first render, so nothing changed in
        // the meantime is lost.
        EXPECT_EQ(session->render()->request.tempo, 99) << c.name;
        // Wanted once, an edit renders again.
        session->setTempo(100);
        EXPECT_TRUE(eventually([&] { return work->renders == 2; })) << c.name;
        session->stop();
    }
}

TEST_F(BackingSessionTest, PlayWaitsForItsRenderThenPlays)
{
    auto session = makeSession();
    session->play();
    // Playing without a current render asks for one and remembers the wish, so playback begins by
    // itself when the render arrives.
    EXPECT_TRUE(session->isRendering());
    waitForStatus(*session, Status::playing);
    ASSERT_TRUE(session->render());
    EXPECT_EQ(session->render()->request, session->makeRequest());
    EXPECT_EQ(session->unreadSymbols(), std::vector<std::string>{"Q9"});
    session->stop();
    EXPECT_EQ(session->status(), Status::ready);
}

TEST_F(BackingSessionTest, ARenderTellsOfItselfOnlyPastItsWaitAndAnEditUndoneMeanwhilePlaysAtOnce)
{
    auto session = makeSession();
    session->setTempo(121);
    waitForStatus(*session, Status::ready);
    std::vector<Status> told;
    // The connection ends with this object. It is declared after the session and the list, so it
    // goes first, and a status sent while the session closes cannot reach a list that is gone.
    const QObject listener;
    QObject::connect(session.get(), &BackingSession::statusChanged, &listener,
                     [&] { told.push_back(session->status()); });

    // The wait merges a burst of edits: the status stays as it was until the job starts.
    std::promise<void> open;
    work->gate = open.get_future().share();
    session->setTempo(90);
    session->setTempo(91);
    EXPECT_EQ(session->status(), Status::ready);
    // With the job held at the gate, preparing is sure to be seen; a fake that answered at once
    // might pass through it too quickly.
    ASSERT_TRUE(eventually([&] { return work->waiting.load(); }));
    EXPECT_EQ(told, std::vector<Status>{Status::preparing});
    open.set_value();
    waitForStatus(*session, Status::ready);

    // An edit undone within the wait leaves the installed render current: Play starts at once.
    session->setTempo(92);
    // Back at 91, the tempo of the installed render, so its request matches again and play has
    // nothing to wait for.
    session->setTempo(91);
    session->play();
    EXPECT_EQ(session->status(), Status::playing);
    EXPECT_EQ(session->render()->request, session->makeRequest());
    session->stop();
}

TEST_F(BackingSessionTest, ARenderOvertakenByAChangeIsRedoneForTheNewState)
{
    std::promise<void> open;
    work->gate = open.get_future().share();
    auto session = makeSession();
    session->play();
    ASSERT_TRUE(eventually([&] { return work->waiting.load(); }));
    // The change arrives while the first render is held, so the result that comes out of the gate
    // has the old tempo and must not be played.
    session->setTempo(95);
    open.set_value();
    waitForStatus(*session, Status::playing);
    EXPECT_EQ(session->render()->request.tempo, 95);
    // One render for the old tempo and one for 95 are certain; the exact number is left open.
    EXPECT_GE(work->renders, 2);
}

TEST_F(BackingSessionTest, ARenderMadeStaleByAChangeThatAsksNoRenderIsRedone)
{
    std::promise<void> open;
    work->gate = open.get_future().share();
    auto session = makeSession();
    session->play();
    ASSERT_TRUE(eventually([&] { return work->waiting.load(); }));
    // The key asks for no render of its own, yet the request it makes differs.
    session->setKey({2, false});
    open.set_value();
    waitForStatus(*session, Status::playing);
    // The key change by itself starts nothing, so the difference is found when the finished
    // render's request is compared with the current one. That leads to exactly one more render.
    EXPECT_EQ(session->render()->request, session->makeRequest());
    EXPECT_EQ(work->renders, 2);
}

TEST_F(BackingSessionTest, ALoadedRenderKeepsTheCursorWithinItsBars)
{
    auto session = makeSession();
    std::string text;
    for (int bar = 0; bar < 24; ++bar)
        text += "| C ";
    // No event loop turn passes between this and the first tempo change below, so the render for
    // the chart merges with that one and the count rises by one.
    session->setChart(std::get<ChordChart>(parseChartText(text + "|", "", Meter::fourFour)));
    session->seekToBar(20);
    ASSERT_EQ(session->cursor(), 20);
    const struct {
        // With 16 bar starts the last valid bar is 15, so the cursor moves there from 20. With
        // none at all it goes to 0, not to -1.
        std::size_t bars;
        std::int64_t cursor;
    } cases[] = {{16, 15}, {0, 0}};
    double tempo = 100;
    for (const auto& c : cases) {
        work->barStarts.assign(c.bars, 0.0);
        const int renders = work->renders;
        // A new tempo in each round, 101 and then 102, makes sure that a render is asked for and
        // tells the two results apart.
        session->setTempo(++tempo);
        // The status alone would not do: it still reads ready from the render before until the new
        // job starts, so the count has to rise as well.
        ASSERT_TRUE(
            eventually([&] { return work->renders == renders + 1 && session->status() == Status::ready; }));
        ASSERT_TRUE(
            eventually([&] { return session->render() && session->render()->request.tempo == tempo; }));
        EXPECT_EQ(session->cursor(), c.cursor) << c.bars;
    }
}

TEST_F(BackingSessionTest, StopWhilePreparingLeavesTheRenderReadyButSilent)
{
    auto session = makeSession();
    session->play();
    // Stopping takes back the wish to play but not the render, which still arrives and is
    // installed.
    session->stop();
    waitForStatus(*session, Status::ready);
    EXPECT_TRUE(session->render());
}

TEST_F(BackingSessionTest, FailedRendersNameTheirMessage)
{
    // Set before the session plays, so its first render already fails. The failure is kept as a
    // message key, not as shown text.
    work->error = RenderError{RenderError::Kind::meter, {}};
    auto session = makeSession();
    session->play();
    waitForStatus(*session, Status::failed);
    EXPECT_EQ(session->failure(), "backing.error.meter");
}

TEST_F(BackingSessionTest, MissingSoundsAreToldWhileTheRestPlays)
{
    // Missing groups do not make a render fail: it plays without them, and the status text names
    // them in the order given.
    work->missing = {BackingRenderer::Group::brass, BackingRenderer::Group::strings};
    auto session = makeSession();
    session->play();
    waitForStatus(*session, Status::playing);
    EXPECT_EQ(session->missingSounds(), work->missing);
    EXPECT_EQ(backingStatusText(*session), QStringLiteral("Backing sounds are missing: Brass, Strings"));
    session->stop();

    // The missing list still holds brass and strings, but an error is answered without it. The
    // text for a failed take therefore names the drums alone.
    work->error = RenderError{RenderError::Kind::take, {}};
    session->setTempo(97);
    session->play();
    waitForStatus(*session, Status::failed);
    EXPECT_EQ(backingStatusText(*session), QStringLiteral("Backing sounds are missing: Drums"));
    work->error = RenderError{RenderError::Kind::length, {}};
    session->setTempo(98);
    session->play();
    // Waits for the message and not for the status, which is already failed from the render before
    // and would end the wait too early.
    ASSERT_TRUE(eventually([&] { return session->failure() == "backing.error.length"; }));
    EXPECT_TRUE(session->missingSounds().empty());
    EXPECT_EQ(backingStatusText(*session),
              QStringLiteral("This song is too long to play (over ten minutes)"));
}

TEST_F(BackingSessionTest, RequestsCarryTheShownKeyAsTonicAndMode)
{
    auto session = makeSession();
    // The tonic is seven semitones for each fifth, taken within the octave, plus nine for a minor
    // key. One flat gives 5 in major, which is F, and 5 + 9 - 12 = 2 in minor, which is D.
    const struct {
        KeySignature key;
        SongKey expected;
    } cases[] = {
        {{-1, false}, {5, false}}, {{-1, true}, {2, true}}, {{0, true}, {9, true}},
        {{1, false}, {7, false}},  {{1, true}, {4, true}},
    };
    for (const auto& c : cases) {
        session->setKey(c.key);
        // The request is built from the current state on the spot, so the key shows in it without
        // waiting for a render.
        EXPECT_EQ(session->makeRequest().key, c.expected) << c.key.fifths();
    }
    EXPECT_EQ(session->makeRequest().countIn, BackingArrangement::CountIn::hiHat);
}

} // namespace
} // namespace qv
