#include "Backing/BackingSession.h"

#include "TestSupport/ChartFixtures.h"

#include "QuorvalenBacking/Library/BackingTemplate.h"
#include "QuorvalenBacking/Session/BackingRenderService.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "TestSupport/TemporaryFolder.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::barsText;
using test::chartOf;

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
    song.modified = song.created;
    return song;
}

class SessionSongTest : public ::testing::Test {
protected:
    test::TemporaryFolder folder;
    DefaultsStore defaults{QString::fromStdString((folder / "defaults.json").string())};
    BackingSession session{defaults, nullptr, nullptr, BackingSession::Role::editorCopy};
    const Timestamp now{std::chrono::seconds(1'700'000'000)};
};

TEST_F(SessionSongTest, ALoadedSongIsShownMovedAndMadeBackAsWritten)
{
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
    EXPECT_TRUE(made.sameContent(song));
    EXPECT_FALSE(session.isModified());
    EXPECT_FALSE(session.hasUnsavedEdits());
}

TEST_F(SessionSongTest, EveryEditOfTheSongMakesItModified)
{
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
             ChordChart chart = s.chart();
             chart.bars[0].chords[0].symbol = "E";
             s.setChart(chart);
         }},
        {"written chart",
         [](BackingSession& s) { s.setWritten(chartOf("| C |"), s.writtenKey(), s.transposition()); }},
    };
    for (const auto& c : cases) {
        session.loadSong(storedSong(2));
        c.edit(session);
        EXPECT_TRUE(session.isModified()) << c.name;
        EXPECT_TRUE(session.hasUnsavedEdits()) << c.name;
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
    shown.bars[1].chords[0].symbol = "A";
    session.setChart(shown);
    EXPECT_EQ(session.writtenChart().bars[0].chords[0].symbol, "Db") << "untouched bars keep their spelling";
    EXPECT_EQ(session.writtenChart().bars[1].chords[0].symbol, "Ab");

    // The same key spelled otherwise is no change of key: the written spelling stays.
    song.transposition = 0;
    session.loadSong(song);
    session.setKey(KeySignature(7, false));
    EXPECT_EQ(session.writtenKey(), KeySignature(-5, false));
    EXPECT_EQ(session.key(), KeySignature(7, false));
    session.setKey(KeySignature(2, false));
    EXPECT_EQ(session.writtenKey(), KeySignature(2, false));
}

TEST_F(SessionSongTest, ATemplateHasNoStoredSongButKeepsOneIdentity)
{
    session.loadSong(storedSong(0));
    BackingTemplate blues;
    blues.style = "blues";
    blues.tempo = 96;
    blues.key = KeySignature(-1, false);
    blues.text = "| F7 | Bb7 | F7 | C7 |";
    blues.meter = Meter::fourFour;
    session.loadTemplate(blues);
    EXPECT_FALSE(session.saved());
    EXPECT_TRUE(session.isModified()) << "nothing stored holds it";
    EXPECT_FALSE(session.hasUnsavedEdits()) << "but loading another would drop no work";
    EXPECT_EQ(session.transposition(), 0);
    EXPECT_EQ(session.makeSong(now).id, session.makeSong(now).id);
    EXPECT_EQ(session.makeSong(now).id, session.songID());
}

TEST_F(SessionSongTest, WritingKeepsTheTranspositionAndSaysWhenItMoves)
{
    session.loadSong(storedSong(3));
    QSignalSpy moved(&session, &BackingSession::transpositionChanged);
    session.setWritten(chartOf("| Am | E7 |"), KeySignature(0, true), 3);
    EXPECT_EQ(moved.count(), 0);
    EXPECT_EQ(barsText(session.chart()), barsText("| Cm | G7 |"));
    session.setTransposition(-9);
    EXPECT_EQ(moved.count(), 0) << "-9 is 3 again";
    session.setTransposition(4);
    EXPECT_EQ(moved.count(), 1);
    EXPECT_EQ(session.transposition(), 4);
}

} // namespace
} // namespace qv
