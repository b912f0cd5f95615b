/*
 * Checks the row that accompanies the fretboard: a scale picker, joined by a chord-grid button
 * when the editor is embedded. Both read the controller, so the tests change the score through it
 * and look at what the row then shows; the picker's title is followed through adding, undoing and
 * activating scales.
 */
#include "ScoreEditorFixtures.h"

#include "ScoreEditor/FretboardAccessory.h"
#include "ScoreEditor/GridCountButton.h"
#include "ScorePanels/ScalePalettePicker.h"
#include "Shell/Localization/Localizer.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::makeScore;

class FretboardAccessoryTest : public test::ScoreEditorTest {
protected:
    // Builds the controller directly in order to choose toolWindows, which decides whether the
    // grid button exists. The chords, one per measure from measure 1, differ only in place, since
    // the button merely counts them.
    void open(bool toolWindows, std::size_t chords)
    {
        Score score = makeScore("Accessory", 4);
        std::vector<ChordEntry> entries;
        for (std::size_t i = 0; i < chords; ++i)
            entries.emplace_back(Uuid::random(), static_cast<std::int64_t>(i + 1), 1, "C7");
        score.grid = HarmonicGrid(entries);
        editor = std::make_unique<ScoreEditorController>(
            ScoreEditorController::Services{library(), clipboard, &player}, score, std::nullopt,
            std::set<Uuid>{}, false, toolWindows);
        row = std::make_unique<FretboardAccessory>(*editor);
    }

    std::unique_ptr<ScoreEditorController> editor;
    std::unique_ptr<FretboardAccessory> row;
};

TEST_F(FretboardAccessoryTest, GridButtonOnlyWhenEmbeddedCountingTheChords)
{
    struct Case {
        const char* name;
        bool toolWindows;
        std::size_t chords;
        bool button;
        QString text;
        bool chosen;
    };
    const std::vector<Case> cases = {
        {"editor window: the picker alone", true, 3, false, {}, false},
        {"embedded, empty grid", false, 0, true, localized("scores.grid"), false},
        {"embedded, three chords", false, 3, true, QStringLiteral("3"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.toolWindows, c.chords);
        ASSERT_NE(row->scalePicker(), nullptr);
        ASSERT_EQ(row->gridButton() != nullptr, c.button);
        // In an editor window the button is null, as just asserted, and has nothing further to
        // check.
        if (!c.button)
            continue;
        EXPECT_EQ(row->gridButton()->text(), c.text);
        EXPECT_EQ(row->gridButton()->isChosen(), c.chosen);
        EXPECT_EQ(row->gridButton()->toolTip(), localized("scores.grid.title"));
        EXPECT_EQ(row->gridButton()->accessibleName(), localized("scores.grid.title"));
        // The name is the fixed title, so the count, or the plain word for an empty grid, is
        // spoken as the description.
        EXPECT_EQ(row->gridButton()->accessibleDescription(), c.text);
    }
}

// The picker's choices edit the score's palette, each one undo step; one that changes
// nothing records none.
TEST_F(FretboardAccessoryTest, PaletteChoicesAreUndoableEdits)
{
    open(true, 0);
    const ScaleChoice dorian{"dorian", 2};
    const ScaleChoice major{"major", 0};
    ScalePalettePicker* picker = row->scalePicker();
    editor->addScale(dorian);
    editor->addScale(major);
    EXPECT_EQ(editor->score().scales.choiceWithID(), major);
    const QString majorTitle = picker->title();
    // Baseline after both additions. Activating dorian again adds a step and the undo takes it
    // back, so the final count equals this one only if activating the already active major
    // recorded nothing.
    const std::size_t steps = editor->draft().history.size();
    editor->addScale(dorian);
    EXPECT_EQ(editor->score().scales.choices().size(), 2U) << "held already: made active only";
    EXPECT_EQ(editor->score().scales.choiceWithID(), dorian);
    EXPECT_NE(picker->title(), majorTitle) << "the picker shows the active scale";
    editor->undo();
    EXPECT_EQ(editor->score().scales.choiceWithID(), major);
    editor->activateScale(major);
    EXPECT_EQ(editor->draft().history.size(), steps) << "activating the active choice records nothing";
}

} // namespace
} // namespace qv
