/*
 * Checks how a backing track session, the controller in front of it and the fretboard view stay in
 * step as songs are loaded, edited, transposed, saved and reverted. The tests change the session
 * directly or through the controller, then read the outcome from either one, since both work on
 * the same session. Two tests need no session: one feeds the fretboard state by hand, the other
 * ticks a polling clock by hand. A scripted question stands in for the user, so a refused load can
 * be tested without a dialog.
 */
#include "Backing/BackingSession.h"
#include "Backing/BackingSongLibrary.h"
#include "Backing/CarnetEntries.h"
#include "Backing/SoundReplacement.h"
#include "BackingLibrary/UnsavedSongQuestion.h"
#include "BackingScreen/ChangeClock.h"
#include "BackingScreen/FretboardNow.h"
#include "BackingScreen/TrackScreenController.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenBacking/Chart/ChartText.h"
#include "QuorvalenBacking/Library/BackingTemplate.h"
#include "QuorvalenBacking/Session/BackingRenderService.h"

#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "TestSupport/TemporaryFolder.h"

#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace qv {
namespace {

// Answers with the preset value and logs the two titles as "current > incoming", so a test can
// count the questions and check their wording. True lets the load go on and drop the edits; false
// keeps the song on the screen.
class AnsweringQuestion : public UnsavedSongQuestion {
public:
    bool dropUnsavedEdits(const QString& current, const QString& incoming) override
    {
        asked.push_back((current + " > " + incoming).toStdString());
        return answer;
    }
    std::vector<std::string> asked{};
    bool answer = false;
};

// Reads the text in 4/4. If parsing gives anything but a chart, std::get throws and the test fails
// here rather than on a later comparison.
ChordChart chart(std::string_view text)
{
    return std::get<ChordChart>(parseChartText(text, "Song", Meter::fourFour));
}

// The defaults file lives in the temporary folder, so the folder is declared first: it must exist
// before the store is built and is destroyed after it.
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
    FretboardNow::Heard heard;

    // Bars and beats count from 0. Bar 1 is "F G7", and beat 9 becomes 3, which falls in the half
    // held by G7. Its scale root 7 is the pitch class of G.
    FretboardNow::Inputs inputs{song, KeySignature(0, false), rule, order, 1, 9};
    auto stopped = FretboardNow::make(inputs, heard);
    EXPECT_EQ(stopped.chord, "G7") << "a beat past the bar is lowered to its last beat";
    EXPECT_FALSE(stopped.beat);
    EXPECT_EQ(stopped.pulses, 4);
    EXPECT_EQ(stopped.next, "Am7");
    ASSERT_TRUE(stopped.chordForColors);
    EXPECT_EQ(stopped.scale, (ScaleChoice{"mixolydian", 7}));

    // The sounding position wins over the selection, which is still bar 1. It lies in bar 3, the
    // last entry of the order, so the next chord wraps round to C.
    heard.position = SessionPosition{3, 3, 1, 4};
    auto playing = FretboardNow::make(inputs, heard);
    EXPECT_FALSE(playing.chord) << "N.C. sounds no chord";
    EXPECT_EQ(playing.beat, 1);
    EXPECT_EQ(playing.next, "C") << "after the last bar comes the first";
    EXPECT_FALSE(playing.scale);

    // During a count-in the beat is that of the count and no chord sounds yet. The cursor's bar 2
    // supplies the coming chord, Am7, and its scale is shown ahead: dorian on 9, the pitch class
    // of A.
    heard.position.reset();
    heard.countInBeat = 2;
    heard.cursor = 2;
    auto countIn = FretboardNow::make(inputs, heard);
    EXPECT_TRUE(countIn.countingIn);
    EXPECT_FALSE(countIn.chord);
    EXPECT_EQ(countIn.next, "Am7");
    EXPECT_EQ(countIn.beat, 2);
    EXPECT_EQ(countIn.scale, (ScaleChoice{"dorian", 9}));

    // With the key rule one scale serves the whole song, so the next scale has the same name and
    // no chord is given for the colors. The key without accidentals gives major on 0, though the
    // cursor is still on Am7.
    inputs.rule = BackingScaleRule{BackingScaleRule::Kind::key, {}};
    heard.countInBeat.reset();
    auto byKey = FretboardNow::make(inputs, heard);
    EXPECT_EQ(byKey.nextScaleName, byKey.scaleName);
    EXPECT_FALSE(byKey.chordForColors);
    EXPECT_EQ(byKey.scale, (ScaleChoice{"major", 0}));
}

