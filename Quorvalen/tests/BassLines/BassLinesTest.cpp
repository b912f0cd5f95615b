/*
 * Follows a custom bass line from the song to the renderer. The controls give the session a line
 * id and prepare a score in the store, the editor window edits that score and saves it into the
 * store's library, and the session turns the saved score into the notes of its next render
 * request. A recording stub stands in for the renderer, so tests read the line from the request
 * instead of from sound. The fixture's store is installed as the shared one before the session
 * exists and is withdrawn after the session is gone. Renders, close questions and file opening
 * arrive through the event loop, so tests wait for them.
 */
#include "Backing/BackingSession.h"
#include "Backing/BassLineStore.h"
#include "BassLines/BackingActionButton.h"
#include "BassLines/BackingBassLineControls.h"
#include "BassLines/BackingBassLineEditorWindow.h"
#include "ScoreEditor/CompactHeader.h"
#include "ScoreEditor/DisplayPicker.h"
#include "ScoreEditor/EditorMenuActions.h"
#include "ScoreEditor/EditorStatusLine.h"
#include "ScoreEditor/EmbeddedEditorBar.h"
#include "ScoreEditor/FretboardEntry.h"
#include "ScoreEditor/ScoreEditorCanvas.h"
#include "ScoreEditor/ScoreEditorController.h"
#include "ScoreEditor/ScoreTitleButton.h"
#include "ScoreExport/ScoreExportButton.h"
#include "ScoreExport/ScoreExportSheet.h"
#include "ScorePickers/DrumToggle.h"
#include "Scores/DesktopScoreFiles.h"
#include "Scores/ScoreFixtures.h"
#include "Scores/ScoreLibrary.h"
#include "Scores/ScoreWindows.h"
#include "Scores/ScoresServices.h"
#include "Shell/Guards/ScoreQuitGuard.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Menus/FocusedValuesRegistry.h"
#include "Shell/Windows/WindowManager.h"

#include "QuorvalenBacking/Chart/ChartText.h"
#include "QuorvalenBacking/Session/BackingRenderService.h"
#include "QuorvalenDesign/BrandButton.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenModels/Library/ScoreStore.h"
#include "QuorvalenModels/Theory/Tuning.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "TestSupport/QtTestSupport.h"
#include "TestSupport/TemporaryFolder.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

#include <QApplication>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <mutex>

namespace qv {
namespace {

// Keeps the custom line of every request it renders.
class LineRecordingWork : public BackingRenderWork {
public:
    // Held by both the work and the fixture, because the session takes ownership of the work and
    // the test still has to read the results. The counter is atomic since it is polled without the
    // lock; the line is read and written under it.
    struct Shared {
        std::atomic<int> renders = 0;
        std::mutex lock;
        std::optional<CustomBassLine> line;
    };
    explicit LineRecordingWork(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}
    std::variant<BackingRender, RenderError> render(const BackingRequest& request) override
    {
        {
            // The line is stored before the counter rises, so a test that sees the new count finds
            // this request's line or a later one, not the previous one.
            const std::lock_guard guard(shared_->lock);
            shared_->line = request.customBass;
        }
        ++shared_->renders;
        BackingRender render;
        render.request = request;
        render.barStarts = {0, 2};
        return render;
    }
    bool notesUnchanged(const BackingRequest&) override { return false; }

private:
    std::shared_ptr<Shared> shared_;
};

// Onset and duration are in seconds. At the 120 bpm of lineScoreOf, the duration of 0.5 is one
// beat and an onset of 2.0 is four beats in, the start of the second 4/4 bar.
TranscribedNote lineNote(double onset, std::int64_t midi = 40)
{
    TranscribedNote::Fields fields;
    fields.id = Uuid::random();
    fields.midiNote = midi;
    fields.onset = onset;
    fields.duration = 0.5;
    fields.velocity = 1;
    return TranscribedNote(fields);
}

// The signature travels inside the tempo. The title "Line" is also what the header test looks for
// at the start of the title button's text.
Score lineScoreOf(const Uuid& id, std::vector<TranscribedNote> notes, TimeSignature signature = {})
{
    ScoreContent content;
    content.title = "Line";
    content.tempo = Tempo(120, signature);
    content.notes = std::move(notes);
    return Score(id, std::move(content));
}

// Members are built in declaration order: the folder comes first because the defaults and the
// store take their paths from it, and the session is made in the constructor body, once the store
// is shared.
class BassLinesTest : public ::testing::Test {
protected:
    // The session follows the shared store from its start: the test's store is set first.
    BassLinesTest()
    {
        BackingBassLineStore::setShared(&store);
        session = std::make_unique<BackingSession>(defaults, std::make_unique<LineRecordingWork>(rendered),
                                                   nullptr, BackingSession::Role::player);
    }
    ~BassLinesTest() override
    {
        // The reverse of the constructor. The session follows the shared store, so it goes first;
        // the shared pointer is then cleared while the store it points to still exists.
        session.reset();
        BackingBassLineStore::setShared(nullptr);
    }

