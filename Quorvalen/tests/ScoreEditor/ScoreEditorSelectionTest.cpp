/*
 * Checks how clicks, drags, measure picks and clipboard commands change an editor's selection,
 * cursor and playback. FakeLine replaces a drawn line and turns points into notes, times, steps
 * and strings by plain arithmetic; CanvasPointer takes it together with the editor, and the tests
 * then read the editor's state. A drag is one or more lineDragChanged calls with the same start
 * point, closed by lineDragEnded before the next drag begins. Expected notes are given as indices
 * into the list taken at opening, which still name the same notes after a reorder.
 */
#include "ScoreEditorFixtures.h"

#include "ScoreEditor/CanvasPointer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace qv {
namespace {

using test::makeScore;

// A line 100 points per second wide: notes are 10-point squares at their onsets on
// y 0…10; the cursor handle is hit above y 0.
class FakeLine final : public CanvasLineGeometry {
public:
    // Keeps a reference, so the editor must outlive the line. Notes and cursor are read afresh on
    // each call, and edits show without building a new line.
    FakeLine(const ScoreEditorController& editor, Kind kind) : editor_(editor), kind_(kind) {}

    Kind kind() const override { return kind_; }
    std::optional<double> timeAt(double x) const override { return x / 100; }
    std::optional<Uuid> noteAtPoint(QPointF p) const override
    {
        // Edges belong to the square: the note at 0.5 s covers x 50 to 60, so 55 hits it and 80
        // hits nothing.
        for (const TranscribedNote& note : editor_.score().notes) {
            const double x = note.onset() * 100;
            if (p.x() >= x && p.x() <= x + 10 && p.y() >= 0 && p.y() <= 10)
                return note.id();
        }
        return std::nullopt;
    }
    // Uses y 5, the middle of the squares, so being near means lying within the note's own 10
    // points.
    std::optional<Uuid> noteNearX(double x) const override { return noteAtPoint({x, 5}); }
    std::set<Uuid> notesInRect(QPointF a, QPointF b) const override
    {
        std::set<Uuid> ids;
        for (const TranscribedNote& note : editor_.score().notes) {
            // A note counts by its centre and y is ignored. From x 40 to 120 the centres 55 and
            // 105 are inside, 5 and 155 are not. The corners may come in either order.
            const double x = note.onset() * 100 + 5;
            if (x >= std::min(a.x(), b.x()) && x <= std::max(a.x(), b.x()))
                ids.insert(note.id());
        }
        return ids;
    }
    std::optional<double> cursorX() const override { return editor_.shownTime() * 100; }
    // cursorX() has a value in this class, so it can be dereferenced unchecked.
    bool cursorHandleHit(QPointF p) const override { return std::abs(p.x() - *cursorX()) <= 8 && p.y() < 0; }
    // Five points make one step and a smaller y is higher: y 5 gives 29, y -20 gives 34 and y -40
    // gives 38.
    std::optional<std::int64_t> stepAt(QPointF p) const override { return 30 - std::lround(p.y() / 5); }
    std::optional<std::int64_t> stringAt(QPointF p) const override
    {
        // Strings lie 10 points apart from y 0 down. At y 35 the result rounds to 4, past the last
        // of four strings, and there is none.
        const auto string = std::lround(p.y() / 10);
        return string < 4 ? std::optional<std::int64_t>(string) : std::nullopt;
    }

private:
    const ScoreEditorController& editor_;
    Kind kind_;
};

class ScoreEditorSelectionTest : public test::ScoreEditorTest {
protected:
    void SetUp() override
    {
        // Four quarter notes at 120 bpm: onsets 0, 0.5, 1 and 1.5 s, x 0, 50, 100, 150.
        editor = openStored(makeScore("Select", 4));
        ids = noteIDs(*editor);
    }
    std::set<Uuid> notes(std::initializer_list<int> indices) const { return pick(ids, indices); }