TEST_F(TrackSessionTest, ChangeClockReportsOnlyChangesWhileRunning)
{
    int value = 1;
    std::vector<int> shown;
    // Both lambdas hold references to the locals above, which must outlive the clock. The test
    // calls tick() itself and so waits for no timer.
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
    // No tick came after the value turned 3, so it is the restart that shows it. The 2 shown
    // earlier is not repeated.
    clock.setRunning(false);
    clock.setRunning(true);
    EXPECT_EQ(shown, (std::vector<int>{2, 3})) << "starting again reads afresh";
}

// The controller is built from the session, library, defaults and question, so it is declared last
// and destroyed first.
class TrackSongTest : public TrackSessionTest {
protected:
    // Builds a song in memory without writing it to the library. A fresh id per call makes two
    // results different songs even under one title.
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

    BackingSession session{defaults, nullptr, nullptr, BackingSession::Role::player};
    BackingSongLibrary library{folder / "songs"};
    AnsweringQuestion question;
    TrackScreenController controller{session, library, defaults, question};
};

TEST_F(TrackSongTest, LoadingAsksBeforeDroppingUnsavedEdits)
{
    const BackingTemplate& blues = BackingTemplate::all().front();
    // The answer is what the question would reply, asked is whether it should be put at all, and
    // loaded is whether the second song should come in. Where no question is expected the answer
    // is false, so a load that succeeds there cannot have depended on it.
    const struct {
        const char* what;
        std::function<void(BackingSession&)> edit;
        bool answer;
        bool asked;
        bool loaded;
    } cases[] = {
        {"untouched", [](BackingSession&) {}, false, false, true},
        {"tempo changed, kept", [](BackingSession& s) { s.setTempo(130); }, false, true, false},
        {"tempo changed, dropped", [](BackingSession& s) { s.setTempo(130); }, true, true, true},
        {"only the title's blanks", [](BackingSession& s) { s.setTitle(s.title() + "  "); }, false, false,
         true},
        {"transposed", [](BackingSession& s) { s.setTransposition(3); }, false, true, false},
    };
    for (const auto& c : cases) {
        // A song or a template loaded, then a song from the Backing tab or from the score
        // editor's "to backing track" button.
        for (const auto& [fromTemplate, fromEditor] :
             {std::pair{false, false}, {false, true}, {true, false}}) {
            SCOPED_TRACE(std::string(c.what) + (fromTemplate ? " template" : " song")
                         + (fromEditor ? " editor" : ""));
            // The question object is shared by all 15 rounds, five cases in three ways, so its log
            // is emptied for the count below to be 0 or 1.
            question.asked.clear();
            question.answer = c.answer;
            if (fromTemplate) {
                session.loadTemplate(blues);
                ASSERT_FALSE(session.saved()) << "a template is a song not saved yet";
            } else {
                // Loading straight into the session asks nothing and replaces what the previous
                // round left, including edits that were kept.
                session.loadSong(stored("First"));
            }
            c.edit(session);
            // Turned on so that a load from the editor has something to switch off. It does not
            // count as an edit: the untouched case still loads without a question.
            session.setShowsCarnet(true);
            const bool loaded = fromEditor ? playMadeSong(session, question, stored("Second"))
                                           : controller.loadSong(stored("Second"));
            EXPECT_EQ(loaded, c.loaded);
            EXPECT_EQ(question.asked.size(), c.asked ? 1u : 0u);
            EXPECT_EQ(session.title() == "Second", c.loaded);
            if (fromEditor) {
                EXPECT_EQ(session.showsCarnet(), !c.loaded) << "a song made from a score shows the player";
            }
        }
    }
    // The last case left the template transposed and loaded.
    const std::string name = carnet::templateTitle(blues).toStdString();
    // The answer is still false from that case, so the load is refused. Loading the very same
    // template asks too, with its title on both sides.
    EXPECT_FALSE(controller.loadTemplate(blues));
    EXPECT_EQ(question.asked.back(), name + " > " + name);
}