    // Waits for the next render and answers the line it carried.
    std::optional<CustomBassLine> nextRenderedLine()
    {
        // Counts from the moment of the call, so call it right after the change that should cause
        // a render. It polls up to 300 times 10 ms, about three seconds, and qWait keeps the event
        // loop running meanwhile. On a timeout it records a failure and still returns the last
        // line. An empty answer after a render means the request had no custom line.
        const int before = rendered->renders;
        for (int turn = 0; turn < 300 && rendered->renders == before; ++turn)
            QTest::qWait(10);
        EXPECT_GT(rendered->renders, before) << "no render followed";
        const std::lock_guard guard(rendered->lock);
        return rendered->line;
    }

    // Opening is replaced by noting the id in opened, so no window appears. "fiveB" is the tuning
    // id that a newly written line is expected to carry.
    std::unique_ptr<BackingBassLineControls> makeControls()
    {
        return std::make_unique<BackingBassLineControls>(*session, "fiveB", store,
                                                         [this](const Uuid& id) { opened.push_back(id); });
    }

    test::TemporaryFolder folder;
    DefaultsStore defaults{QString::fromStdString((folder / "defaults.json").string())};
    BackingBassLineStore store{folder / "Lignes"};
    std::shared_ptr<LineRecordingWork::Shared> rendered = std::make_shared<LineRecordingWork::Shared>();
    std::unique_ptr<BackingSession> session;
    std::vector<Uuid> opened;
};

TEST_F(BassLinesTest, SavedLinesComeBeforePreparedOnes)
{
    const Uuid id = Uuid::random();
    EXPECT_EQ(store.score(std::nullopt), nullptr);
    // Preparing keeps the score aside for editing: editableScore finds it, while score answers for
    // saved lines alone.
    store.prepare(lineScoreOf(id, {}));
    EXPECT_EQ(store.score(id), nullptr) << "a prepared line is not a saved one";
    ASSERT_TRUE(store.editableScore(id));
    EXPECT_TRUE(store.editableScore(id)->notes.empty());

    // Saved under the id of the prepared, empty line, so the count of one note below proves that
    // the saved score wins over the prepared one.
    ASSERT_TRUE(store.library().save(lineScoreOf(id, {lineNote(0)})));
    ASSERT_NE(store.score(id), nullptr);
    EXPECT_EQ(store.editableScore(id)->notes.size(), 1U);
    EXPECT_FALSE(store.editableScore(Uuid::random()));
    // Another store on the same folder lists the saved line.
    EXPECT_NE(BackingBassLineStore(folder / "Lignes").score(id), nullptr);
}

TEST_F(BassLinesTest, LineTitlesComeFromTheSongTitle)
{
    // Spaces and line breaks around the song title are trimmed before it goes into the format; a
    // title of blanks counts as untitled.
    EXPECT_EQ(BackingBassLineStore::lineTitle(QStringLiteral("  Blue Walk \n")),
              localizedFormat("backing.bassline.custom.title", {std::string("Blue Walk")}));
    EXPECT_EQ(
        BackingBassLineStore::lineTitle(QStringLiteral("   ")),
        localizedFormat("backing.bassline.custom.title", {localized("backing.untitled").toStdString()}));
}

TEST_F(BassLinesTest, TheSessionPlaysTheSavedLineInCustomModeAndFollowsItsSaves)
{
    const Uuid id = Uuid::random();
    // The id alone is not enough: outside custom mode the request carries no line. Once in custom
    // mode, the missing saved score still leaves it empty.
    session->setBassLineID(id);
    EXPECT_FALSE(session->makeRequest().customBass) << "not in custom mode";
    session->setBassMode(BassMode::custom);
    EXPECT_FALSE(nextRenderedLine()) << "no saved line yet";

    // Saved straight into the library without a word to the session, so the render that follows
    // shows that the session listens to the store.
    ASSERT_TRUE(store.library().save(lineScoreOf(id, {lineNote(2.0, 43)})));
    const auto played = nextRenderedLine();
    ASSERT_TRUE(played);
    // The note starts at 2.0 s, which at 120 bpm is beat 4. That gives bar 1 counting from 0,
    // position 0 in it, and 0.5 s becomes a length of 1 beat.
    EXPECT_EQ(played->notes, (std::vector<CustomBassLine::Note>{{1, 0, 1, 43, 120}}));
    // A transposed song moves its line by the nearer interval.
    for (const auto& [semitones, midi] :
         std::vector<std::pair<int, std::int64_t>>{{7, 38}, {6, 49}, {12, 43}}) {
        // Seven up from 43 would be 50, but five down is nearer, hence 38. Six is equally far both
        // ways and goes up, to 49. Twelve leaves 43 as it is. Each value starts again from the
        // saved note, not from the previous transposition.
        session->setTransposition(semitones);
        EXPECT_EQ(session->makeRequest().customBass->notes.front().midi, midi) << semitones;
    }

    session->setBassLineID(std::nullopt);
    EXPECT_FALSE(session->makeRequest().customBass);
    // An id without a saved score gives the same empty request as no id at all, so a deleted line
    // does not stop the song from rendering.
    session->setBassLineID(Uuid::random());
    EXPECT_FALSE(session->makeRequest().customBass) << "an id whose line is gone";
}

TEST_F(BassLinesTest, ControlsWriteTheLineFirstThenEditIt)
{
    // Blank on purpose: the prepared line's title must then match the one made for an empty song
    // title.
    session->setTitle("  ");
    auto controls = makeControls();
    EXPECT_EQ(controls->button()->text(), localized("backing.bassline.custom.write"));
    EXPECT_EQ(controls->status()->text(), localized("backing.bassline.custom.none"));
    EXPECT_EQ(controls->button()->toolTip(), localized("backing.bassline.custom.write.help"));

    // One click does three things: it gives the session an id, prepares a score under that id and
    // asks for it to be opened.
    QTest::mouseClick(controls->button(), Qt::LeftButton);
    ASSERT_TRUE(session->bassLineID());
    const Uuid id = *session->bassLineID();
    EXPECT_EQ(opened, std::vector<Uuid>{id});
    const auto prepared = store.editableScore(id);
    ASSERT_TRUE(prepared);
    EXPECT_EQ(QString::fromStdString(prepared->title), BackingBassLineStore::lineTitle(QString()));
    EXPECT_EQ(prepared->tuningID, "fiveB");
    EXPECT_EQ(controls->button()->text(), localized("backing.bassline.custom.write")) << "still unsaved";

    // Pressed again before saving: the line is made again from the song as it is now.
    session->setTempo(90);
    // The id is kept because the session already refers to it, but the unsaved score is replaced,
    // so it picks up the tempo of 90.
    controls->createLine();
    EXPECT_EQ(session->bassLineID(), id);
    EXPECT_EQ(opened.size(), 2U);
    EXPECT_DOUBLE_EQ(store.editableScore(id)->tempo.bpm(), 90);

    // A status without a value means that the label is expected to be hidden, not empty.
    struct Case {
        Score saved;
        std::optional<std::string_view> status;
    };
    // Each save replaces the one before under the same id. The 3/4 line has a note, so only its
    // meter is reported; the second has no notes; the third has a note in the default signature
    // and leaves nothing to report.
    const std::vector<Case> cases{
        {lineScoreOf(id, {lineNote(0)}, TimeSignature(3, RhythmicValue::quarter)),
         "backing.bassline.custom.meter"},
        {lineScoreOf(id, {}), "backing.bassline.custom.empty"},
        {lineScoreOf(id, {lineNote(0)}), std::nullopt},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(store.library().save(c.saved));
        EXPECT_EQ(controls->button()->text(), localized("backing.bassline.custom.edit"));
        EXPECT_EQ(controls->status()->isVisibleTo(controls.get()), c.status.has_value());
        if (c.status) {
            EXPECT_EQ(controls->status()->text(), localized(*c.status));
        }
    }
    // A line made from the song starts without notes, so the one note still there shows that the
    // saved score was not replaced.
    controls->createLine();
    EXPECT_TRUE(store.editableScore(id)->notes.size() == 1U) << "a saved line is never made again";
}

TEST_F(BassLinesTest, ANewLineOfATransposedSongIsWrittenInTheSongsOwnKey)
{
    const auto written = std::get<ChordChart>(parseChartText("| C | F |", "Song", Meter::fourFour));
    // Written in C and shown two semitones higher, so the session's chart starts on D while the
    // written chart still starts on C.
    session->setWritten(written, KeySignature(0, false), 2);
    ASSERT_EQ(session->chart().bars.front().chords.front().symbol, "D") << "shown a tone higher";
    auto controls = makeControls();
    controls->createLine();
    // The line has to take the written key and chords. The session transposes a line when it
    // builds the request, so a line already written in D would be moved twice.
    const auto line = store.editableScore(*session->bassLineID());
    ASSERT_TRUE(line);
    EXPECT_EQ(line->keySignature.fifths(), 0);
    std::vector<std::string> chords;
    // Measures of the chord grid count from 1, unlike the bars of a rendered line, which count
    // from 0.
    for (std::int64_t measure = 1; measure <= 2; ++measure)
        for (const ChordEntry& chord : line->grid.chordsInMeasure(measure))
            chords.push_back(chord.symbol());
    EXPECT_EQ(chords, (std::vector<std::string>{"C", "F"}));
}

TEST_F(BassLinesTest, UnreadableLinesAreLeftInPlaceAndTold)
{
    const std::string damaged = "not a score";
    // Written behind the store's back under a valid id and file extension, so the library takes it
    // for a score, and only the reload makes it notice the file.
    const auto path = folder.write("Lignes/" + Uuid::random().toString() + ".quorvalen", damaged);
    store.library().reload();
    EXPECT_EQ(store.library().failures().size(), 1U);
    auto controls = makeControls();
    EXPECT_TRUE(controls->status()->text().contains(localized("backing.bassline.custom.damaged")));
    const Uuid id = Uuid::random();
    // Saving another line writes to the same folder; the damaged file must come through it byte
    // for byte.
    ASSERT_TRUE(store.library().save(lineScoreOf(id, {lineNote(0)})));
    EXPECT_EQ(folder.read(path), damaged);
}

// Adds editor windows on the same store and session, with the question about unsaved changes
// answered by the test instead of by a dialog.
class BassLineEditorWindowTest : public BassLinesTest {
protected:
    std::unique_ptr<BackingBassLineEditorWindow> openWindow(const Uuid& id)
    {
        std::unique_ptr<BackingBassLineEditorWindow> window(
            BackingBassLineEditorWindow::open(store, *session, id, {}));
        // The unique_ptr owns the window. If closing deleted it too, it would be destroyed twice,
        // and tests could not look at it after it closed.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        // The answer is read when the question is asked, so a test can change it between two
        // closes of the same window.
        window->setCloseQuestion([this](QWidget&) {
            ++questions;
            return answer;
        });
        return window;
    }

