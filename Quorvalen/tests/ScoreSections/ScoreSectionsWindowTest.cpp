#include "../Scores/ScoreFixtures.h"

#include "ScoreSections/ScoreSectionsChannel.h"
#include "ScoreSections/ScoreSectionsEditor.h"
#include "ScoreSections/ScoreSectionsWindow.h"
#include "Scores/ScoreLibrary.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/BrandChoice.h"

#include <QLabel>
#include <QStackedLayout>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qv {
namespace {

class ScoreSectionsWindowTest : public ::testing::Test {
protected:
    ScoreSectionsWindowTest()
    {
        std::vector<ScoreSections::Section> sections(2);
        sections[0].label = "Verse";
        sections[1].label = "Chorus";
        sections[1].measure = 5;
        // With a song order: the library keeps such sections as they are.
        score.sections = ScoreSections(std::move(sections), std::vector<std::string>{"Verse", "Chorus"});
        EXPECT_TRUE(library.save(score));
        score = *library.score(score.id());
        EXPECT_EQ(score.sections.sections().size(), 2u);
        EXPECT_EQ(score.measureCount(), 12);
    }

    // An editor on the score: every apply becomes its score (as an undoable edit would)
    // and is published again, as the score editor does after each change.
    void openEditor()
    {
        channel.publish(score.id(), {score, 5, [this](const ScoreSections& sections) {
                                         ++editorApplies;
                                         score.sections = sections;
                                         openEditor();
                                     }});
    }

    std::unique_ptr<ScoreSectionsWindow> window(const Uuid& id)
    {
        auto made = std::make_unique<ScoreSectionsWindow>(id, channel, library);
        made->setAttribute(Qt::WA_DeleteOnClose, false);
        return made;
    }

    QTemporaryDir folder;
    test::SteppingClock steps;
    ScoreLibrary library{std::filesystem::path(folder.path().toStdString()) / "Partitions", std::nullopt,
                         steps.clock()};
    ScoreSectionsChannel channel;
    Score score = test::makeScore("Form", 48);
    int editorApplies = 0;
};

TEST_F(ScoreSectionsWindowTest, WithoutAnEditorChangesAreSavedAndUndoneHere)
{
    const auto shown = window(score.id());
    EXPECT_FALSE(shown->editsThroughEditor());
    EXPECT_FALSE(shown->undoButton()->isEnabled());
    EXPECT_EQ(shown->windowTitle(), localizedFormat("scores.sections.window", {std::string("Form")}));
    EXPECT_EQ(shown->editor()->state().focusedBlock()->label, "Verse") << "cursor measure 1";
    ASSERT_TRUE(shown->editor()->state().setPasses(2));
    EXPECT_EQ(library.score(score.id())->sections.section("Verse")->passes, 2);
    EXPECT_TRUE(shown->undoButton()->isEnabled());
    shown->undo();
    EXPECT_EQ(library.score(score.id())->sections.section("Verse")->passes, 1);
    EXPECT_FALSE(shown->undoButton()->isEnabled());
}

TEST_F(ScoreSectionsWindowTest, UndoTakesBackOnlyThisWindowsChangesAndNeverAnEditorsEdit)
{
    openEditor();
    const auto shown = window(score.id());
    ASSERT_TRUE(shown->editsThroughEditor());
    EXPECT_EQ(shown->editor()->state().focusedBlock()->label, "Chorus") << "the editor's cursor measure";
    ASSERT_TRUE(shown->editor()->state().setPasses(3));
    ASSERT_TRUE(shown->editor()->state().addToSong("Verse"));
    EXPECT_EQ(editorApplies, 2);
    shown->undo();
    EXPECT_EQ(editorApplies, 3) << "the undo goes through the editor, as an edit of its own";
    EXPECT_EQ(score.sections.form(), (std::vector<std::string>{"Verse", "Chorus"}));
    EXPECT_EQ(score.sections.section("Chorus")->passes, 3);
    EXPECT_TRUE(shown->canUndo());

    // The editor changes the sections itself (its own undo, say): this window's history no
    // longer describes the score and is dropped rather than overwrite that edit.
    score.sections.renameSection("Chorus", "Bridge");
    openEditor();
    EXPECT_FALSE(shown->canUndo());
    EXPECT_FALSE(shown->undoButton()->isEnabled());
    shown->undo();
    EXPECT_EQ(editorApplies, 3);
    EXPECT_NE(score.sections.section("Bridge"), nullptr);
}

TEST_F(ScoreSectionsWindowTest, TheWindowFollowsEditorsAndTheLibrary)
{
    openEditor();
    const auto shown = window(score.id());
    EXPECT_TRUE(shown->editsThroughEditor());
    channel.withdraw(score.id());
    EXPECT_FALSE(shown->editsThroughEditor());
    ASSERT_TRUE(shown->editor()->state().setPasses(2));
    EXPECT_EQ(library.score(score.id())->sections.section("Chorus")->passes, 1);
    EXPECT_EQ(library.score(score.id())->sections.section("Verse")->passes, 2) << "saved, cursor measure 1";

    const auto missing = window(Uuid::random());
    EXPECT_TRUE(missing->windowTitle().isEmpty());
    EXPECT_EQ(missing->missingText()->text(), localized("scores.sections.missing"));
    EXPECT_EQ(static_cast<QStackedLayout*>(missing->layout())->currentWidget(), missing->missingText());
}

} // namespace
} // namespace qv
