#include "ScoreEditorFixtures.h"

#include "ScoreReader/ReaderSpoken.h"
#include "Shell/Localization/Localizer.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// The app's language is chosen once, when it starts: this suite runs in a process started in
// French (registered on its own beside the app's tests) and steps aside in any other.
class ScoreEditorNamesInFrench : public test::ScoreEditorTest {
protected:
    void SetUp() override
    {
        if (Localizer::shared().languageCode() != "fr")
            GTEST_SKIP() << "runs in a process started in French";
        test::ScoreEditorTest::SetUp();
    }
};

// The selected note and a refused string change name the note and the string in letters as
// every other screen does, "E2", and the spoken note says the language's "mi 2".
TEST_F(ScoreEditorNamesInFrench, NotesAndStringsAreWrittenInLettersAndSpokenInTheLanguage)
{
    const Score score = test::makeScore("Noms", 1);
    auto editor = open(score);
    const Uuid id = editor->score().notes[0].id();
    editor->setSelection({id});
    EXPECT_TRUE(editor->statusLine().text.contains(QStringLiteral("E2")))
        << editor->statusLine().text.toStdString();
    EXPECT_EQ(editor->restringRefusal(id, 0), QStringLiteral("E2 est trop grave pour la corde de G."));
    // The reader speaks the note as the editor's canvas does, in the language's words.
    EXPECT_EQ(ReaderSpoken::value(score, 0), editor->accessibilityValue());
    EXPECT_TRUE(ReaderSpoken::value(score, 0).startsWith(QStringLiteral("mi 2, ")))
        << ReaderSpoken::value(score, 0).toStdString();
}

} // namespace
} // namespace qv