    int questions = 0;
    // Cancel by default, so a window with unsaved changes stays open until a test chooses
    // otherwise.
    BackingBassLineEditorWindow::CloseAnswer answer = BackingBassLineEditorWindow::CloseAnswer::cancel;
};

TEST_F(BassLineEditorWindowTest, OpensTheSavedThePreparedOrANewLine)
{
    session->setTitle("Blue Walk");
    // Neither saved nor prepared, so the window makes the line from the session under this very
    // id. Its tuning is then "standard", where the controls of this fixture pass "fiveB".
    const Uuid fresh = Uuid::random();
    auto made = openWindow(fresh);
    EXPECT_FALSE(made->editor().toolWindows());
    EXPECT_EQ(made->editor().score().id(), fresh);
    EXPECT_EQ(made->editor().score().tuningID, "standard");
    EXPECT_EQ(QString::fromStdString(made->editor().score().title),
              BackingBassLineStore::lineTitle(QStringLiteral("Blue Walk")));
    EXPECT_FALSE(store.editableScore(fresh)) << "a line made by the window is not kept aside";
    EXPECT_GE(made->minimumWidth(), 720);
    EXPECT_GE(made->minimumHeight(), 720);

    const Uuid prepared = Uuid::random();
    // Two notes tell the prepared score apart from a line that the window would make itself, which
    // starts empty.
    store.prepare(lineScoreOf(prepared, {lineNote(0), lineNote(0.5)}));
    EXPECT_EQ(openWindow(prepared)->editor().score().notes.size(), 2U);
}

TEST_F(BassLineEditorWindowTest, SavingTheEditedLineIsPlayedAtTheNextRender)
{
    const Uuid id = Uuid::random();
    session->setBassLineID(id);
    session->setBassMode(BassMode::custom);
    // Entering custom mode causes a render of its own. It is awaited here so that the later wait
    // does not mistake it for the render caused by the save.
    nextRenderedLine();
    auto controls = makeControls();
    // The session already has an id without a saved line, so the controls prepare the score under
    // that id and the window below opens it.
    controls->createLine();
    auto window = openWindow(id);
    window->editor().applyDraftEdit([](ScoreDraft& draft) { draft.enterNote(3, 5, true); });
    // Saving through the bar's button runs the whole chain: the store's library changes, the
    // controls switch from writing to editing, and the session renders again.
    window->bar()->saveButton()->click();
    EXPECT_FALSE(window->editor().hasUnsavedChanges());
    EXPECT_EQ(controls->button()->text(), localized("backing.bassline.custom.edit"));
    const auto played = nextRenderedLine();
    ASSERT_TRUE(played);
    ASSERT_EQ(played->notes.size(), 1U);
    EXPECT_EQ(played->notes.front().bar, 0);
}

TEST_F(BassLineEditorWindowTest, QuittingAndClosingAskOverUnsavedChanges)
{
    ScoreQuitGuard& guard = ScoreQuitGuard::shared();
    // The guard is shared by the whole process, so the count is compared with what it was before
    // this window, not with zero.
    const std::size_t before = guard.editorCount();
    auto window = openWindow(Uuid::random());
    window->show();
    EXPECT_EQ(guard.editorCount(), before + 1);
    int asked = 0;
    const auto cancel = [&asked](const QuitAlert&) {
        ++asked;
        return QuitAlertAnswer::cancel;
    };
    // The callback is not reached while nothing has changed; the single question counted below,
    // after the edit, confirms it.
    EXPECT_EQ(guard.reply(cancel), ScoreQuitGuard::Reply::terminateNow) << "nothing to save yet";
    window->editor().applyDraftEdit([](ScoreDraft& draft) { draft.enterNote(3, 5, true); });
    EXPECT_EQ(guard.reply(cancel), ScoreQuitGuard::Reply::cancel);
    EXPECT_EQ(asked, 1);

    // Closing asks too; cancelling keeps the window, discarding closes it.
    window->close();
    // The question is not asked inside close itself, so the test lets the event loop run until it
    // has been counted.
    ASSERT_TRUE(QTest::qWaitFor([&] { return questions == 1; }, test::patientMilliseconds));
    EXPECT_TRUE(window->isVisible());
    answer = BackingBassLineEditorWindow::CloseAnswer::discard;
    window->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->isVisible(); }, test::patientMilliseconds));
    // The closed window has left the guard although the object is still alive, so a later quit
    // does not ask about it.
    EXPECT_EQ(guard.editorCount(), before);
}

