#include "ScoreEditorFixtures.h"

#include "ScoreEditor/FretboardEntry.h"

#include <QTest>

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::makeScore;

class FretboardEntryTest : public test::ScoreEditorTest {
protected:
    void open(bool toolWindows)
    {
        editor = std::make_unique<ScoreEditorView>(ScoreEditorView::Services{library(), clipboard, &player},
                                                   makeScore("Neck", 4), std::nullopt, std::set<Uuid>{}, false,
                                                   toolWindows);
        ids = noteIDs(*editor);
        entry = std::make_unique<FretboardEntry>(*editor);
        entry->resize(entry->sizeHint());
    }
    void tap(std::int64_t string, std::int64_t fret)
    {
        QTest::mouseClick(entry.get(), Qt::LeftButton, Qt::NoModifier, entry->centreOf(string, fret).toPoint());
    }
    const TranscribedNote* noteAt(double onset) const
    {
        for (const TranscribedNote& note : editor->score().notes)
            if (std::abs(note.onset() - onset) < 1e-9)
                return &note;
        return nullptr;
    }

    std::unique_ptr<ScoreEditorView> editor;
    std::unique_ptr<FretboardEntry> entry;
    std::vector<Uuid> ids;
};

TEST_F(FretboardEntryTest, ClickedPositionsMapToStringsAndFrets)
{
    open(true);
    struct Case {
        std::int64_t string;
        std::int64_t fret;
    };
    for (const Case& c : std::vector<Case>{{0, 0}, {3, 0}, {1, 5}, {2, 12}, {3, 24}})
        EXPECT_EQ(entry->positionAt(entry->centreOf(c.string, c.fret)), (std::pair{c.string, c.fret}));
    EXPECT_EQ(entry->positionAt({100, 2}), std::nullopt) << "the caption is not the neck";
    EXPECT_EQ(entry->positionAt({100, FretboardEntry::captionHeight + 4 * 34 + 1}), std::nullopt);
}

TEST_F(FretboardEntryTest, FretWidthFitsTheAvailableWidth)
{
    EXPECT_EQ(FretboardEntry::fretWidthFor(0), 44);
    EXPECT_EQ(FretboardEntry::fretWidthFor(46 + 24 * 30), 30);
    EXPECT_EQ(FretboardEntry::fretWidthFor(200), 26);
    EXPECT_EQ(FretboardEntry::fretWidthFor(5000), 44);
}

TEST_F(FretboardEntryTest, TapEntersAtTheCursorInsertingOrOverwriting)
{
    struct Case {
        const char* name;
        bool toolWindows;
        double endAfter;
    };
    for (const Case& c : {Case{"editor window inserts", true, 2.5}, Case{"embedded editor overwrites", false, 2.0}}) {
        open(c.toolWindows);
        editor->placeCursor(0.5);
        player.previews.clear();
        tap(2, 3); // A string, third fret: C2
        const TranscribedNote* entered = noteAt(0.5);
        ASSERT_NE(entered, nullptr) << c.name;
        EXPECT_EQ(entered->midiNote(), 36) << c.name;
        EXPECT_EQ(entered->position()->string, 2) << c.name;
        EXPECT_EQ(editor->entryString(), 2) << c.name;
        EXPECT_DOUBLE_EQ(editor->draft().endOfScore(), c.endAfter) << c.name;
        EXPECT_EQ(player.previews, std::vector<Uuid>{entered->id()}) << c.name << ": the note sounds";
    }
}

TEST_F(FretboardEntryTest, TapRetunesTheSelectedNoteOrFillsTheSelectedRest)
{
    open(true);
    EXPECT_EQ(editor->fretboardLabelKey(), "scores.place");
    editor->setSelection({ids[1]});
    EXPECT_EQ(editor->fretboardLabelKey(), "scores.retune");
    const std::size_t count = editor->score().notes.size();
    tap(0, 2); // G string, second fret
    EXPECT_EQ(editor->score().notes.size(), count);
    EXPECT_EQ(editor->singleSelectedNote()->midiNote(), 45);

    editor->deleteSelectedNote(ids[1], false);
    const Uuid rest = noteAt(0.5)->id();
    editor->setSelection({rest});
    EXPECT_EQ(editor->fretboardLabelKey(), "scores.replace");
    tap(3, 0);
    EXPECT_FALSE(noteAt(0.5)->isRest());
    EXPECT_EQ(noteAt(0.5)->midiNote(), 28);
}

} // namespace
} // namespace qv
