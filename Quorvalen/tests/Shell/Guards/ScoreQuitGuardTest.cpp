/*
 * Checks the question asked before quitting while scores have unsaved changes. Fake editors are
 * registered with the guard, reply() answers the alert with a fixed choice and records it, and the
 * cases compare the guard's decision with the saves that were made. One case shows the real
 * message box instead.
 */
#include "Shell/Guards/ScoreQuitGuard.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Windows/NextAlertReading.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

struct FakeEditor {
    QString title;
    bool changed = false;
    bool saveSucceeds = true;
    int saves = 0;

    // The three callbacks hold a pointer to this object, so a fake must stay in place for as long
    // as the guard may call it. They read the fields at the time of the call, not at registration.
    ScoreQuitGuard::Editor editor()
    {
        return {[this] { return title; }, [this] { return changed; },
                [this] {
                    ++saves;
                    return saveSucceeds;
                }};
    }
};

class ScoreQuitGuardTest : public ::testing::Test {
protected:
    // Plays the user: the guard calls the lambda only if it has something to ask, so alerts stays
    // 0 when no question was put.
    ScoreQuitGuard::Reply reply(QuitAlertAnswer answer)
    {
        return guard.reply([&](const QuitAlert& alert) {
            ++alerts;
            shown = alert;
            return answer;
        });
    }
    // Each editor gets a key of its own, because a second registration under the same key replaces
    // the first.
    void add(FakeEditor& editor) { guard.registerEditor(QUuid::createUuid(), editor.editor()); }

    ScoreQuitGuard guard;
    int alerts = 0;
    QuitAlert shown;
};

TEST_F(ScoreQuitGuardTest, QuitsAtOnceWithoutChanges)
{
    FakeEditor clean{QStringLiteral("Clean")};
    add(clean);
    // The answer prepared is cancel, so terminateNow can come only from not asking at all.
    EXPECT_EQ(reply(QuitAlertAnswer::cancel), ScoreQuitGuard::Reply::terminateNow);
    EXPECT_EQ(alerts, 0);
}

TEST_F(ScoreQuitGuardTest, SaveAllSavesExactlyTheChangedEditors)
{
    if (Localizer::shared().languageCode() != "en")
        GTEST_SKIP() << "the expected texts are the English ones";
    // The second value marks the score as changed; C keeps the default and must be neither counted
    // nor saved.
    FakeEditor first{QStringLiteral("A"), true}, second{QStringLiteral("B"), true},
        clean{QStringLiteral("C")};
    add(first);
    add(second);
    add(clean);
    EXPECT_EQ(reply(QuitAlertAnswer::save), ScoreQuitGuard::Reply::terminateNow);
    EXPECT_EQ(shown.message.toStdString(), "2 scores have unsaved changes. Save them before quitting?");
    EXPECT_EQ(shown.saveButton.toStdString(), "Save All");
    EXPECT_EQ(first.saves + second.saves, 2);
    EXPECT_EQ(clean.saves, 0);
}

TEST_F(ScoreQuitGuardTest, OneEditorIsNamedInTheQuestion)
{
    if (Localizer::shared().languageCode() != "en")
        GTEST_SKIP() << "the expected texts are the English ones";
    // With a single changed score the alert names its title, and the button says "Save" instead of
    // "Save All".
    FakeEditor only{QStringLiteral("Blues in F"), true};
    add(only);
    reply(QuitAlertAnswer::cancel);
    EXPECT_EQ(shown.message.toStdString(), "Save the changes to “Blues in F” before quitting?");
    EXPECT_EQ(shown.saveButton.toStdString(), "Save");
    EXPECT_EQ(shown.cancelButton.toStdString(), "Cancel");
}

// The question shows and reads a title as written, also when it looks like markup.
TEST(QuitAlertBoxTest, TheQuestionNamesTheTitleAsWritten)
{
    QuitAlert alert;
    alert.message = localizedFormat("scores.quit.title.one", {std::string("<b>Blues</b>")});
    alert.saveButton = localized("scores.save");
    alert.discardButton = localized("scores.close.discard");
    alert.cancelButton = localized("scores.cancel");
    // Set up before the box is shown, because presentMessageBox returns only when the box has been
    // answered.
    const auto spoken = test::readNextAlertFor(alert.message);
    EXPECT_EQ(ScoreQuitGuard::presentMessageBox(alert), QuitAlertAnswer::cancel);
    EXPECT_TRUE(*spoken) << "read and shown with its tags";
}

TEST_F(ScoreQuitGuardTest, FailedSaveCancelsAfterTryingEveryEditor)
{
    // The failing editor is registered first and the second is still saved: one failure cancels
    // the quit but does not stop the remaining saves.
    FakeEditor failing{QStringLiteral("A"), true, false}, second{QStringLiteral("B"), true};
    add(failing);
    add(second);
    EXPECT_EQ(reply(QuitAlertAnswer::save), ScoreQuitGuard::Reply::cancel);
    EXPECT_EQ(failing.saves, 1);
    EXPECT_EQ(second.saves, 1);
}

TEST_F(ScoreQuitGuardTest, DiscardQuitsWithoutSavingAndCancelStays)
{
    FakeEditor changed{QStringLiteral("A"), true};
    add(changed);
    EXPECT_EQ(reply(QuitAlertAnswer::discard), ScoreQuitGuard::Reply::terminateNow);
    // The same score is asked about again: discarding neither saves it nor clears its changed
    // state.
    EXPECT_EQ(reply(QuitAlertAnswer::cancel), ScoreQuitGuard::Reply::cancel);
    EXPECT_EQ(changed.saves, 0);
}

TEST_F(ScoreQuitGuardTest, UnregisteredAndReplacedEditorsAreNotAsked)
{
    FakeEditor closed{QStringLiteral("A"), true}, replacement{QStringLiteral("B")};
    const QUuid key = QUuid::createUuid();
    guard.registerEditor(key, closed.editor());
    // The replacement has no changes, so any question now would have to come from the editor it
    // replaced.
    guard.registerEditor(key, replacement.editor());
    EXPECT_EQ(guard.editorCount(), 1u);
    EXPECT_EQ(reply(QuitAlertAnswer::cancel), ScoreQuitGuard::Reply::terminateNow);
    guard.unregisterEditor(key);
    EXPECT_EQ(guard.editorCount(), 0u);
}

} // namespace
} // namespace qv