TEST_F(BassLineEditorWindowTest, TheEmbeddedEditorHasOneHeaderRowAndItsControlsAtTheBottom)
{
    const Uuid id = Uuid::random();
    store.prepare(lineScoreOf(id, {lineNote(0), lineNote(0.5)}));
    // Opened directly instead of through openWindow, so that the window gets the test's defaults
    // and its display choice can be read back from them.
    std::unique_ptr<BackingBassLineEditorWindow> window(
        BackingBassLineEditorWindow::open(store, *session, id, {&defaults}));
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->resize(900, 760);
    window->show();
    CompactHeader& header = *window->header();
    // The widgets sit under different parents, so their tops are mapped to the window before they
    // are compared.
    const auto top = [&](const QWidget* widget) { return widget->mapTo(window.get(), QPoint()).y(); };
    EXPECT_LT(top(&header), top(window->canvas()));
    EXPECT_GT(top(window->bar()), top(window->canvas())) << "the row of controls sits under the canvas";
    EXPECT_TRUE(header.title()->text().startsWith(QStringLiteral("Line")));
    EXPECT_TRUE(test::colorsClose(test::renderWidget(*window).pixel(window->width() / 2, 1),
                                  BrandColor::accent().color(window.get()), 2))
        << "the editor backdrop's accent edge along the top";
    EXPECT_FALSE(header.drumsToggle()->isVisibleTo(&header)) << "a line without drums";
    const auto* palette = window->findChild<QScrollArea*>(QStringLiteral("paletteColumn"));
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(palette->widget()->layout()->contentsMargins(), QMargins()) << "no card around it";
    // The column is wider by the scroll bar's extent, so the palette keeps its full width when the
    // bar takes its place beside it.
    EXPECT_EQ(palette->width(),
              BackingBassLineEditorWindow::paletteWidth
                  + palette->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, palette));

    ScoreEditorController& editor = window->editor();
    // A selection gives the status line something to describe and brings up its clear button,
    // which must then empty the editor's selection, not just the text.
    editor.setSelection({editor.score().notes[0].id(), editor.score().notes[1].id()});
    EXPECT_EQ(header.statusLine()->text()->text(), editor.statusLine().text);
    EXPECT_TRUE(header.statusLine()->clearButton()->isVisibleTo(&header));
    header.statusLine()->clearButton()->click();
    EXPECT_TRUE(editor.selection().empty());

    EXPECT_EQ(header.displayPicker()->width(), 250);
    // Emits the picker's signal instead of clicking a segment, so this checks what the window does
    // with a choice: the canvas changes and the choice is stored.
    emit header.displayPicker()->selected(QStringLiteral("staff"));
    EXPECT_EQ(window->canvas()->display(), TranscriptionDisplay::staff);
    EXPECT_EQ(storedTranscriptionDisplay(&defaults), TranscriptionDisplay::staff)
        << "shared with the editor window";
}