TEST_F(TrackSongTest, TheSelectionStaysInsideTheSongItFollows)
{
    BackingSong eight = stored("Eight");
    eight.chart = chart("| C | C | C | C | F | F | G | G |");
    session.loadSong(eight);
    // Returns a step that alters a copy of the chart and hands it back whole through setChart. The
    // edit is captured by value because the parameter is gone by the time the step runs.
    const auto edited = [this](std::function<void(ChordChart&)> edit) {
        return [this, edit] {
            ChordChart changed = session.chart();
            edit(changed);
            session.setChart(changed);
        };
    };
    // The steps build on one another, so their order matters. From bar 6, beat 3, four bars leave
    // bar 3, 3/4 leaves beat 2, and emptying the chart gives bar 0 but keeps beat 2, as the metre
    // is unchanged. Another song resets both.
    const struct {
        const char* what;
        std::function<void()> change;
        std::int64_t bar;
        std::int64_t beat;
    } steps[] = {
        {"chart shortened to four bars", edited([](ChordChart& c) { c.bars.resize(4); }), 3, 3},
        {"metre down to 3/4", edited([](ChordChart& c) { c.meter = Meter::threeFour; }), 3, 2},
        {"a chord edited", edited([](ChordChart& c) { c.bars[0].chords[0].symbol = "Cm"; }), 3, 2},
        {"chart emptied", edited([](ChordChart& c) { c.bars.clear(); }), 0, 2},
        {"another song loaded", [this] { session.loadSong(stored("Other")); }, 0, 0},
    };
    controller.select(6, 3);
    for (const auto& step : steps) {
        step.change();
        EXPECT_EQ(controller.selectedBar(), step.bar) << step.what;
        EXPECT_EQ(controller.selectedBeat(), step.beat) << step.what;
    }
}

// A song saved for the first time is still the song on the screen: the fretboard keeps showing
// the bar where the next start begins, as the timeline does, until another song comes in.
TEST_F(TrackSongTest, AFirstSaveLeavesTheFretboardWhereTheTimelineIs)
{
    for (const bool fromTemplate : {false, true}) {
        SCOPED_TRACE(fromTemplate ? "template" : "score's chart");
        if (fromTemplate)
            session.loadTemplate(BackingTemplate::all().front());
        else
            session.loadChart(chart("| C | C | C | C | F | F | G7 | G7 |"), "Eight", KeySignature(0, false));
        session.seekToBar(5);
        // Bar and beat are both above 0, so a save mistaken for a new song would show up as a
        // selection reset to 0.
        controller.select(5, 2);
        ASSERT_TRUE(controller.save());
        EXPECT_EQ(session.cursor(), 5);
        EXPECT_EQ(controller.selectedBar(), 5);
        EXPECT_EQ(controller.selectedBeat(), 2);
        EXPECT_EQ(controller.fretboardNow().played, session.cursor());
    }
    // The session already holds this template, saved in the last round, yet loading it again still
    // resets the selection.
    session.loadTemplate(BackingTemplate::all().front());
    EXPECT_EQ(controller.selectedBar(), 0) << "another template is another song";
    EXPECT_EQ(controller.selectedBeat(), 0);
}

// A stop leaves the cursor on the bar that sounded, as a seek does: the fretboard then shows
// that bar, where the next start begins, and not the bar selected before playing.
TEST_F(TrackSongTest, TheFretboardShowsTheBarWhereTheNextStartBegins)
{
    BackingSong eight = stored("Eight");
    eight.chart = chart("| C | C | C | C | F | F | G7 | G7 |");
    session.loadSong(eight);
    controller.select(1, 2);
    // The seek goes to a bar other than the selected one, so the selection follows it and beat 2
    // gives way to 0.
    session.seekToBar(6);
    EXPECT_EQ(controller.selectedBar(), 6);
    EXPECT_EQ(controller.selectedBeat(), 0);
    EXPECT_EQ(controller.fretboardNow().played, session.cursor());
    EXPECT_EQ(controller.fretboardNow().chord, "G7");

    // A press on a beat selects it, then seeks to its bar.
    controller.select(7, 2);
    // The selection is already on bar 7 when the seek arrives, so there is nothing to move and the
    // beat survives.
    session.seekToBar(7);
    EXPECT_EQ(controller.selectedBeat(), 2) << "the pressed beat stays selected";
}

