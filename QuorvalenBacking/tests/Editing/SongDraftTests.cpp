/*
 * A song being edited keeps its chart and key as written, while the draft shows them moved by the
 * transposition. Setters take the shown values and move them back, keeping the written spelling
 * wherever the music did not change. Edits are recorded in a limited undo history, and saving or
 * resetting gives the draft a new state to measure changes from. The second constructor argument
 * is the stored song, absent for a new one, and the third is the title used when none is entered.
 */
#include "QuorvalenBacking/Editing/SongDraft.h"
#include "QuorvalenBacking/Editing/SongKeys.h"

#include "TestSupport/ChartFixtures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

namespace qv {
namespace {

using test::barsText;
using test::chartOf;

const Timestamp start{std::chrono::seconds(1'700'000'000)};

BackingSong storedSong()
{
    BackingSong song = makeBlankSong(start);
    song.title = "Stored";
    song.chart = chartOf("| F | Bb7 | F | C7 |");
    // One flat, F major; the keys expected in the draft tests are counted from here.
    song.key = KeySignature(-1, false);
    return song;
}

TEST(SongKeysTest, TransposedKeysTakeTheFewestAccidentals)
{
    struct Case {
        KeySignature key;
        std::int64_t by;
        KeySignature expected;
    };
    // A semitone up adds seven fifths, reduced by twelves: F at -1 moved by 2 gives 13, then 1,
    // which is G. Six sharps and six flats tie and the flats win, so F♯ major becomes G♭ even when
    // moved by 0.
    const Case cases[] = {
        {{0, false}, 6, {-6, false}}, {{0, true}, 6, {-6, true}},   {{0, false}, 1, {-5, false}},
        {{0, false}, 11, {5, false}}, {{-1, false}, 2, {1, false}}, {{0, false}, -1, {5, false}},
        {{6, false}, 0, {-6, false}}, {{3, true}, 12, {3, true}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(transposedSimplest(c.key, c.by), c.expected) << c.key.fifths() << " by " << c.by;
}

// A key read as stored may hold any count of fifths; the key shown after a transposition still
// takes seven signs at most.
TEST(SongKeysTest, AKeyStoredWithAnyCountIsShownWithinSevenSigns)
{
    BackingSong song = storedSong();
    // The first count is the hard one, since merely doubling 2^62 would overflow int64.
    for (const std::int64_t fifths : {std::int64_t{1} << 62, std::int64_t{-9}, std::int64_t{12}}) {
        song.key = KeySignature::stored(fifths, false);
        for (const std::int64_t by : {1, 5, 11}) {
            song.transposition = by;
            EXPECT_LE(std::abs(shownKey(song).fifths()), 7) << fifths << " by " << by;
        }
    }
}

TEST(SongKeysTest, ABlankSongIsFourEmptyBarsOfBluesInC)
{
    const BackingSong song = makeBlankSong(start);
    EXPECT_EQ(song.chart.bars.size(), 4u);
    EXPECT_FALSE(song.chart.validate().has_value());
    EXPECT_EQ(song.style, "blues");
    EXPECT_EQ(song.key, KeySignature::cMajor());
    EXPECT_EQ(song.transposition, 0);
    EXPECT_EQ(song.bass, "style");
    EXPECT_EQ(song.created, start);
    // Two songs made at the same instant still get different ids.
    EXPECT_NE(song.id, makeBlankSong(start).id);
}

TEST(SongDraftTest, TheHistoryKeepsTwoHundredSteps)
{
    SongDraft draft(makeBlankSong(start), std::nullopt, "Untitled");
    // One edit more than the history holds, so the oldest state, the blank song, drops out. The
    // 200 undos then end at the tempo set by step 1, 60 + 1.
    for (int step = 1; step <= 201; ++step)
        draft.edit([step](BackingSong& song) { song.tempo = 60 + step; });
    EXPECT_EQ(draft.historySize(), SongDraft::historyLimit);
    for (std::size_t undo = 0; undo < SongDraft::historyLimit; ++undo)
        draft.undo();
    EXPECT_EQ(draft.song().tempo, 61) << "back to the state after the first edit";
    // Undo with nothing left must leave the song alone.
    draft.undo();
    EXPECT_EQ(draft.song().tempo, 61);
    EXPECT_FALSE(draft.canUndo());
}

TEST(SongDraftTest, SettingAFieldToItsValueRecordsNothing)
{
    SongDraft draft(storedSong(), storedSong(), "Untitled");
    draft.setStyle(BackingStyle::blues());
    draft.setKey(KeySignature(-1, false));
    draft.setChart(draft.chart());
    EXPECT_EQ(draft.historySize(), 0u);
    draft.setTransposition(0);
    EXPECT_EQ(draft.historySize(), 0u) << "the stored song already holds 0";
}

TEST(SongDraftTest, KeysAreShownAndWrittenThroughTheTransposition)
{
    BackingSong song = storedSong();
    // Fourteen semitones are shown as 2, an octave less, so written F appears as G.
    song.transposition = 14;
    SongDraft draft(song, song, "Untitled");
    EXPECT_EQ(draft.transposition(), 2);
    EXPECT_EQ(draft.key(), KeySignature(1, false));
    // A major is given as the shown key and moved down two semitones before storing, which gives G
    // major, one sharp.
    draft.setKey(KeySignature(3, false));
    EXPECT_EQ(draft.song().key, KeySignature(1, false));
}

TEST(SongDraftTest, TheWrittenKeyKeepsItsSpellingWhenTheKeyStays)
{
    BackingSong song = storedSong();
    song.key = KeySignature(6, false); // F♯ major, as the user wrote it
    song.transposition = 1;
    SongDraft draft(song, song, "Untitled");
    // F♯ raised by one is shown as G. Moving G back afresh would give G♭, the simplest spelling,
    // so a key equal to the shown one must be left alone.
    draft.setKey(draft.key());
    EXPECT_EQ(draft.song().key, KeySignature(6, false));
    EXPECT_FALSE(draft.canUndo());
    // D major moved down one semitone is D♭ with five flats, chosen over C♯ with seven sharps.
    draft.setKey(KeySignature(2, false));
    EXPECT_EQ(draft.song().key, KeySignature(-5, false)) << "a new key is spelled simply";
}

TEST(SongDraftTest, ChartEditsThroughATranspositionKeepTheWrittenSpelling)
{
    BackingSong song = storedSong();
    song.chart = chartOf("| F#7 | B |");
    song.transposition = 2;
    SongDraft draft(song, song, "Untitled");
    // This is a transposed copy; changes to it reach the draft only through setChart.
    ChordChart shown = draft.chart();
    EXPECT_EQ(shown.bars[0].chords[0].symbol, "G#7");
    shown.bars[1].chords[0].symbol = "D";
    // D comes back as C, two semitones lower. G#7 was not touched, so it must return as the
    // written F#7 and not as another spelling such as Gb7.
    draft.setChart(shown);
    EXPECT_EQ(draft.song().chart.bars[0].chords[0].symbol, "F#7") << "untouched chords keep their spelling";
    EXPECT_EQ(draft.song().chart.bars[1].chords[0].symbol, "C");
    draft.undo();
    EXPECT_EQ(draft.song().chart, song.chart);
}

TEST(SongDraftTest, TheShownChartIsSpelledRunByRunAndInsertedBarsLeaveTheRestAsWritten)
{
    // Written in F major with a sharp in the run: shown in G flat major it keeps sharps.
    BackingSong song = storedSong();
    song.chart = chartOf("| F#7 | C | G |");
    song.transposition = 1;
    EXPECT_EQ(barsText(SongDraft(song, song, "Untitled").chart()), barsText("| G7 | C# | G# |"));
    song.chart = chartOf("| F#7 | B | C# |");
    song.transposition = 2;
    SongDraft draft(song, song, "Untitled");
    ChordChart shown = draft.chart();
    EXPECT_EQ(barsText(shown), barsText("| G#7 | C# | D# |"));
    ChartBar added;
    added.chords.push_back({0, "E"});
    // The insertion shifts the later bars by one place. Matching old and new bars by position
    // alone would pair B and C# with the wrong bars and lose their spelling.
    shown.bars.insert(shown.bars.begin() + 1, added);
    draft.setChart(shown);
    EXPECT_EQ(barsText(draft.song().chart), barsText("| F#7 | D | B | C# |"))
        << "the bars after the new one keep their written spelling";
}

TEST(SongDraftTest, ChangesOfNewAndStoredSongs)
{
    SongDraft fresh(makeBlankSong(start), std::nullopt, "Untitled");
    EXPECT_FALSE(fresh.hasChanges());
    // A title of nothing but white space counts as empty, so it is no change and the fallback
    // title is used.
    fresh.setTitle("  \n ");
    EXPECT_FALSE(fresh.hasChanges());
    EXPECT_EQ(fresh.composedSong().title, "Untitled");
    fresh.setTitle(" Blue ");
    EXPECT_TRUE(fresh.hasChanges());
    EXPECT_EQ(fresh.composedSong().title, "Blue");

    SongDraft stored(storedSong(), storedSong(), "Untitled");
    // This moves the state that changes are measured from along with the song and records no step,
    // so there is nothing to undo or save.
    stored.syncTransposition(5);
    EXPECT_EQ(stored.transposition(), 5);
    EXPECT_FALSE(stored.hasChanges()) << "a transposition from outside is no edit";
    EXPECT_FALSE(stored.canUndo());
    stored.edit([](BackingSong& s) { s.tempo = 99; });
    EXPECT_TRUE(stored.hasChanges());
    BackingSong saved = stored.composedSong();
    saved.id = Uuid::random();
    saved.modified = start + std::chrono::hours(1);
    // The saved song may come back with another id and time. The draft takes these over and
    // measures changes from here on.
    stored.didSave(saved);
    EXPECT_EQ(stored.song().id, saved.id);
    EXPECT_EQ(stored.song().modified, saved.modified);
    EXPECT_FALSE(stored.hasChanges());
}

TEST(SongDraftTest, ATemplateReplacesTheChartButKeepsTheSound)
{
    BackingSong song = storedSong();
    song.transposition = 3;
    song.bassLineID = Uuid::random();
    song.keys = "organ";
    song.sound = BackingSound{};
    SongDraft draft(song, song, "Untitled");
    const BackingTemplate& blues = BackingTemplate::initial();
    // The template replaces chart, key, transposition and bass line together as one step, so a
    // single undo brings all of them back.
    ASSERT_TRUE(draft.applyTemplate(blues));
    EXPECT_EQ(draft.song().transposition, 0);
    EXPECT_FALSE(draft.song().bassLineID);
    EXPECT_EQ(draft.song().keys, "organ");
    EXPECT_TRUE(draft.song().sound);
    EXPECT_EQ(draft.song().key, blues.key);
    EXPECT_EQ(draft.song().chart.bars, blues.chart()->bars);
    EXPECT_EQ(draft.historySize(), 1u);

    BackingTemplate broken = blues;
    // The form names a section that the chart does not have, so the template is refused and no
    // step is recorded.
    broken.form = std::vector<std::string>{"Nowhere"};
    EXPECT_FALSE(draft.applyTemplate(broken));
    EXPECT_EQ(draft.historySize(), 1u);
}

TEST(SongDraftTest, ResetStartsOverFromTheStoredSong)
{
    SongDraft draft(storedSong(), storedSong(), "Untitled");
    draft.edit([](BackingSong& s) { s.tempo = 99; });
    draft.setTitle("Other");
    BackingSong next = storedSong();
    next.title = "Next";
    draft.reset(next);
    EXPECT_EQ(draft.title(), "Next");
    EXPECT_FALSE(draft.canUndo());
    EXPECT_FALSE(draft.hasChanges());
    // The stored song from construction is still returned here, although hasChanges is already
    // measured from the song passed to reset; otherwise the new title would count as a change.
    EXPECT_EQ(draft.pristine().title, "Stored");
}

} // namespace
} // namespace qv