// At the smallest size the header's pickers, tempo and display choices keep their whole width
// inside the window, which grows to hold them rather than cutting a text or a choice off.
TEST_F(BassLineEditorWindowTest, TheHeaderRowIsNeverCutAtTheSmallestWidth)
{
    const Uuid id = Uuid::random();
    store.prepare(lineScoreOf(id, {lineNote(0)}));
    std::unique_ptr<BackingBassLineEditorWindow> window(
        BackingBassLineEditorWindow::open(store, *session, id, {&defaults}));
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->resize(BackingBassLineEditorWindow::smallestSide, 760);
    window->show();
    // Lets the layout settle, as the window may grow past the requested width to hold its header.
    // The height gets no such allowance and is checked for equality below.
    QApplication::processEvents();
    EXPECT_GE(window->minimumWidth(), BackingBassLineEditorWindow::smallestSide);
    EXPECT_EQ(window->minimumHeight(), BackingBassLineEditorWindow::smallestSide);
    // Each part of the row (the title, the status line, the tuning and key pickers, the tempo,
    // the display segment) and each display choice.
    QList<QWidget*> parts = window->header()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QAbstractButton* choice : window->header()->displayPicker()->findChildren<QAbstractButton*>())
        parts.push_back(choice);
    for (QWidget* part : parts) {
        // Hidden parts, such as the drum toggle of a line without drums, get no room from the
        // layout, so their width says nothing.
        if (!part->isVisibleTo(window.get()))
            continue;
        const QString name = QString::fromLatin1(part->metaObject()->className()) + ' ' + part->objectName();
        // Being as wide as its size hint means that no text is cut; the mapped right edge then
        // shows that the part does not reach beyond the window.
        EXPECT_GE(part->width(), part->sizeHint().width()) << name.toStdString();
        EXPECT_LE(part->mapTo(window.get(), QPoint(part->width(), 0)).x(), window->width())
            << name.toStdString() << " lies inside the window";
    }
}