    std::unique_ptr<ScoreEditorController> editor;
    // The order at opening, not refreshed when a test reorders or adds notes.
    std::vector<Uuid> ids;
};

TEST_F(ScoreEditorSelectionTest, ClicksFollowTheSelectionRules)
{
    struct Case {
        const char* name;
        std::set<int> before;
        double x;
        bool extend;
        std::set<int> after;
    };
    // x 55 lies on note 1, x 105 on note 2 and x 80 in the gap between them. A plain click on a
    // selected note clears it when it is alone but narrows the selection to it when there are
    // several.
    const std::vector<Case> cases = {
        {"click a note", {}, 55, false, {1}},
        {"click another note", {1}, 105, false, {2}},
        {"click the only selected note", {1}, 55, false, {}},
        {"click one of several selected", {1, 2}, 55, false, {1}},
        {"extend adds", {1}, 105, true, {1, 2}},
        {"extend removes", {1, 2}, 105, true, {1}},
        {"empty space clears", {1, 2}, 80, false, {}},
        {"empty space clears even extending", {1}, 80, true, {}},
    };
    FakeLine line(*editor, CanvasLineGeometry::Kind::staff);
    for (const Case& c : cases) {
        std::set<Uuid> before;
        for (int i : c.before)
            before.insert(ids[static_cast<std::size_t>(i)]);
        // Set anew for each case, so that no case depends on the one before.
        editor->setSelection(before);
        CanvasPointer::lineTapped(*editor, line, {c.x, 5}, c.extend);
        std::set<Uuid> expected;
        for (int i : c.after)
            expected.insert(ids[static_cast<std::size_t>(i)]);
        EXPECT_EQ(editor->selection(), expected) << c.name;
    }
}

TEST_F(ScoreEditorSelectionTest, AClickMovesTheCursorUnlessPlaying)
{
    FakeLine line(*editor, CanvasLineGeometry::Kind::tab);
    // x 105 stands for 1.05 s, but the cursor goes to the onset of the note that was hit, 1.0 s.
    CanvasPointer::lineTapped(*editor, line, {105, 5}, false);
    EXPECT_DOUBLE_EQ(editor->shownTime(), 1.0);

    editor->togglePlayback();
    ASSERT_TRUE(player.playing);
    CanvasPointer::lineTapped(*editor, line, {55, 5}, false);
    EXPECT_EQ(editor->selection(), notes({1}));
    EXPECT_TRUE(player.playing) << "selecting a note while playing neither stops nor moves";
    CanvasPointer::lineTapped(*editor, line, {80, 5}, false);
    EXPECT_FALSE(player.playing) << "a click on empty space stops playback";
}

TEST_F(ScoreEditorSelectionTest, ARectangleSelectsAndExtends)
{
    FakeLine line(*editor, CanvasLineGeometry::Kind::staff);
    // The start at y 30 is below the squares, so the drag draws a rectangle instead of moving a
    // note.
    CanvasPointer::lineDragChanged(*editor, line, {40, 30}, {120, 40}, false);
    EXPECT_EQ(editor->selection(), notes({1, 2}));
    CanvasPointer::lineDragEnded(*editor);

    editor->setSelection(notes({0}));
    // Only note 3, centre 155, lies in this rectangle; extending keeps note 0 from before.
    CanvasPointer::lineDragChanged(*editor, line, {140, 30}, {170, 40}, true);
    EXPECT_EQ(editor->selection(), notes({0, 3}));
    CanvasPointer::lineDragEnded(*editor);
    EXPECT_EQ(editor->draft().history.size(), 0u) << "selecting records no step";
}

TEST_F(ScoreEditorSelectionTest, DraggingANoteOnTheStaffChangesItsPitchInOneStep)
{
    FakeLine line(*editor, CanvasLineGeometry::Kind::staff);
    const std::int64_t pitch = editor->score().notes[1].midiNote();
    // The start is on note 1, which is not selected yet, so the drag selects it too. The two moves
    // rise to steps 34 and 38 and still leave a single undo step.
    CanvasPointer::lineDragChanged(*editor, line, {55, 5}, {56, -20}, false);
    CanvasPointer::lineDragChanged(*editor, line, {55, 5}, {56, -40}, false);
    EXPECT_TRUE(editor->dragging().has_value());
    EXPECT_EQ(editor->selection(), notes({1}));
    CanvasPointer::lineDragEnded(*editor);

    EXPECT_GT(editor->score().notes[1].midiNote(), pitch);
    EXPECT_EQ(editor->draft().history.size(), 1u);
    editor->undo();
    EXPECT_EQ(editor->score().notes[1].midiNote(), pitch);
}

TEST_F(ScoreEditorSelectionTest, ARefusedStringChangeIsShownAndTheNoteStays)
{
    FakeLine line(*editor, CanvasLineGeometry::Kind::tab);
    // E2 (MIDI 40) cannot be played on the G string (open G2 = 43).
    const TranscribedNote before = editor->score().notes[0];
    // On a tablature line a drag asks for another string. The point at y 0 means string 0, the G
    // string, where pitch 40 would lie three frets below the open string.
    CanvasPointer::lineDragChanged(*editor, line, {5, 5}, {6, 0}, false);
    ASSERT_TRUE(editor->moveRefusal().has_value());
    EXPECT_EQ(*editor->moveRefusal(), *editor->restringRefusal(before.id(), 0));
    EXPECT_EQ(editor->score().notes[0].midiNote(), before.midiNote());
    CanvasPointer::lineDragEnded(*editor);
    EXPECT_TRUE(editor->moveRefusal().has_value()) << "the end of the drag keeps the refusal";
}

TEST_F(ScoreEditorSelectionTest, ADragFromTheCursorHandleMovesTheCursor)
{
    editor->placeCursor(1.0);
    FakeLine line(*editor, CanvasLineGeometry::Kind::staff);
    // The cursor is at x 100, so the start is 2 points from it and above the line, which hits the
    // handle.
    CanvasPointer::lineDragChanged(*editor, line, {102, -5}, {150, -5}, false);
    EXPECT_TRUE(editor->draggingMarker());
    // What is dragged was settled by the first call, so leaving the handle's height changes
    // nothing. A rectangle from x 50 to 102 would have selected note 1, centre 55; the empty
    // selection below shows that none was drawn.
    CanvasPointer::lineDragChanged(*editor, line, {102, -5}, {50, 20}, false);
    EXPECT_DOUBLE_EQ(editor->shownTime(), 0.5);
    CanvasPointer::lineDragEnded(*editor);
    EXPECT_FALSE(editor->draggingMarker());
    EXPECT_TRUE(editor->selection().empty());
}

TEST_F(ScoreEditorSelectionTest, ADragOnEmptySpaceMovesTheCursorOnlyWithinSevenPointsOfIt)
{
    FakeLine line(*editor, CanvasLineGeometry::Kind::staff);
    // Seven points still count on both sides, half a point more does not. The start at y 20 is off
    // the handle and off the notes, so distance alone decides.
    const struct {
        double startX;
        bool movesCursor;
    } cases[] = {{200, true}, {207, true}, {193, true}, {207.5, false}, {192.5, false}};
    for (const auto& c : cases) {
        // Placed again for each case, since a drag that moves the cursor leaves it elsewhere.
        editor->placeCursor(2.0); // x 200, after the last note (x 150 to 160)
        CanvasPointer::lineDragChanged(*editor, line, {c.startX, 20}, {c.startX + 1, 25}, false);
        EXPECT_EQ(editor->draggingMarker(), c.movesCursor) << c.startX;
        CanvasPointer::lineDragEnded(*editor);
    }
}

TEST_F(ScoreEditorSelectionTest, SelectAllAndNudge)
{
    editor->selectAll();
    EXPECT_EQ(editor->selection(), notes({0, 1, 2, 3}));
    const auto revision = editor->draft().revision;
    editor->nudgeSelection(1);
    EXPECT_EQ(editor->draft().revision, revision) << "nudge needs exactly one selected note";

    struct Case {
        int selected;
        int places;
        bool moves;
    };
    // The first note cannot go further left nor the last further right. The case that does move
    // comes last, so indices and ids still agree in the cases before it.
    for (const Case c : {Case{0, -1, false}, Case{3, 1, false}, Case{1, 1, true}}) {
        editor->setSelection(notes({c.selected}));
        const auto order = editor->score().notes;
        editor->nudgeSelection(c.places);
        EXPECT_EQ(editor->score().notes[static_cast<std::size_t>(c.selected)].id()
                      != order[static_cast<std::size_t>(c.selected)].id(),
                  c.moves)
            << c.selected << " by " << c.places;
        EXPECT_EQ(editor->selection(), notes({c.selected})) << "the moved note stays selected";
    }
    auto blank = openNew();
    blank->selectAll();
    EXPECT_TRUE(blank->selection().empty());
}

TEST_F(ScoreEditorSelectionTest, MeasurePicksSelectTheirNotes)
{
    // Two notes per 2-second measure: measure 1 holds notes 0 and 1… with 120 bpm 4/4 a
    // measure is 2 s, so all four notes lie in measure 1.
    editor->pickMeasure(1, false);
    EXPECT_EQ(editor->measureSelection(), (MeasureRange{1, 1}));
    EXPECT_EQ(editor->selection(), notes({0, 1, 2, 3}));
    // Extending runs from the measure already picked and may go past the last note.
    editor->pickMeasure(3, true);
    EXPECT_EQ(editor->measureSelection(), (MeasureRange{1, 3}));
    editor->pickMeasure(2, false);
    EXPECT_TRUE(editor->selection().empty()) << "a measure without notes selects none";
    EXPECT_EQ(editor->targetMeasures(), (MeasureRange{2, 2}));
    // Picking the sole picked measure again lets it go.
    editor->pickMeasure(2, false);
    EXPECT_FALSE(editor->measureSelection().has_value());

    editor->pickMeasure(1, false);
    editor->setSelection(notes({1}));
    EXPECT_FALSE(editor->measureSelection().has_value()) << "a different selection drops the measures";
    EXPECT_EQ(editor->targetMeasures(), (MeasureRange{1, 1}));
}

// A click into the notation moves the shown cursor, not yet the draft's: the measure the marks
// go to and the chord the neck shows are those of the shown cursor.
TEST_F(ScoreEditorSelectionTest, TheMeasureAndChordAtTheCursorFollowAClick)
{
    Score score = makeScore("Lookups", 16); // four measures of 2 s, the cursor at the end
    score.grid = HarmonicGrid({ChordEntry(Uuid::random(), 1, 1, "C"), ChordEntry(Uuid::random(), 3, 1, "G7"),
                               ChordEntry(Uuid::random(), 4, 1, "F")});
    const auto lookups = openStored(score);
    // Measure 3 runs from 4 to 6 s and G7 starts with it. The draft's cursor, still at the end,
    // would not lead to measure 3.
    lookups->placeCursor(4.2); // a note of measure 3
    ASSERT_TRUE(lookups->transport().showsPlayhead);
    EXPECT_EQ(lookups->targetMeasures(), (MeasureRange{3, 3}));
    // A missing chord becomes an empty optional, so the check fails instead of reading through
    // nothing.
    const std::optional<ChordEntry> chord = lookups->chordAtCursor();
    EXPECT_EQ(chord ? std::optional(chord->symbol()) : std::nullopt, "G7");
}

TEST_F(ScoreEditorSelectionTest, MeasureNumbersOfTimes)
{
    EXPECT_EQ(editor->measureAt(0), 1);
    // Without a tolerance this time would round down to measure 1. The answer may lie past the
    // score's end: it is 2 here, although the score has one measure.
    EXPECT_EQ(editor->measureAt(2.0 - 1e-10), 2) << "just below a bar line counts as the next";
    EXPECT_EQ(editor->measureAt(3.9), 2);
    EXPECT_EQ(editor->measureCount(), 1);
    EXPECT_EQ(openNew()->measureCount(), 1);
}

TEST_F(ScoreEditorSelectionTest, StepSelectionWalksTheNotes)
{
    editor->placeCursor(1.2);
    editor->stepSelection(+1);
    EXPECT_EQ(editor->selection(), notes({2})) << "first note at or after the cursor";
    editor->stepSelection(+1);
    editor->stepSelection(+1);
    EXPECT_EQ(editor->selection(), notes({3})) << "clamped at the last note";
    // With a note selected, a step goes on from that note; the selection is cleared so that the
    // cursor counts again.
    editor->deselectAll();
    editor->placeCursor(1.2);
    editor->stepSelection(-1);
    EXPECT_EQ(editor->selection(), notes({1})) << "last note before the cursor";
}

TEST_F(ScoreEditorSelectionTest, TheClipboardIsSharedByTwoEditors)
{
    auto other = openStored(makeScore("Other", 1));
    // The set does not keep the order 2, 1, so the clipboard has to order the notes itself.
    editor->setSelection(notes({2, 1}));
    editor->copySelection();
    ASSERT_EQ(clipboard.notes().size(), 2u);
    EXPECT_EQ(clipboard.notes()[0].id(), ids[1]) << "sorted by onset";
    EXPECT_TRUE(other->editingActions().canPaste);

    other->pasteClipboard();
    EXPECT_EQ(other->selection().size(), 2u);
    for (const Uuid& id : other->selection())
        EXPECT_FALSE(notes({1, 2}).contains(id)) << "pasted notes are copies";
    EXPECT_TRUE(other->hasUnsavedChanges());

    editor->deselectAll();
    editor->copySelection();
    EXPECT_EQ(clipboard.notes().size(), 2u) << "an empty copy keeps the clipboard";
    editor->cutSelection();
    EXPECT_EQ(editor->score().notes.size(), 4u) << "an empty cut deletes nothing";
}

TEST_F(ScoreEditorSelectionTest, APasteLandsAtTheShownPlayheadNotTheInputCursor)
{
    editor->setSelection(notes({0}));
    editor->copySelection();
    editor->placeCursor(2.0);
    editor->movePlayhead(1.0); // the timeline moved the playhead; the input cursor stayed
    editor->pasteClipboard();
    ASSERT_EQ(editor->selection().size(), 1u);
    const Uuid pasted = *editor->selection().begin();
    // Looked up by id, because the score already has a note at 1.0 s and an onset would not tell
    // the two apart.
    const auto found = std::find_if(editor->score().notes.begin(), editor->score().notes.end(),
                                    [&](const TranscribedNote& note) { return note.id() == pasted; });
    ASSERT_NE(found, editor->score().notes.end());
    EXPECT_DOUBLE_EQ(found->onset(), 1.0);
}

TEST_F(ScoreEditorSelectionTest, DeleteWithoutSelectionDeletesBackward)
{
    auto blank = openNew();
    // At the start of an empty score the cursor stays at 0 instead of going below it, and the
    // history holds one step afterwards.
    blank->deleteSelection();
    EXPECT_TRUE(blank->score().isEmpty());
    EXPECT_DOUBLE_EQ(blank->draft().cursor, 0);
    EXPECT_EQ(blank->draft().history.size(), 1u);
}

} // namespace
} // namespace qv
