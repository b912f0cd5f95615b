/*
 * Drives a score editor controller through the calls its pickers use, then reads back the score,
 * the common values of the selection and the draft revision. Every test starts from the same
 * stored score, whose second note has been turned into a rest. Edits to notes act on the current
 * selection, so a test selects first and applies afterwards, while key, tuning, signature, tempo
 * and header edits need no selection. Undo and the revision number show how many steps a choice
 * took.
 */
#include "ScoreEditor/ScoreEditorFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace qv {
namespace {

using test::makeScore;
using Attack = Articulation::Attack;
using Length = Articulation::Length;

// Four quarter notes; the second becomes a rest so that selections mix notes and rests.
class EditorPickersTest : public test::ScoreEditorTest {
protected:
    // The ids are read again after the deletion, so that select() works with those the score holds
    // now. The assertion stops a test early if index 1 is not a rest, since the mixed selections
    // below depend on it.
    void SetUp() override
    {
        editor = openStored(makeScore("Pickers", 4));
        ids = noteIDs(*editor);
        editor->deleteSelectedNote(ids[1], false);
        ids = noteIDs(*editor);
        ASSERT_TRUE(editor->score().notes[1].isRest());
    }
    // Looks the note up in the score at each call, so a check made after an edit sees the edited
    // note.
    const TranscribedNote& note(int index) const
    {
        return editor->score().notes[static_cast<std::size_t>(index)];
    }
    void select(std::initializer_list<int> indices) { editor->setSelection(pick(ids, indices)); }