// The neck under the canvas keeps its area's height whatever the tuning: five and six strings
// keep their own spacing and scroll to the lowest string, and the canvas above keeps its room.
TEST_F(BassLineEditorWindowTest, TheNeckAreaKeepsItsHeightAndScrollsToTheLowStringsOfALargerTuning)
{
    const Uuid id = Uuid::random();
    store.prepare(lineScoreOf(id, {lineNote(0)}));
    std::unique_ptr<BackingBassLineEditorWindow> window = openWindow(id);
    window->resize(900, 760);
    window->show();
    // The row under the neck settles on one or two lines once the window has its width.
    QApplication::processEvents();
    auto* entry = window->findChild<FretboardEntry*>();
    ASSERT_NE(entry, nullptr);
    // A scroll area's content is a child of its viewport, so the area itself is two parents up.
    // The cast confirms this before the scroll bar is used.
    auto* scroll = qobject_cast<QScrollArea*>(entry->parentWidget()->parentWidget());
    ASSERT_NE(scroll, nullptr);
    QWidget* area = scroll->parentWidget();
    // Measured before any tuning is chosen, as the height that the canvas must keep through all
    // the cases.
    const int canvasHeight = window->canvas()->height();
    // From the largest to the smallest, so the neck also has to shrink again and give back its
    // scroll range.
    const struct {
        const Tuning& tuning;
        int strings;
    } cases[] = {{Tuning::sixString(), 6}, {Tuning::fiveString(), 5}, {Tuning::standard(), 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.strings);
        window->editor().chooseTuning(c.tuning);
        QApplication::processEvents();
        EXPECT_EQ(area->height(), BackingBassLineEditorWindow::fretboardHeight);
        EXPECT_EQ(window->canvas()->height(), canvasHeight);
        EXPECT_EQ(entry->zoom(), 1);
        // The computed height can be fractional while a widget's height is in whole pixels, hence
        // the rounding up.
        EXPECT_EQ(entry->height(), static_cast<int>(std::ceil(FretboardEntry::heightFor(c.strings))));
        // The part of the neck that does not fit, which is exactly how far the bar must scroll.
        // With four strings it is zero or negative, and the range is then held at 0.
        const int hidden = entry->height() - scroll->viewport()->height();
        EXPECT_EQ(scroll->verticalScrollBar()->maximum(), std::max(hidden, 0));
        EXPECT_EQ(hidden > 0, c.strings > 4) << "a four-string neck shows whole";
    }
}

