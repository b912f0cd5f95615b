/*
 * Tests that editing commands on a draft change the notes and score fields they should, and in
 * many places that a command without effect adds no revision or undo step. The tests start from
 * the same passage, five fretted notes and a rest, and select notes by identifier; the rest at
 * index 5 shows that marks meant for notes pass it by. Revision and history counts build up
 * through a test, so adding or moving a call can change later expected numbers.
 */
#include "QuorvalenModels/Draft/ScoreDraft.h"

#include "../Score/ScoreTestSupport.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::noteAt;

ScoreDraft draftOfFive()
{
    std::vector<TranscribedNote> notes;
    for (int i = 0; i < 5; ++i) {
        // MIDI 40 + i at fret 12 + i fits an open string of 28, so pitch and position agree.
        notes.push_back(noteAt(i * 0.5, 0.5, 40 + i).withPosition(TabPosition{3, 12 + i}));
    }
    notes.push_back(TranscribedNote::rest(2.5, 0.5));
    return ScoreDraft(test::scoreWithNotes(std::move(notes)), NotatedDuration(RhythmicValue::quarter));
}

// Identifiers are read from the draft at the time of the call. The index is unchecked, so it must
// stay at 5 or below for this passage.
std::set<Uuid> idsAt(const ScoreDraft& draft, std::initializer_list<std::size_t> indices)
{
    std::set<Uuid> ids;
    for (std::size_t i : indices) {
        ids.insert(draft.score.notes[i].id());
    }
    return ids;
}

TEST(ScoreDraftDecorationTest, LinksReachTheNotesAfterASelectedNeighbour)
{
    auto draft = draftOfFive();
    draft.setLink(NoteLink::legato, idsAt(draft, {0, 1, 2}));
    // The first selected note has no selected note before it, so it gets no link.
    EXPECT_EQ(draft.score.notes[0].link(), NoteLink::none);
    EXPECT_EQ(draft.score.notes[1].link(), NoteLink::legato);
    EXPECT_EQ(draft.score.notes[2].link(), NoteLink::legato);
    draft.setLink(NoteLink::slide, idsAt(draft, {1, 4}));
    EXPECT_EQ(draft.revision, 1);
    draft.setLink(NoteLink::none, idsAt(draft, {0, 1, 2}));
    EXPECT_EQ(draft.score.notes[1].link(), NoteLink::none);
    // A note selected alone does take the link. That makes three counted changes: legato, its
    // removal and this one; the slide on 1 and 4, which are not neighbours, counted for nothing.
    draft.setLink(NoteLink::slide, idsAt(draft, {4}));
    EXPECT_EQ(draft.score.notes[4].link(), NoteLink::slide);
    EXPECT_EQ(draft.revision, 3);
}

TEST(ScoreDraftDecorationTest, TechniquesArticulationsBendsAndDynamics)
{
    auto draft = draftOfFive();
    const auto first = idsAt(draft, {0});
    draft.setTechnique(PlayingTechniques::slap, true, first);
    draft.setTechnique(PlayingTechniques::pop, true, first);
    // Pop replaces slap, whereas vibrato is then added beside it.
    EXPECT_EQ(draft.score.notes[0].techniques(), PlayingTechniques::pop);
    draft.setTechnique(PlayingTechniques::vibrato, true, first);
    EXPECT_EQ(draft.score.notes[0].techniques(), PlayingTechniques::pop | PlayingTechniques::vibrato);
    const auto revision = draft.revision;
    draft.setTechnique(PlayingTechniques::ghost, false, idsAt(draft, {0, 1, 5}));
    EXPECT_EQ(draft.revision, revision);

    Articulation accent;
    accent.attack = Articulation::Attack::accent;
    draft.setArticulation(accent, idsAt(draft, {0, 1, 5}));
    // Slap, pop, vibrato and the accent make four undo steps; repeating the accent below adds
    // none.
    EXPECT_EQ(draft.history.size(), 4u);
    EXPECT_EQ(draft.score.notes[1].articulation(), accent);
    EXPECT_EQ(draft.score.notes[5].articulation(), Articulation{});
    draft.setArticulation(accent, idsAt(draft, {0, 1}));
    EXPECT_EQ(draft.history.size(), 4u);

    draft.setBend(Bend(Bend::Kind::bend, 2), idsAt(draft, {2, 5}));
    EXPECT_TRUE(draft.score.notes[2].bend());
    EXPECT_FALSE(draft.score.notes[5].bend());

    // With two notes selected, the first alone receives the dynamic.
    draft.setDynamic(Dynamic::mf, idsAt(draft, {3, 4}));
    EXPECT_EQ(draft.score.notes[3].dynamic(), Dynamic::mf);
    EXPECT_FALSE(draft.score.notes[4].dynamic());
    const auto before = draft.revision;
    draft.setDynamic(Dynamic::mf, idsAt(draft, {3, 4}));
    draft.setDynamic(Dynamic::mf, idsAt(draft, {5}));
    EXPECT_EQ(draft.revision, before);
}

