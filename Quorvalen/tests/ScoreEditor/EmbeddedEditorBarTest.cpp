/*
 * Puts the embedded editor's control row over a controller and checks that its labels, visibility
 * and enabled states follow the score, selection, region and unsaved changes, and that its buttons
 * act on the controller. Requests that leave the editor go two ways: a callback handed over at
 * construction, which the fixture records, and a signal for the lyrics. The last test is about
 * layout alone: which controls move to a second line when the width runs out.
 */
#include "ScoreEditorFixtures.h"

#include "ScoreEditor/EmbeddedEditorBar.h"
#include "ScoreEditor/ToolbarIconButton.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/BrandButton.h"
#include "QuorvalenDesign/BrandChoice.h"

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::makeScore;

// Builds a score with the given numbers of notes, sections and lyric lines; a zero leaves that
// part empty. Sections are named by letter and spaced four apart: three of them give A at 1, B at
// 5 and C at 9.
Score embeddedBarScore(int notes, std::size_t sections, std::size_t lyricLines)
{
    Score score = makeScore("Embedded", notes);
    std::vector<ScoreSections::Section> parts;
    for (std::size_t i = 0; i < sections; ++i)
        parts.push_back({std::string(1, static_cast<char>('A' + i)), static_cast<std::int64_t>(1 + 4 * i)});
    score.sections = ScoreSections(parts);
    std::vector<LyricLine> lines;
    for (std::size_t i = 0; i < lyricLines; ++i)
        lines.emplace_back(Uuid::random(), "la la");
    score.lyrics = Lyrics(lines);
    return score;
}

class EmbeddedEditorBarTest : public test::ScoreEditorTest {
protected:
    // Opened as given: the library moves song-form sections over to marks when it reads
    // a document, so a score still holding sections comes straight to the editor.
    void open(const Score& score)
    {
        // The base class's open is named in full because this one hides it; without the qualifier
        // the method would call itself.
        editor = test::ScoreEditorTest::open(score);
        makeBar();
    }

    void makeBar()
    {
        // The callback appends to the fixture's list instead of opening a window, so a test can
        // read which group and value were asked for.
        bar = std::make_unique<EmbeddedEditorBar>(
            *editor, nullptr,
            [this](const QString& group, const QUuid& value) { opened.emplace_back(group, value); });
    }

    std::unique_ptr<ScoreEditorController> editor;
    std::unique_ptr<EmbeddedEditorBar> bar;
    std::vector<std::pair<QString, QUuid>> opened;
};

TEST_F(EmbeddedEditorBarTest, ControlsFollowTheEditorState)
{
    struct Case {
        const char* name;
        int notes;
        std::size_t sections;
        std::size_t lyrics;
        int selected; // how many of the first notes are selected
        bool region;
        bool pair;    // delete pair shown in place of backspace
        bool canPlay; // play and save enabled
        QString sectionsText;
        QString lyricsText;
    };
    // Looked up once and extended by hand below, so the expected labels hold in whatever language
    // the tests run: the plain word for no lines, the word and " (2)" for two.
    const QString sections = localized("scores.sections");
    const QString lyrics = localized("scores.lyrics");
    const std::vector<Case> cases = {
        {"empty score", 0, 0, 0, 0, false, false, false, {}, lyrics},
        {"notes, nothing selected", 4, 0, 0, 0, false, false, true, {}, lyrics},
        {"one note selected", 4, 0, 0, 1, false, true, true, {}, lyrics},
        {"two notes selected", 4, 0, 0, 2, false, false, true, {}, lyrics},
        {"a region for the loop", 4, 0, 0, 0, true, false, true, {}, lyrics},
        {"three sections, two lyric lines", 4, 3, 2, 0, false, false, true, sections + " (3)",
         lyrics + " (2)"},
        {"one section, no notes", 0, 1, 0, 0, false, false, false, sections + " (1)", lyrics},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(embeddedBarScore(c.notes, c.sections, c.lyrics));
        const std::vector<Uuid> ids = noteIDs(*editor);
        // Takes the first c.selected identifiers, which must not exceed the number of notes; 0
        // gives an empty range and so an empty selection.
        editor->setSelection(std::set<Uuid>(ids.begin(), ids.begin() + c.selected));
        if (c.region)
            editor->setRegion(PlaybackRegion{0.5, 1.5});
        // The two delete buttons and backspace exclude one another: the pair stands for exactly
        // one selected note, backspace for none and for two.
        EXPECT_EQ(bar->deleteRestButton()->isVisibleTo(bar.get()), c.pair);
        EXPECT_EQ(bar->deleteCloseButton()->isVisibleTo(bar.get()), c.pair);
        EXPECT_EQ(bar->backspaceButton()->isVisibleTo(bar.get()), !c.pair);
        // Selecting notes and setting a region are not edits, so there is nothing to undo in any
        // of the cases.
        EXPECT_FALSE(bar->undoButton()->isEnabled());
        // Looping needs a region; having notes to play is not enough.
        EXPECT_EQ(bar->loopToggle()->isEnabled(), c.region);
        EXPECT_EQ(bar->playButton()->isEnabled(), c.canPlay);
        EXPECT_EQ(bar->saveButton()->isEnabled(), c.canPlay);
        EXPECT_EQ(bar->saveButton()->text(), localized("scores.save"));
        EXPECT_EQ(bar->sectionsButton()->isVisibleTo(bar.get()), c.sections > 0);
        // Without sections the button is hidden, and its text is then left unchecked.
        if (c.sections > 0) {
            EXPECT_EQ(bar->sectionsButton()->text(), c.sectionsText);
        }
        EXPECT_EQ(bar->lyricsButton()->text(), c.lyricsText);
        EXPECT_FALSE(bar->errorLine()->isVisibleTo(bar.get()));
        EXPECT_EQ(bar->exportButton(), nullptr);
    }
}