// The line's editor offers the menu bar what the editor window offers. Its Open reads the
// chosen files into the application's shared library and shows them in readers, although
// the edited line belongs to the bass-line library.
TEST_F(BassLineEditorWindowTest, TheFileMenuOpensIntoTheSharedLibraryAndExportsOnceTheLineHasNotes)
{
    WindowManager manager;
    std::map<QString, std::vector<QUuid>> opened;
    for (const QString& group : {ScoreWindows::editorGroup, ScoreWindows::readerGroup}) {
        // Records what each group is asked to open and builds no window. The group name is
        // captured by copy, since the loop variable is gone by the time the factory runs.
        manager.registerGroup(group, [&opened, group](const std::optional<QUuid>& value) -> QWidget* {
            opened[group].push_back(value.value_or(QUuid()));
            return nullptr;
        });
    }
    ScoresServices services;
    services.windows = &manager;
    QWidget mainWindow;
    DesktopScoreFiles desktop(mainWindow, ScoreLibrary::shared(), services);

    const Uuid id = Uuid::random();
    store.prepare(lineScoreOf(id, {}));
    std::unique_ptr<BackingBassLineEditorWindow> window(
        BackingBassLineEditorWindow::open(store, *session, id, {&defaults, nullptr, nullptr, &manager}));
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->show();
    // Read afresh on each call, because the values offered to the menu change as the line gains
    // notes. An empty function stands for a command that is not available.
    const auto values = [&] { return FocusedValuesRegistry::shared().valuesFor(window.get()); };
    ASSERT_TRUE(values().newDocumentAction && values().scoreFileActions && values().scoreEditingActions);
    EXPECT_EQ(values().newDocumentAction->title, localized("scores.new"));
    EXPECT_FALSE(static_cast<bool>(values().scoreFileActions->importScore));
    EXPECT_FALSE(static_cast<bool>(values().scoreFileActions->exportScore)) << "no notes, nothing to export";

    values().newDocumentAction->perform();
    ASSERT_EQ(opened[ScoreWindows::editorGroup].size(), 1U);
    // The window manager speaks QUuid and the scores Uuid, so the id crosses over as text, without
    // the braces that QUuid adds by default.
    const auto reserved =
        Uuid::parse(opened[ScoreWindows::editorGroup][0].toString(QUuid::WithoutBraces).toStdString());
    ASSERT_TRUE(reserved);
    EXPECT_TRUE(ScoreWindows::isPendingNewScore(*reserved)) << "a new score of the shared library";

    // Encoded as a real score file and placed outside the line store's own folder, so it can reach
    // a library only through Open.
    const Score chosen = test::makeScore("Chosen", 2);
    const Bytes bytes = ScoreStore::encode(chosen);
    const QString path = QString::fromStdString(
        folder.write("chosen.quorvalen", std::string(bytes.begin(), bytes.end())).string());
    auto dialogs = std::make_unique<test::ScriptedOpeningDialogs>();
    // The scripted answer is filled in before the dialogs are handed over, as the menu actions own
    // them afterwards.
    dialogs->panel = {path};
    window->menuActions()->setOpeningDialogs(std::move(dialogs));
    ASSERT_TRUE(values().scoreFileActions->open);
    values().scoreFileActions->open();
    // The chosen file is not read inside the call, so the test waits until a reader has been asked
    // for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !opened[ScoreWindows::readerGroup].empty(); },
                                test::patientMilliseconds));
    EXPECT_EQ(Uuid::parse(opened[ScoreWindows::readerGroup][0].toString(QUuid::WithoutBraces).toStdString()),
              chosen.id());
    ASSERT_NE(ScoreLibrary::shared().score(chosen.id()), nullptr);
    EXPECT_EQ(store.library().score(chosen.id()), nullptr) << "the line's library takes no opened score";
    // The shared library outlives this test, so the opened score is taken out again before the
    // next one runs.
    ScoreLibrary::shared().remove(chosen);

    window->editor().applyDraftEdit([](ScoreDraft& draft) { draft.enterNote(3, 5, true); });
    // Must stop the test when empty: calling an empty std::function throws.
    ASSERT_TRUE(values().scoreFileActions->exportScore) << "the first note enables Export";
    values().scoreFileActions->exportScore();
    QApplication::processEvents();
    ScoreExportSheet* sheet = window->bar()->exportButton()->sheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    // Closes the sheet by its own button, so nothing is exported and it is not left open when the
    // window is destroyed.
    sheet->cancelButton()->click();
}

} // namespace
} // namespace qv