TEST(ScoreDraftDecorationTest, GraceNotesFollowTheFret)
{
    auto draft = draftOfFive();
    draft.score.notes[0] = draft.score.notes[0].withPosition(TabPosition{3, 1});
    draft.setGrace(-2, false, NoteLink::shiftSlide, idsAt(draft, {0, 3}));
    // Fret 1 - 2 would lie below the open string, so note 0 gets nothing. Note 3 is MIDI 43 at
    // fret 15, which gives 41 at fret 13, and the shift slide is stored as a slide.
    EXPECT_FALSE(draft.score.notes[0].grace());
    EXPECT_EQ(draft.score.notes[3].grace(), GraceNote(41, TabPosition{3, 13}, NoteLink::slide));
    draft.setGrace(-2, false, NoteLink::slide, idsAt(draft, {3}));
    EXPECT_EQ(draft.revision, 1);
    draft.setGrace(0, true, NoteLink::none, idsAt(draft, {3}));
    EXPECT_FALSE(draft.score.notes[3].grace());
}

// A grace is given only where its fret stays at or above the open string; above, it
// follows the main note wherever that is (an imported file may name frets past the 24th).
TEST(ScoreDraftDecorationTest, GraceFretsNeverGoBelowTheOpenString)
{
    struct Case {
        std::int64_t fret;
        std::int64_t offset;
        std::optional<std::int64_t> graceFret;
    };
    // Zero is the lowest grace fret allowed: 2 - 2 passes, 0 - 1 does not, and -3 + 2 = -1 is
    // refused although the offset goes up. 23 + 2 = 25 shows that there is no cap at 24.
    const Case cases[] = {{5, -2, 3},   {1, -2, std::nullopt}, {2, -2, 0},  {0, -1, std::nullopt},
                          {22, 2, 24},  {23, 2, 25},           {24, 1, 25}, {30, -2, 28},
                          {26, -2, 24}, {-3, 2, std::nullopt}};
    for (const Case& c : cases) {
        auto draft = draftOfFive();
        draft.score.notes[0] = draft.score.notes[0].withPosition(TabPosition{1, c.fret});
        draft.setGrace(c.offset, false, NoteLink::legato, idsAt(draft, {0}));
        const auto& grace = draft.score.notes[0].grace();
        // A mismatch leaves the test at once, which keeps the dereference below from reading an
        // empty graceFret; the message names the failing case.
        ASSERT_EQ(grace.has_value(), c.graceFret.has_value()) << c.fret << " " << c.offset;
        if (grace) {
            EXPECT_EQ(grace->position(), (TabPosition{1, *c.graceFret}));
        }
    }
}