TEST_F(EmbeddedEditorBarTest, IconButtonsSpeakTheirKeysAndFillTheirFrame)
{
    open(embeddedBarScore(2, 0, 0));
    struct Case {
        ToolbarIconButton* button;
        const char* symbol;
        const char* key;
    };
    // A single selected note brings the delete pair into the row; backspace is examined here while
    // hidden, which its symbol, texts and size do not depend on.
    editor->setSelection({noteIDs(*editor)[0]});
    for (const Case& c :
         std::vector<Case>{{bar->deleteRestButton(), "trash", "scores.delete.rest"},
                           {bar->deleteCloseButton(), "arrow.left.to.line", "scores.delete.close"},
                           {bar->backspaceButton(), "delete.left", "scores.backspace"},
                           {bar->undoButton(), "arrow.uturn.backward", "scores.undo"},
                           {bar->cursorBackButton(), "chevron.left", "scores.cursor.back"},
                           {bar->cursorForwardButton(), "chevron.right", "scores.cursor.forward"},
                           {bar->cursorEndButton(), "chevron.right.to.line", "scores.cursor.end"},
                           {bar->rewindButton(), "backward.end.fill", "scores.rewind"}}) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(c.button->symbol(), c.symbol);
        // Tooltip and accessible name come from the same key, as a button showing a symbol has no
        // text to be read out.
        EXPECT_EQ(c.button->toolTip(), localized(c.key));
        EXPECT_EQ(c.button->accessibleName(), localized(c.key));
        EXPECT_EQ(c.button->size(), QSize(30, 24));
        // A thin rim round the symbol: its top and bottom edges are not the room inside.
        const QImage face = c.button->grab().toImage();
        // The samples are the middle of the top row, the middle of the bottom row (23 in a button
        // 24 high) and a point near the left side at half height, clear of the symbol in the
        // centre. They assume one image pixel per point.
        EXPECT_NE(face.pixelColor(15, 0), face.pixelColor(4, 12));
        EXPECT_NE(face.pixelColor(15, 23), face.pixelColor(4, 12));
    }
    // A press in the frame's corner still counts.
    const double before = editor->draft().cursor;
    QTest::mouseClick(bar->cursorForwardButton(), Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_GT(editor->draft().cursor, before);
}