TEST_F(TrackSongTest, ATemplateKeepsWhatItReplacedUntilASongIsLoaded)
{
    BackingSong walking = stored("Walking");
    walking.bassLineID = Uuid::random();
    session.loadSong(walking);
    EXPECT_EQ(session.bassLineID(), walking.bassLineID);
    EXPECT_EQ(session.makeSong().bassLineID, walking.bassLineID) << "the song keeps its own line";
    EXPECT_EQ(session.title(), "Walking");

    BackingSound loud;
    loud.keysRoom = 40;
    session.setSound(loud);
    std::vector<double> trims(BackingRenderer::groupCount, 0.0);
    // One trim differs from 0, so the old trims can be told from the zeros that the template
    // brings.
    trims[1] = -6;
    session.setTrims(trims);
    session.loadTemplate(BackingTemplate::all().front());
    SoundReplacement& kept = SoundReplacement::of(session);
    EXPECT_EQ(kept.sound(), loud);
    EXPECT_EQ(kept.trims(), trims);
    EXPECT_EQ(session.trims(), std::vector<double>(BackingRenderer::groupCount, 0.0));
    EXPECT_FALSE(session.bassLineID());

    // Loading a song ends the replacement: the sound and trims kept for the template are dropped,
    // not carried over to the new song.
    session.loadSong(stored("Another"));
    EXPECT_FALSE(kept.sound());
    EXPECT_FALSE(kept.trims());
}

TEST_F(TrackSongTest, TitlesAreTrimmedWhenSavedAndCompared)
{
    session.loadSong(stored("Blues"));
    session.setTitle("Blues  ");
    EXPECT_FALSE(session.isModified()) << "blanks at the ends change nothing";
    ASSERT_TRUE(controller.save());
    EXPECT_EQ(library.songs().front().title, "Blues");
    EXPECT_EQ(session.title(), "Blues") << "the field shows what was stored";
    // A title of blanks has nothing left once trimmed, so the save stores the localized untitled
    // name and the session takes it over.
    session.setTitle("   ");
    ASSERT_TRUE(controller.save());
    EXPECT_EQ(session.title(), localized("backing.untitled").toStdString());
    EXPECT_FALSE(session.isModified());
}

TEST_F(TrackSongTest, TranspositionMovesTheShownChartAndRevertBringsBackTheStoredSong)
{
    BackingSong song = stored("Tune");
    song.transposition = -3;
    session.loadSong(song);
    EXPECT_EQ(session.transposition(), 9) << "brought into 0 to 11";
    // -3 was stored as 9, and 9 - 11 = -2 wraps to 10. Ten semitones above Eb7 is Db7, while the
    // written chart stays as it was.
    controller.stepTransposition(-11);
    EXPECT_EQ(session.transposition(), 10);
    EXPECT_EQ(session.chart().bars[1].chords.front().symbol, "Db7");
    EXPECT_EQ(session.writtenChart(), song.chart);
    EXPECT_EQ(session.makeSong().chart, song.chart) << "the song stores its chart as written";
    EXPECT_TRUE(session.isModifiedSince());
    session.setBassLineID(Uuid::random());

    // The copy keeps the song's id and is saved past the session, which still has tempo 100.
    // Reverting must therefore read the library to arrive at 90.
    BackingSong libraryCopy = song;
    libraryCopy.tempo = 90;
    ASSERT_TRUE(library.save(libraryCopy));
    controller.revert();
    EXPECT_EQ(session.transposition(), 9);
    EXPECT_EQ(session.tempo(), 90) << "the library's copy wins over the one loaded";
    EXPECT_EQ(session.bassLineID(), song.bassLineID) << "the stored song's own line comes back";
    EXPECT_FALSE(session.isModified());
}

TEST_F(TrackSongTest, AnEditOfTheShownChartKeepsTheWrittenSpelling)
{
    BackingSong song = stored("Tune");
    song.transposition = 2;
    session.loadSong(song);
    ChordChart edited = session.chart();
    edited.bars[3].chords.front().symbol = "G7";
    // The session takes the chart as shown and moves it back by the transposition: G7 less 2
    // semitones is F7. The untouched bar 1, shown two semitones higher, must return as Eb7 and not
    // as D#7.
    session.setChart(edited);
    EXPECT_EQ(session.writtenChart().bars[3].chords.front().symbol, "F7");
    EXPECT_EQ(session.writtenChart().bars[1].chords.front().symbol, "Eb7");
}

} // namespace
} // namespace qv