    std::unique_ptr<ScoreEditorController> editor;
    std::vector<Uuid> ids;
};

TEST_F(EditorPickersTest, CommonValuesOfAMixedSelection)
{
    // Note 0 gets vibrato, slap, an accented staccato and a bend. Note 2 gets vibrato, the same
    // articulation and a dynamic. Note 3 stays untouched, so adding it to a selection leaves
    // nothing in common.
    select({0});
    editor->applyTechnique(PlayingTechniques::vibrato, true);
    editor->applyTechnique(PlayingTechniques::slap, true);
    editor->applyArticulation({Attack::accent, Length::staccato});
    editor->applyBend(Bend(Bend::Kind::bend, 2));
    select({2});
    editor->applyTechnique(PlayingTechniques::vibrato, true);
    editor->applyArticulation({Attack::accent, Length::staccato});
    editor->applyDynamic(Dynamic::mf);

    struct Case {
        const char* name;
        std::initializer_list<int> selected;
        PlayingTechniques techniques;
        Articulation articulation;
        std::optional<Bend> bend;
        std::optional<Dynamic> dynamic;
        bool enabled;
    };
    // Techniques are intersected: vibrato and slap against vibrato leaves vibrato. The other
    // values must agree on every pitched note, and a value that one note lacks counts as a
    // difference, so the bend of note 0 vanishes once note 2 joins. Rests have no say. A plain
    // articulation can therefore mean that the notes differ, not only that all are plain.
    for (const Case& c : {
             Case{"one note",
                  {0},
                  PlayingTechniques::vibrato | PlayingTechniques::slap,
                  {Attack::accent, Length::staccato},
                  Bend(Bend::Kind::bend, 2),
                  std::nullopt,
                  true},
             Case{"two notes share what both have",
                  {0, 2},
                  PlayingTechniques::vibrato,
                  {Attack::accent, Length::staccato},
                  std::nullopt,
                  std::nullopt,
                  true},
             Case{"the rest is left out",
                  {1, 2},
                  PlayingTechniques::vibrato,
                  {Attack::accent, Length::staccato},
                  std::nullopt,
                  Dynamic::mf,
                  true},
             Case{"articulations differ",
                  {0, 2, 3},
                  {},
                  Articulation::plain(),
                  std::nullopt,
                  std::nullopt,
                  true},
             Case{"only a rest", {1}, {}, Articulation::plain(), std::nullopt, std::nullopt, false},
             Case{"nothing", {}, {}, Articulation::plain(), std::nullopt, std::nullopt, false},
         }) {
        select(c.selected);
        EXPECT_EQ(editor->commonTechniques(), c.techniques) << c.name;
        EXPECT_EQ(editor->commonArticulation(), c.articulation) << c.name;
        EXPECT_EQ(editor->commonBend(), c.bend) << c.name;
        EXPECT_EQ(editor->selectionDynamic(), c.dynamic) << c.name;
        // One pitched note is enough to enable the choices. A lone rest or an empty selection is
        // not.
        EXPECT_EQ(editor->hasPitchedSelection(), c.enabled) << c.name;
    }
}

TEST_F(EditorPickersTest, ChoicesReachEverySelectedNoteInOneUndoStep)
{
    select({0, 1, 2, 3});
    const std::int64_t revision = editor->draft().revision;
    editor->applyArticulation({Attack::marcato, Length::tenuto});
    // Three notes change but the revision rises by one, because the whole choice is stored as a
    // single edit.
    EXPECT_EQ(editor->draft().revision, revision + 1);
    for (int index : {0, 2, 3})
        EXPECT_EQ(note(index).articulation(), (Articulation{Attack::marcato, Length::tenuto})) << index;
    EXPECT_TRUE(note(1).articulation().isPlain()) << "a rest takes no articulation";
    editor->applyTechnique(PlayingTechniques::pop, true);
    EXPECT_TRUE(note(3).techniques().contains(PlayingTechniques::pop));
    editor->applyTechnique(PlayingTechniques::pop, false);
    // Pop was the only technique ever applied here, so removing it must leave the common set
    // empty.
    EXPECT_TRUE(editor->commonTechniques().isEmpty());
    editor->applyBend(Bend(Bend::Kind::preBend, 4));
    // An empty optional removes the bend and is an undo step of its own: a single undo brings back
    // the pre-bend, not the state before it.
    editor->applyBend(std::nullopt);
    EXPECT_EQ(editor->commonBend(), std::nullopt);
    editor->undo();
    EXPECT_EQ(editor->commonBend(), Bend(Bend::Kind::preBend, 4));
    // The count of 4 includes the rest, which stays selected although the choices skip it.
    EXPECT_EQ(editor->selection().size(), 4u) << "choices keep the selection";
}

TEST_F(EditorPickersTest, KeyIsShownAndStoredForTheTuning)
{
    editor->chooseKey(KeySignature(2, false));
    EXPECT_EQ(editor->score().keySignature, KeySignature(2, false));
    // Changing the tuning leaves the stored, sounding key alone and moves only the shown one: a
    // stored D major is shown as E♭ major.
    editor->chooseTuning(Tuning::halfStepDown());
    // A half step down sounds a semitone lower: the key is shown as written for the bass.
    EXPECT_EQ(editor->shownKey(), KeySignature(2, false).transposed(1));
    // The opposite direction: the key chosen is the written one, so it is moved down a semitone
    // before storing. C minor as written is stored as B minor.
    editor->chooseKey(KeySignature(-3, true));
    EXPECT_EQ(editor->shownKey(), KeySignature(-3, true));
    EXPECT_EQ(editor->score().keySignature, KeySignature(-3, true).transposed(-1));
}

TEST_F(EditorPickersTest, TuningsOfFiveAndSixStringsRefitTheNotes)
{
    // The order matters. Going from six strings to four comes last, when positions on the extra
    // strings must be moved, and it leaves the standard tuning current for the repeat check after
    // the loop.
    for (const Tuning* tuning : {&Tuning::fiveString(), &Tuning::sixString(), &Tuning::standard()}) {
        editor->chooseTuning(*tuning);
        EXPECT_EQ(editor->score().tuning().id, tuning->id);
        const auto strings = static_cast<std::int64_t>(tuning->strings.size());
        for (const TranscribedNote& written : editor->score().notes) {
            // Notes without a position, such as rests, are skipped. Strings count from 0, so the
            // highest valid index is one less than the number of strings.
            if (written.position()) {
                EXPECT_LT(written.position()->string, strings) << tuning->id;
            }
        }
    }
    const std::int64_t revision = editor->draft().revision;
    editor->chooseTuning(Tuning::standard());
    EXPECT_EQ(editor->draft().revision, revision) << "the current tuning chosen again changes nothing";
}

TEST_F(EditorPickersTest, SignaturesFromAMeasureAndTheOpeningOne)
{
    editor->applyTimeSignature(TimeSignature(3, RhythmicValue::quarter), 3);
    ASSERT_EQ(editor->score().signatureChanges.size(), 1u);
    EXPECT_EQ(editor->score().signatureChanges[0].measure, 3);
    // Recording the signature in force before the measure removes the change.
    editor->applyTimeSignature(TimeSignature(4, RhythmicValue::quarter), 3);
    EXPECT_TRUE(editor->score().signatureChanges.empty());
    // A signature at measure 1 replaces the opening one kept in the tempo, instead of adding an
    // entry to the list of changes.
    editor->applyTimeSignature(TimeSignature(7, RhythmicValue::eighth), 1);
    EXPECT_EQ(editor->score().tempo.signature(), TimeSignature(7, RhythmicValue::eighth));
    editor->chooseOpeningSignature(TimeSignature(6, RhythmicValue::eighth));
    EXPECT_EQ(editor->score().tempo.signature(), TimeSignature(6, RhythmicValue::eighth));
}

// A typed tempo far outside the model's range, or not a number, is stored within 20…400.
TEST_F(EditorPickersTest, TempoNeverLeavesTheModelsRange)
{
    struct Case {
        double typed;
        double stored;
    };
    // Infinity goes to the upper bound and NaN to the lower. NaN needs care because every ordered
    // comparison with it is false, so std::clamp alone would let it through. The bounds are whole
    // numbers, which makes the exact comparison of doubles sound.
    for (const Case& c :
         {Case{5, 20}, Case{1000, 400}, Case{-3, 20}, Case{std::numeric_limits<double>::infinity(), 400},
          Case{std::nan(""), 20}, Case{96, 96}}) {
        editor->setTempo(c.typed);
        EXPECT_EQ(editor->score().tempo.bpm(), c.stored) << c.typed;
    }
}

TEST_F(EditorPickersTest, HeaderRenamesOnlyWhenTheTitleChanged)
{
    editor->commitHeader(QStringLiteral("Pickers"), ScoreCredits("Ann", "Blue", "", ""));
    EXPECT_EQ(editor->score().credits.artist, "Ann");
    EXPECT_EQ(editor->score().title, "Pickers");
    // The spaces around the title are trimmed, and the new name must reach the library's copy as
    // well as the open score.
    editor->commitHeader(QStringLiteral(" New name "), ScoreCredits("Ann", "Blue", "", ""));
    EXPECT_EQ(editor->score().title, "New name");
    EXPECT_EQ(library().score(editor->score().id())->title, "New name");
    // One undo takes back the credits although the rename came later, so the rename itself is not
    // on the undo stack.
    editor->undo();
    EXPECT_TRUE(editor->score().credits.artist.empty()) << "the credits were one undo step";
}

} // namespace
} // namespace qv