// Walks one score through both ways of deleting, an undo and the cursor buttons. Each step starts
// from the state the one before left, so the order matters.
TEST_F(EmbeddedEditorBarTest, DeletingUndoingAndStepping)
{
    open(embeddedBarScore(3, 0, 0));
    const std::vector<Uuid> ids = noteIDs(*editor);

    editor->setSelection({ids[0]});
    bar->deleteCloseButton()->click();
    EXPECT_TRUE(editor->selection().empty());
    ASSERT_EQ(editor->score().notes.size(), 2U);
    // The gap is closed: the second note, which began at 0.5 s, now opens the score.
    EXPECT_DOUBLE_EQ(editor->score().notes.front().onset(), 0);
    EXPECT_TRUE(bar->undoButton()->isEnabled());
    EXPECT_EQ(bar->saveButton()->text(), localized("scores.save.pending"));

    bar->undoButton()->click();
    EXPECT_EQ(editor->score().notes.size(), 3U);
    // Back at the saved notes, the undo itself is still a change to save.
    EXPECT_EQ(bar->saveButton()->text(), localized("scores.save.pending"));

    // The second note was not the one deleted, so its identifier, read before the deletion and the
    // undo, still serves.
    editor->setSelection({ids[1]});
    bar->deleteRestButton()->click();
    EXPECT_TRUE(editor->score().notes[1].isRest());

    bar->cursorEndButton()->click();
    // Three times 0.5 s: the rest keeps the time of the note it replaced. Had the gap been closed,
    // the end would be at 1 s.
    EXPECT_DOUBLE_EQ(editor->draft().cursor, 1.5);
    bar->cursorBackButton()->click();
    // One step back is the length of the figure chosen for entry, read from the draft so that the
    // test does not depend on the default figure.
    EXPECT_DOUBLE_EQ(editor->draft().cursor, 1.5 - editor->draft().figureDuration());
}

TEST_F(EmbeddedEditorBarTest, TransportRewindsToTheRegionAndPlays)
{
    open(embeddedBarScore(4, 0, 0));
    bar->playButton()->click();
    EXPECT_TRUE(player.playing);
    EXPECT_EQ(bar->playButton()->text(), localized("scores.stop"));
    // Set while playing, and away from 0, so the rewind below has to stop the player and also
    // prefer the region's start to the score's.
    editor->setRegion(PlaybackRegion{1.0, 1.5});
    bar->rewindButton()->click();
    EXPECT_FALSE(player.playing);
    EXPECT_DOUBLE_EQ(editor->transport().playhead, 1.0);
    EXPECT_EQ(bar->loopToggle()->size(), QSize(24, 22));
    EXPECT_EQ(bar->loopToggle()->accessibleName(), localized("scores.loop"));
    // Works because a region is set; without one the toggle is disabled and the click would do
    // nothing.
    bar->loopToggle()->click();
    EXPECT_TRUE(bar->loopToggle()->isChosen());
    EXPECT_TRUE(bar->loopToggle()->accessibleSelected());
}

// Follows the save button from an empty new score to an unsaved note, through a save that fails,
// to one that succeeds.
TEST_F(EmbeddedEditorBarTest, SavingTurnsTheLabelBackAndAFailureShowsItsText)
{
    auto fresh = openNew();
    editor = std::move(fresh);
    makeBar();
    // A new score has no notes, and the row offers no save for an empty one.
    EXPECT_FALSE(bar->saveButton()->isEnabled());
    EXPECT_EQ(bar->saveButton()->text(), localized("scores.save"));
    editor->applyDraftEdit([](ScoreDraft& draft) { draft.enterNote(3, 0, true); });
    EXPECT_EQ(bar->saveButton()->text(), localized("scores.save.pending"));
    EXPECT_EQ(bar->saveButton()->symbol(), "square.and.arrow.down.fill");

    // The row is shown and its events handled before measuring, so that the width taken here
    // belongs to a settled layout without the error line.
    bar->show();
    QCoreApplication::processEvents();
    const int narrowest = bar->minimumSizeHint().width();
    // A file with the score's own name but contents that are no score takes its place in the
    // library folder. The reload lets the library find it, and the next save then fails.
    const auto blocker = folder.write("Partitions/" + editor->score().id().toString() + ".quorvalen", "x");
    library().reload();
    bar->saveButton()->click();
    // A failed save leaves the change pending, so the label must not fall back to its saved form.
    EXPECT_EQ(bar->saveButton()->text(), localized("scores.save.pending"));
    EXPECT_TRUE(bar->errorLine()->isVisibleTo(bar.get()));
    EXPECT_FALSE(bar->errorLine()->text().isEmpty());
    // The message keeps to one line that can shrink to an ellipsis, so the row needs hardly
    // more room with it than without.
    QCoreApplication::processEvents();
    EXPECT_LT(bar->minimumSizeHint().width(), narrowest + 10 + 20) << bar->errorLine()->text().toStdString();

    // With the obstacle gone, a second press saves the same draft: no new edit or reload comes
    // between, so the failure lost nothing.
    std::filesystem::remove(blocker);
    bar->saveButton()->click();
    EXPECT_EQ(bar->saveButton()->text(), localized("scores.save"));
    EXPECT_EQ(bar->saveButton()->symbol(), "square.and.arrow.down");
    EXPECT_FALSE(bar->errorLine()->isVisibleTo(bar.get()));
}