TEST(ScoreDraftDecorationTest, TitleCreditsScalesAndMarks)
{
    auto draft = draftOfFive();
    draft.rename("  Blues en mi \n");
    EXPECT_EQ(draft.score.title, "Blues en mi");
    draft.rename("   ");
    EXPECT_EQ(draft.score.title, "Blues en mi");
    draft.rename("Blues en mi");
    EXPECT_EQ(draft.revision, 2);
    // Undo has to leave the title in place. The check after setCredits then finds nothing left to
    // undo, which also means that setting equal credits adds no step.
    draft.undo();
    EXPECT_EQ(draft.score.title, "Blues en mi");

    draft.setCredits(draft.score.credits);
    EXPECT_FALSE(draft.canUndo());

    const ScaleChoice dorian{"dorian", 2};
    const ScaleChoice blues{"blues", 4};
    const ScaleChoice major{"major", 0};
    EXPECT_TRUE(draft.addScale(dorian));
    EXPECT_FALSE(draft.addScale(dorian));
    EXPECT_TRUE(draft.addScale(blues));
    EXPECT_TRUE(draft.addScale(major));
    // True although blues is already in the list, as major was added in between; the repeated
    // dorian above followed its own add directly.
    EXPECT_TRUE(draft.addScale(blues));
    EXPECT_TRUE(draft.removeScale(blues));
    // Removing blues makes major active, not dorian, which was added first.
    EXPECT_EQ(draft.score.scales.activeID(), major.id());
    EXPECT_FALSE(draft.setActiveScale(ScaleChoice{"lydian", 5}));
    EXPECT_TRUE(draft.setActiveScale(std::nullopt));
    EXPECT_FALSE(draft.setActiveScale(std::nullopt));

    ScoreMarks::Mark segno;
    segno.segno = true;
    const ScoreMarks marks(ScoreMarks::ByMeasure{{3, segno}});
    EXPECT_FALSE(draft.setMarks(draft.score.marks));
    EXPECT_TRUE(draft.setMarks(marks));
    draft.undo();
    EXPECT_EQ(draft.score.marks, ScoreMarks());
}

TEST(ScoreDraftDecorationTest, GridChangesOnlyWhenItsChordsDo)
{
    auto draft = draftOfFive();
    EXPECT_TRUE(draft.setGrid(HarmonicGrid::fromText("| C | G7 |", 4)));
    const std::int64_t revision = draft.revision;
    // Read again from the same text, the entries have new identifiers but the same chords.
    EXPECT_FALSE(draft.setGrid(HarmonicGrid::fromText("| C | G7 |", 4)));
    EXPECT_EQ(draft.revision, revision);
    // The same chords, but in one measure instead of two, which counts as a change.
    EXPECT_TRUE(draft.setGrid(HarmonicGrid::fromText("| C G7 |", 4)));
    draft.undo();
    EXPECT_EQ(draft.score.grid.text(), "| C | G7 |");
}

TEST(ScoreDraftDecorationTest, LyricsChangeOnlyWhenTheirLinesDo)
{
    auto draft = draftOfFive();
    Lyrics lyrics;
    lyrics.appendLine("Walk it slow", 2);
    lyrics.appendLine("free line");
    EXPECT_TRUE(draft.setLyrics(lyrics));
    const std::int64_t revision = draft.revision;
    const auto built = [](std::optional<std::int64_t> firstAnchor, std::string_view secondText) {
        Lyrics again;
        again.appendLine("Walk it slow", firstAnchor);
        again.appendLine(secondText);
        return again;
    };
    // Built again from the same text and anchors, the lines have new identifiers only.
    EXPECT_FALSE(draft.setLyrics(built(2, "free line")));
    EXPECT_EQ(draft.revision, revision);
    // A moved anchor and an altered word are two separate changes, hence the two undos before the
    // lyrics equal the first ones again.
    EXPECT_TRUE(draft.setLyrics(built(3, "free line")));
    EXPECT_TRUE(draft.setLyrics(built(3, "free lines")));
    draft.undo();
    draft.undo();
    EXPECT_EQ(draft.score.lyrics, lyrics);
}

} // namespace
} // namespace qv
