/*
 * Checks how a BackingSession takes in stored songs, templates and plain charts, and how it hands
 * its state back as a song to save. The fixture builds the session as an editor copy without
 * render work, so the tests look at state and signals alone and wait for nothing. A typical test
 * loads a song from storedSong, edits it through the setters, then compares the written chart and
 * key with the shown ones and with what makeSong returns. The written chart is the song at
 * transposition 0, the shown one is moved by the current transposition, and an edit of either ends
 * up in the written one.
 */
#include "Backing/BackingSession.h"

#include "Backing/BackingSongLibrary.h"
#include "Backing/CarnetEntries.h"
#include "Backing/SoundReplacement.h"
#include "Shell/Localization/Localizer.h"

#include "TestSupport/ChartFixtures.h"

#include "QuorvalenBacking/Library/BackingTemplate.h"
#include "QuorvalenBacking/Session/BackingRenderService.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "TestSupport/TemporaryFolder.h"

#include <QSignalSpy>

#include <fstream>

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::barsText;
using test::chartOf;

// The transposition goes in as given, so a test can store a value outside the octave and see what
// loading makes of it. Rock and organ differ from the fallbacks, blues and piano, so a value lost
// while loading shows.
BackingSong storedSong(std::int64_t transposition)
{
    BackingSong song;
    song.id = Uuid::random();
    song.title = "Stored";
    song.chart = chartOf("[A] C | G7 | [B] Bb | F |");
    song.key = KeySignature::cMajor();
    song.style = "rock";
    song.tempo = 100;
    song.keys = "organ";
    song.transposition = transposition;
    song.created = Timestamp{std::chrono::seconds(1'600'000'000)};
    // Both times lie before the fixture's now, so a song made at now shows which of the two was
    // renewed.
    song.modified = song.created;
    return song;
}

// Leaves keys unset on purpose: tests rely on this to see that a template without keys leaves the
// session's instrument alone.
BackingTemplate bluesTemplate()
{
    BackingTemplate blues;
    blues.id = "blues12";
    blues.style = "blues";
    blues.tempo = 96;
    blues.key = KeySignature(-1, false);
    blues.text = "| F7 | Bb7 | F7 | C7 |";
    blues.meter = Meter::fourFour;
    return blues;
}

// The folder is declared before the store, and the store before the session, because each is built
// from the one above it and members are destroyed in reverse order.
class SessionSongTest : public ::testing::Test {
protected:
    test::TemporaryFolder folder;
    DefaultsStore defaults{QString::fromStdString((folder / "defaults.json").string())};
    BackingSession session{defaults, nullptr, nullptr, BackingSession::Role::editorCopy};
    const Timestamp now{std::chrono::seconds(1'700'000'000)};
};

TEST_F(SessionSongTest, ALoadedSongIsShownMovedAndMadeBackAsWritten)
{
    // 14 is stored unwrapped; loading brings it to 14 - 12 = 2. The shown chart is then a whole
    // tone up, C to D and Bb to C, and the key gains two sharps.
    const BackingSong song = storedSong(14);
    session.loadSong(song);
    EXPECT_EQ(session.transposition(), 2);
    EXPECT_EQ(session.writtenChart(), song.chart);
    EXPECT_EQ(session.writtenKey(), song.key);
    EXPECT_EQ(barsText(session.chart()), barsText("[A] D | A7 | [B] C | G |"));
    EXPECT_EQ(session.key(), KeySignature(2, false));
    ASSERT_TRUE(session.saved());
    EXPECT_EQ(session.songID(), song.id);

    const BackingSong made = session.makeSong(now);
    EXPECT_EQ(made.id, song.id);
    EXPECT_EQ(made.created, song.created);
    EXPECT_EQ(made.modified, now);
    EXPECT_EQ(made.chart, song.chart);
    EXPECT_EQ(made.transposition, 2);
    EXPECT_FALSE(made.sound) << "the default sound is stored as none";
    // The content counts as the same although the modified time differs and the transposition
    // reads 2 instead of 14. Otherwise a song would look edited right after loading.
    EXPECT_TRUE(made.sameContent(song));
    EXPECT_FALSE(session.isModified());
    EXPECT_FALSE(session.hasUnsavedEdits());
}

TEST_F(SessionSongTest, EveryEditOfTheSongMakesItModified)
{
    // Lambdas without captures convert to plain function pointers, which keeps the table simple.
    // The name is printed when a case fails.
    const struct {
        const char* name;
        void (*edit)(BackingSession&);
    } cases[] = {
        {"title", [](BackingSession& s) { s.setTitle("Renamed"); }},
        {"tempo", [](BackingSession& s) { s.setTempo(150); }},
        {"transposition", [](BackingSession& s) { s.setTransposition(5); }},
        {"sound",
         [](BackingSession& s) {
             BackingSound sound;
             sound.drumPlay = "even8";
             s.setSound(sound);
         }},
        {"shown chart",
         [](BackingSession& s) {
             // The edit is made on the chart as shown, at transposition 2, so the session has to
             // move it back by 2 before it stores it as written.
             ChordChart chart = s.chart();
             chart.bars[0].chords[0].symbol = "E";
             s.setChart(chart);
         }},
        {"written chart",
         [](BackingSession& s) { s.setWritten(chartOf("| C |"), s.writtenKey(), s.transposition()); }},
    };
    for (const auto& c : cases) {
        // Loading anew clears the edit of the case before; without it each later case would pass
        // on an earlier edit. The value 2 also differs from the 5 that the transposition case
        // sets.
        session.loadSong(storedSong(2));
        c.edit(session);
        EXPECT_TRUE(session.isModified()) << c.name;
        EXPECT_TRUE(session.hasUnsavedEdits()) << c.name;
        // An edited song keeps the identity of the saved one, so saving it replaces that song and
        // adds no second one.
        EXPECT_EQ(session.makeSong(now).id, session.saved()->id) << c.name;
    }
}

TEST_F(SessionSongTest, EditsOfTheShownChartKeepTheWrittenSpellingOfWhatTheyLeaveAlone)
{
    BackingSong song = storedSong(1);
    song.chart = chartOf("| Db | Gb |");
    song.key = KeySignature(-5, false);
    session.loadSong(song);
    ChordChart shown = session.chart();
    // Db and Gb at transposition 1 are shown as D and G. Replacing the G by A must write A - 1 =
    // Ab, spelled with a flat as the key of five flats asks, while the first bar must not come
    // back as C#.
    shown.bars[1].chords[0].symbol = "A";
    session.setChart(shown);
    EXPECT_EQ(session.writtenChart().bars[0].chords[0].symbol, "Db") << "untouched bars keep their spelling";
    EXPECT_EQ(session.writtenChart().bars[1].chords[0].symbol, "Ab");

    // The same key spelled otherwise is no change of key: the written spelling stays.
    song.transposition = 0;
    session.loadSong(song);
    // Seven sharps is C# major and five flats is Db major, the same tonic. The shown key takes the
    // new spelling and the written one stays.
    session.setKey(KeySignature(7, false));
    EXPECT_EQ(session.writtenKey(), KeySignature(-5, false));
    EXPECT_EQ(session.key(), KeySignature(7, false));
    // D major is another tonic, and at transposition 0 the written key follows it exactly.
    session.setKey(KeySignature(2, false));
    EXPECT_EQ(session.writtenKey(), KeySignature(2, false));
}

TEST_F(SessionSongTest, ATemplateHasNoStoredSongButKeepsOneIdentity)
{
    // A stored song is loaded first so that the template has something to clear: saved must end up
    // empty, not merely start so.
    session.loadSong(storedSong(0));
    const BackingTemplate blues = bluesTemplate();
    session.loadTemplate(blues);
    EXPECT_FALSE(session.saved());
    EXPECT_TRUE(session.isModified()) << "nothing stored holds it";
    EXPECT_FALSE(session.hasUnsavedEdits()) << "but loading another would drop no work";
    EXPECT_EQ(session.transposition(), 0);
    // An identity drawn afresh in makeSong would give two ids here, and repeated saves would then
    // pile up as separate songs.
    EXPECT_EQ(session.makeSong(now).id, session.makeSong(now).id);
    EXPECT_EQ(session.makeSong(now).id, session.songID());
}

TEST_F(SessionSongTest, WritingKeepsTheTranspositionAndSaysWhenItMoves)
{
    session.loadSong(storedSong(3));
    QSignalSpy moved(&session, &BackingSession::transpositionChanged);
    // The chart is given as written and shown three semitones up, A minor to C minor and E7 to G7.
    // Passing the current transposition again must send no signal.
    session.setWritten(chartOf("| Am | E7 |"), KeySignature(0, true), 3);
    EXPECT_EQ(moved.count(), 0);
    EXPECT_EQ(barsText(session.chart()), barsText("| Cm | G7 |"));
    session.setTransposition(-9);
    EXPECT_EQ(moved.count(), 0) << "-9 is 3 again";
    session.setTransposition(4);
    EXPECT_EQ(moved.count(), 1);
    EXPECT_EQ(session.transposition(), 4);
}

TEST_F(SessionSongTest, TheTranspositionSetterWrapsIntoTheOctaveAndZeroShowsTheSongAsWritten)
{
    const BackingSong song = storedSong(0);
    session.loadSong(song);
    QSignalSpy moved(&session, &BackingSession::transpositionChanged);
    // The cases build on one another: the stored value goes from 0 to 11, to 2 and back to 0, so
    // each step is a real change and sends one signal. -1 wraps to 11, which shows C as B and
    // gives the key five sharps.
    const struct {
        int set;
        int stored;
        const char* shown;
        KeySignature key;
    } cases[] = {
        {-1, 11, "[A] B | F#7 | [B] A | E |", KeySignature(5, false)},
        {14, 2, "[A] D | A7 | [B] C | G |", KeySignature(2, false)},
        {0, 0, "[A] C | G7 | [B] Bb | F |", KeySignature::cMajor()},
    };
    for (const auto& c : cases) {
        moved.clear();
        session.setTransposition(c.set);
        EXPECT_EQ(session.transposition(), c.stored) << c.set;
        EXPECT_EQ(moved.count(), 1) << c.set;
        EXPECT_EQ(barsText(session.chart()), barsText(c.shown)) << c.set;
        EXPECT_EQ(session.key(), c.key) << c.set;
        // The written chart and key stay put through all steps; working from the shown chart
        // instead could let spellings drift with each move.
        EXPECT_EQ(session.writtenChart(), song.chart) << c.set;
        EXPECT_EQ(session.writtenKey(), song.key) << c.set;
    }
    EXPECT_EQ(session.chart(), song.chart) << "back at 0 the shown chart is the written one";
}

TEST_F(SessionSongTest, RevertingNeedsASavedSongAndKeepsTheCursorAndARestorableSound)
{
    BackingSongLibrary library{folder / "songs"};
    // No song has been loaded yet, so the session still holds its starting chart, and reverting
    // must leave both that and the edited tempo as they are.
    const ChordChart initial = session.chart();
    session.setTempo(150);
    EXPECT_TRUE(session.isModified()) << "nothing stored holds it";
    EXPECT_FALSE(session.isModifiedSince()) << "but there is nothing to go back to";
    session.revertToSaved(library);
    EXPECT_EQ(session.tempo(), 150);
    EXPECT_EQ(session.chart(), initial);

    const BackingSong song = storedSong(2);
    session.loadSong(song);
    EXPECT_FALSE(session.isModifiedSince());
    // Bar 3 is the last of the song's four bars, counted from 0, so it is still a valid place
    // after the revert.
    session.seekToBar(3);
    session.setTempo(150);
    session.setTransposition(5);
    BackingSound custom;
    custom.keysRoom = 40;
    SoundReplacement& kept = SoundReplacement::of(session);
    // Recorded by hand, with one trim of 0 dB for each group, to stand for a sound that an earlier
    // load replaced. Loading a song normally forgets it, so reverting cannot simply be a plain
    // load.
    kept.record(custom, std::vector<double>(BackingRenderer::groupCount, 0.0));
    EXPECT_TRUE(session.isModifiedSince());
    session.revertToSaved(library);
    EXPECT_EQ(session.tempo(), song.tempo) << "the library lacks it: the saved song itself";
    EXPECT_EQ(session.transposition(), 2);
    EXPECT_EQ(session.cursor(), 3);
    EXPECT_EQ(kept.sound(), custom) << "a revert drops no restorable sound";
    EXPECT_FALSE(session.isModifiedSince());
}

TEST_F(SessionSongTest, StoredTextsTheAppDoesNotKnowLoadAsTheirDefaults)
{
    using Keys = BackingResources::Keys;
    // The first row has known texts throughout, the second unknown ones, the third no bass at all.
    // An unknown bass and a missing one both read as the style's bass, and a missing version reads
    // as 0.
    const struct {
        const char* style;
        const char* keys;
        std::optional<std::string> bass;
        std::optional<std::int64_t> bassVersion;
        const char* expectedStyle;
        Keys expectedKeys;
        BassMode expectedBass;
        std::int64_t expectedVersion;
    } cases[] = {
        {"reggae", "rhodes", "line", 2, "reggae", Keys::electricPiano, BassMode::line, 2},
        {"no such style", "harpsichord", "walking", std::nullopt, "blues", Keys::piano, BassMode::style, 0},
        {"rock", "sequence", std::nullopt, std::nullopt, "rock", Keys::sequencer, BassMode::style, 0},
    };
    BackingSound custom;
    custom.keysRoom = 40;
    for (const auto& c : cases) {
        // Sound and bass version are set to other values before each load, so a field that loading
        // leaves untouched would show the old value and fail.
        session.setSound(custom);
        session.setBassVersion(3);
        BackingSong song = storedSong(0);
        song.style = c.style;
        song.keys = c.keys;
        song.bass = c.bass;
        song.bassVersion = c.bassVersion;
        session.loadSong(song);
        EXPECT_EQ(session.style().id, c.expectedStyle) << c.style;
        EXPECT_EQ(session.keys(), c.expectedKeys) << c.keys;
        EXPECT_EQ(session.bassMode(), c.expectedBass) << c.style;
        EXPECT_EQ(session.bassVersion(), c.expectedVersion) << c.style;
        EXPECT_EQ(session.sound(), BackingSound::standard) << "a song without a sound has the standard one";
    }
}

TEST_F(SessionSongTest, ChartsAndTemplatesKeepWhatTheyDoNotCarry)
{
    session.loadSong(storedSong(0));
    ChordChart chart = chartOf("| C | F |");
    // The tempo lies halfway between two whole numbers, so it shows the rounding: 97.5 becomes 98.
    chart.tempo = 97.5;
    session.loadChart(chart, "Score", KeySignature(1, false));
    EXPECT_EQ(session.tempo(), 98) << "halves away from zero";
    EXPECT_EQ(session.title(), "Score");
    EXPECT_FALSE(session.saved());
    session.loadChart(chartOf("| G | D |"), "Other", KeySignature(1, false));
    EXPECT_EQ(session.tempo(), 98) << "a chart without a tempo keeps the tempo";
    EXPECT_EQ(session.keys(), BackingResources::Keys::organ) << "a chart keeps the keys instrument";

    BackingTemplate blues = bluesTemplate();
    // Here the session keeps its rock, whereas a stored song with an unknown style falls back to
    // blues.
    blues.style = "no such style";
    session.loadTemplate(blues);
    EXPECT_EQ(session.keys(), BackingResources::Keys::organ) << "a template without keys keeps them";
    EXPECT_EQ(session.style().id, "rock") << "a template style no built-in has keeps the style";
    EXPECT_EQ(session.title(), carnet::templateTitle(blues).toStdString());
    EXPECT_TRUE(session.isModified());
    blues.keys = BackingResources::Keys::vibes;
    session.loadTemplate(blues);
    EXPECT_EQ(session.keys(), BackingResources::Keys::vibes);

    const ChordChart playing = session.writtenChart();
    BackingTemplate broken = blues;
    broken.text = "";
    // Keys and tempo differ from those now loaded, vibes and 96, so a load that took over some
    // fields before giving up would show.
    broken.keys = BackingResources::Keys::clav;
    broken.tempo = 180;
    session.loadTemplate(broken);
    EXPECT_EQ(session.writtenChart(), playing) << "a template whose chart does not build is ignored";
    EXPECT_EQ(session.keys(), BackingResources::Keys::vibes);
    EXPECT_EQ(session.tempo(), 96);
}

TEST_F(SessionSongTest, ARenameOrAScoreLinkReachesTheSessionOnlyForTheSavedSong)
{
    const BackingSong song = storedSong(0);
    session.loadSong(song);
    // Same content but another id: the session has to match on the id, not on what the song holds.
    BackingSong other = song;
    other.id = Uuid::random();
    other.title = "Someone else";
    other.linkedScoreID = Uuid::random();
    session.adoptRenamedSong(other);
    session.linkSavedToScore(other);
    EXPECT_EQ(session.title(), "Stored");
    EXPECT_FALSE(session.saved()->linkedScoreID);

    BackingSong renamed = song;
    renamed.title = "Renamed";
    // Title and saved song change together, which is why the rename does not count as an edit.
    session.adoptRenamedSong(renamed);
    EXPECT_EQ(session.title(), "Renamed");
    EXPECT_FALSE(session.isModified()) << "the renamed song is the saved one";
    BackingSong linked = renamed;
    linked.linkedScoreID = Uuid::random();
    session.linkSavedToScore(linked);
    EXPECT_EQ(session.saved()->linkedScoreID, linked.linkedScoreID);
    EXPECT_EQ(session.makeSong(now).linkedScoreID, linked.linkedScoreID)
        << "and the next save keeps the link";
}

TEST_F(SessionSongTest, AFailedSaveKeepsTheSavedSongAndTheLibraryTellsWhy)
{
    const BackingSong song = storedSong(0);
    session.loadSong(song);
    // A plain file stands where the library's parent folder would have to be, so the songs folder
    // cannot be made and saving fails. The stream is a temporary and closes at the end of the
    // statement, before the library is built.
    std::ofstream(folder / "blocker") << "not a folder";
    BackingSongLibrary library(folder / "blocker" / "songs");
    // Blank but not empty, so the title has to be trimmed before it is judged. The replacement
    // happens before the write and a failed write does not undo it.
    session.setTitle(" \n ");
    EXPECT_FALSE(session.saveToLibrary(library));
    ASSERT_TRUE(session.saved());
    EXPECT_EQ(session.saved()->title, "Stored");
    EXPECT_EQ(session.title(), localized("backing.untitled").toStdString())
        << "the blank title was already replaced";
    EXPECT_FALSE(library.errorText().isEmpty());
}

} // namespace
} // namespace qv