// The two buttons report differently: sections go through the callback given to the constructor,
// lyrics through a signal that the spy must be watching before the click.
TEST_F(EmbeddedEditorBarTest, SectionsOpenTheirWindowAndLyricsAskForTheSheet)
{
    open(embeddedBarScore(2, 2, 0));
    QSignalSpy lyrics(bar.get(), &EmbeddedEditorBar::lyricsRequested);
    bar->sectionsButton()->click();
    ASSERT_EQ(opened.size(), 1U);
    EXPECT_EQ(opened[0].first, QStringLiteral("score-sections"));
    // The score and the callback use different identifier types, so the comparison goes through
    // the text form.
    EXPECT_EQ(opened[0].second, QUuid::fromString(QString::fromStdString(editor->score().id().toString())));
    bar->lyricsButton()->click();
    EXPECT_EQ(lyrics.count(), 1);
}

// A row too narrow for every control puts the file controls on a line of their own rather
// than over the transport; wide again, they go back to its trailing end.
TEST_F(EmbeddedEditorBarTest, FileControlsTakeALineOfTheirOwnWhenTheRowIsTooNarrow)
{
    // Two sections and a lyric line keep the sections button visible, so there are three file
    // controls to place.
    open(embeddedBarScore(2, 2, 1));
    // Inside a screen, as in the app: a window would not let it be narrower than its row.
    QWidget host;
    bar->setParent(&host);
    host.show();
    // Plenty of room first, so that the size hint taken next is that of a single unbroken row.
    bar->resize(2000, 200);
    const int oneRow = bar->sizeHint().width();
    const auto frame = [this](const QWidget* control) {
        // Maps to the bar's coordinates, so that rectangles can be compared whatever container a
        // control lies in.
        return QRect(control->mapTo(bar.get(), QPoint(0, 0)), control->size());
    };
    const std::vector<const QWidget*> files{bar->sectionsButton(), bar->lyricsButton(), bar->saveButton()};
    // Goes from wide to narrow and back, which also tests the return from two lines to one. The
    // last width is the limit itself: exactly enough room must not wrap. The case of 480 exercises
    // wrapping as long as the full row is wider than that.
    for (const int width : {oneRow + 40, 480, oneRow}) {
        SCOPED_TRACE(width);
        bar->resize(width, 200);
        // Applies the new geometry at once instead of waiting for the event loop.
        bar->layout()->activate();
        const QRect play = frame(bar->playButton());
        for (const QWidget* control : files) {
            const QRect shown = frame(control);
            EXPECT_FALSE(shown.intersects(play));
            EXPECT_TRUE(bar->rect().contains(shown));
            if (width < oneRow)
                EXPECT_GT(shown.top(), play.bottom());
            else
                EXPECT_EQ(shown.center().y(), play.center().y());
        }
        EXPECT_EQ(bar->isWrapped(), width < oneRow);
    }
    // QRect::right() is left + width - 1, so a control ending flush with a bar oneRow wide has its
    // right edge at oneRow - 1. The bar still has the loop's last width here.
    EXPECT_EQ(frame(bar->saveButton()).right(), oneRow - 1);
    // Takes the bar back before the host is destroyed. A parent widget deletes its children, and
    // the fixture's unique_ptr would then delete the bar a second time.
    bar->setParent(nullptr);
}

} // namespace
} // namespace qv
