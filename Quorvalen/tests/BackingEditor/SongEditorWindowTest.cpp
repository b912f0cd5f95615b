/*
 * Opens the real editor window on a library song, on the session's song or on a new one, and works
 * it through clicks, keys, drops and accessibility actions. An edit goes from a view through the
 * window's controller into the draft, and the views follow the draft. The sidebar builds its rows
 * again after an edit, so tests let events run and fetch the rows anew before using them. A
 * library song is edited apart from the playing session, while the session's own song takes its
 * chart when it is applied.
 */
#include "BackingEditor/SongEditorWindow.h"
#include "BackingEditor/ChartTextSheet.h"
#include "BackingEditor/ChordChooserPopup.h"
#include "BackingEditor/GridEditorView.h"
#include "BackingEditor/SectionCardParts.h"
#include "BackingEditor/SectionInstrumentCard.h"
#include "BackingEditor/SectionInstruments.h"
#include "BackingEditor/SectionPane.h"
#include "BackingEditor/SectionSidebar.h"
#include "BackingEditor/SidebarRow.h"
#include "BackingEditor/SongSettingsRow.h"
#include "BackingSound/BackingSoundPanel.h"
#include "BackingSound/SoundPanelOptions.h"
#include "BackingStyleMenu/BackingStyleMenu.h"
#include "BackingWidgets/BackingDropdown.h"
#include "Notation/ScoreFacts.h"
#include "ScoreWidgets/ScoreDropdownList.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Menus/FocusedValuesRegistry.h"

#include "Backing/BackingSession.h"
#include "Backing/BackingSongLibrary.h"
#include "SongEditorFakes.h"

#include "QuorvalenBacking/Chart/ChartBar.h"
#include "QuorvalenBacking/Library/BackingPassage.h"
#include "QuorvalenBacking/Session/BackingRenderService.h"
#include "QuorvalenDesign/BackingIconControls.h"
#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandButton.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandMotion.h"
#include "QuorvalenDesign/BrandSegment.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/TempoField.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "Shell/Look/EditorBackdropCheck.h"
#include "TestSupport/QtTestSupport.h"
#include "TestSupport/TemporaryFolder.h"

#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QEvent>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace qv {
namespace {

using test::barsText;
using test::chartOf;

// The windows are locals of the tests and are destroyed before the session, library and defaults
// they point to. The session gets no render work, since no test here starts it.
class SongEditorWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The clipboard and the current drag are shared by the whole process. Left over from an
        // earlier test, they would make paste available too soon or name a drag this test did not
        // begin.
        BarClipboard::shared().setBars({});
        ScoreDropDelegate::currentDrag().reset();
    }

    std::unique_ptr<SongEditorWindow> open(const std::optional<QUuid>& value)
    {
        // The window looks its song up among the songs handed over here, so a test that wants
        // another chart or form has to change stored before it calls open(). The two callbacks
        // record what the window asks its surroundings to do.
        std::unique_ptr<SongEditorWindow> window(
            SongEditorWindow::make(value, {&session,
                                           &library,
                                           {stored},
                                           &defaults,
                                           [this] { ++newSongs; },
                                           [this](const Uuid& line) { openedLines.push_back(line); }}));
        // The unique_ptr owns the window. With this attribute on, closing would delete the window
        // as well, and the pointer would delete it a second time.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        window->resize(1000, 640);
        window->show();
        return window;
    }

    static QUuid uuidOf(const BackingSong& song) { return QUuid(QString::fromStdString(song.id.toString())); }

    // Sends a drag's enter, move and drop onto a bar of the grid; answers whether it was taken.
    static bool dropOnBar(GridEditorView& grid, const QMimeData& data, std::int64_t bar)
    {
        // Beat 0 of the target bar is hit at its centre. The bar has to belong to the section
        // shown, because slotRect is empty for the others.
        return dropAt(grid, data, grid.geometry().slotRect(bar, 0).center());
    }
    static bool dropAt(GridEditorView& grid, const QMimeData& data, QPointF at)
    {
        // The events are sent straight to the view, without a drag by the mouse. The drop follows
        // even when the enter or the move was refused, so the drop handler has to refuse by
        // itself. A QDropEvent starts out ignored, so a view that does nothing with it answers
        // false.
        QDragEnterEvent enter(at.toPoint(), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&grid, &enter);
        QDragMoveEvent move(at.toPoint(), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&grid, &move);
        QDropEvent drop(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&grid, &drop);
        return drop.isAccepted();
    }

    // The same onto a row of the sidebar.
    static bool dropOnRow(SidebarRow& row, const QMimeData& data)
    {
        // A row gets an enter and a drop at its centre, with no move between them, so the enter
        // alone has to be enough for the row to take the drop.
        const QPoint at = row.rect().center();
        QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&row, &enter);
        QDropEvent drop(QPointF(at), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&row, &drop);
        return drop.isAccepted();
    }

    // The folder comes first because the defaults and the library live in it, and it is removed
    // last.
    test::TemporaryFolder folder;
    DefaultsStore defaults{QString::fromStdString((folder / "defaults.json").string())};
    BackingSession session{defaults, nullptr, nullptr, BackingSession::Role::editorCopy};
    BackingSongLibrary library{folder / "songs"};
    int newSongs = 0;
    std::vector<Uuid> openedLines;
    // Two sections of four bars: A covers bars 0 to 3 and B covers bars 4 to 7. Bar and beat
    // numbers count from 0 in code and from 1 in spoken texts.
    BackingSong stored = test::songWithChart("Stored", "[A] C | F | G | C | [B] Am | Dm | G7 | C |");
};

TEST_F(SongEditorWindowTest, TheEditorLiesOnTheEditorBackdrop)
{
    auto window = open(uuidOf(stored));
    window->resize(1000, 700);
    test::expectEditorBackdrop(*window);
}

// Follows a chord from the click on a beat through the chooser into the chart. The chooser has a
// beat of its own, which can part from the selected one.
TEST_F(SongEditorWindowTest, ChordsAreChosenOnTheSelectedBeat)
{
    auto window = open(uuidOf(stored));
    GridEditorView& grid = *window->grid();
    // Bar 1 and beat 2 are the second bar and its third beat, so the description names 2 and 3.
    QTest::mouseClick(&grid, Qt::LeftButton, {}, grid.geometry().slotRect(1, 2).center().toPoint());
    EXPECT_EQ(window->controller().selectedBar(), 1);
    EXPECT_EQ(window->controller().selectedBeat(), 2);
    EXPECT_EQ(grid.accessibleDescription(),
              localizedFormat("backing.grid.slot", {std::int64_t{2}, std::int64_t{3}}) + ", "
                  + localized("backing.a11y.slot.empty"))
        << "the selected beat is described";
    auto* chooser = window->findChild<ChordChooserPopup*>();
    ASSERT_NE(chooser, nullptr) << "the click opens the chooser";
    ASSERT_NE(chooser, nullptr);
    // A suggestion's text is the chord, a line break and its degree, so the search needs both
    // parts.
    QPushButton* dominant = nullptr;
    for (auto* button : chooser->findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("G7\nV"))
            dominant = button;
    ASSERT_NE(dominant, nullptr) << "the key's fifth degree is suggested";
    // Saving a picture does not create its folder. The picture is there to be looked at; no check
    // reads it.
    QDir().mkpath(QStringLiteral(QV_TEST_OUTPUT_DIR));
    chooser->grab().save(QStringLiteral(QV_TEST_OUTPUT_DIR "/song-editor-chooser.png"));
    // A button lower than its size hint would cut off one of its two lines of text.
    for (auto* button : chooser->findChildren<QPushButton*>())
        EXPECT_GE(button->height(), button->sizeHint().height())
            << button->text().toStdString() << " is squeezed";
    // The G7 lands on beat 2 of bar 1, beside the F, and the cursor goes on to bar 2. The edit is
    // a single step, so one Ctrl+Z brings the stored chart back.
    dominant->click();
    EXPECT_EQ(barsText(window->controller().chart()),
              barsText("[A] C | F . G7 . | G | C | [B] Am | Dm | G7 | C |"));
    EXPECT_EQ(window->controller().selectedBar(), 2) << "the cursor moves to the next bar";
    QTest::keyClick(&grid, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window->controller().chart(), stored.chart);

    // On the last bar there is no next bar: the beat the click chose stays selected, even
    // when the chord went onto another beat chosen in the chooser.
    window->controller().select(7, 0);
    ASSERT_FALSE(grid.geometry().slotRect(7, 1).isEmpty()) << "the last section is shown";
    const auto chooseOnLastBar = [&] {
        // The chooser closed before is gone first, so that the one found is the one opened.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The click selects beat 1, then the chooser is set to its beat 4. From here on the two
        // beats differ, which the checks below rely on.
        QTest::mouseClick(&grid, Qt::LeftButton, {}, grid.geometry().slotRect(7, 1).center().toPoint());
        auto* last = window->findChild<ChordChooserPopup*>();
        // An ASSERT returns without a value, which a lambda that returns a pointer cannot do. So
        // this only records the failure, and the null checks below keep the lambda from using a
        // missing widget.
        EXPECT_NE(last, nullptr);
        QPushButton* fourth = nullptr;
        if (last != nullptr)
            for (auto* button : last->findChildren<QPushButton*>())
                if (button->accessibleName() == localized("backing.chords.beat") + QStringLiteral(" 4"))
                    fourth = button;
        EXPECT_NE(fourth, nullptr);
        if (fourth != nullptr)
            fourth->click();
        return window->findChild<ChordChooserPopup*>();
    };
    auto* last = chooseOnLastBar();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(window->controller().selectedBeat(), 1) << "moving the chooser's beat keeps the selection";
    for (auto* button : last->findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("G7\nV"))
            dominant = button;
    dominant->click();
    // The chooser's beat 4 is beat 3 in the chart. The C on beat 0 stays, and the selection
    // remains on beat 1.
    const std::vector<ChartChord> written{{0, "C"}, {3, "G7"}};
    EXPECT_EQ(window->controller().chart().bars[7].chords, written) << "the chord goes on the chooser's beat";
    EXPECT_EQ(window->controller().selectedBar(), 7);
    EXPECT_EQ(window->controller().selectedBeat(), 1);

    // Clearing takes the chord off the chooser's beat, not off the selected one.
    auto* clearing = chooseOnLastBar();
    ASSERT_NE(clearing, nullptr);
    QPushButton* clear = nullptr;
    for (auto* button : clearing->findChildren<QPushButton*>())
        if (button->text() == localized("backing.chords.clear"))
            clear = button;
    ASSERT_NE(clear, nullptr);
    // Beat 1, the selected one, holds no chord. Taking the G7 off beat 3 therefore shows that the
    // chooser's beat was meant.
    clear->click();
    const std::vector<ChartChord> cleared{{0, "C"}};
    EXPECT_EQ(window->controller().chart().bars[7].chords, cleared);
    EXPECT_EQ(window->controller().selectedBeat(), 1);
}

// The bars stand below the section's instruments, yet a chord is written without hunting for
// them: the keyboard reaches them right after the energy, and choosing a section scrolls its
// bars into sight.
TEST_F(SongEditorWindowTest, TheBarsAreReachedBeforeTheInstruments)
{
    auto window = open(uuidOf(stored));
    GridEditorView& grid = *window->grid();
    auto* pane = window->findChild<SectionPane*>();
    ASSERT_NE(pane, nullptr);
    // The walk starts behind the last energy cell and skips what the Tab key would skip: widgets
    // without tab focus and hidden ones. The focus chain is a ring, so the walk meets the grid
    // sooner or later.
    QWidget* next = pane->energyControl()->cells().back()->nextInFocusChain();
    while (next != &grid && !(next->focusPolicy() & Qt::TabFocus && next->isVisible()))
        next = next->nextInFocusChain();
    EXPECT_EQ(next, &grid) << "after the energy comes " << next->metaObject()->className();

    QScrollArea* scroll = nullptr;
    // Goes up through the parents to the nearest scroll area, which is the one that scrolls the
    // grid.
    for (QWidget* up = grid.parentWidget(); up != nullptr && scroll == nullptr; up = up->parentWidget())
        scroll = qobject_cast<QScrollArea*>(up);
    ASSERT_NE(scroll, nullptr);
    const auto barsInSight = [&] {
        // Mapped into the viewport, a negative top means that the grid is scrolled out above, and
        // a sum beyond the viewport's height that it is cut off below.
        const int top = grid.mapTo(scroll->viewport(), QPoint(0, 0)).y();
        return top >= 0 && top + grid.geometry().slotRect(0, 0).height() <= scroll->viewport()->height();
    };
    for (const auto& block : sectionBlocks(stored.chart)) {
        window->controller().selectBlock(block);
        // A wait of zero still runs the event loop once, which gives the scrolling a chance to
        // happen before it is measured.
        QTest::qWait(0);
        EXPECT_TRUE(barsInSight()) << "section " << block.index;
        // Choosing a block also puts the cursor on its first bar, 0 for A and 4 for B.
        EXPECT_EQ(window->controller().selectedBar(), block.first);
    }
}

// A bar drag carries a short text and the window it began in. The grid takes it when that window
// is its own and the payload is the one current drag.
TEST_F(SongEditorWindowTest, BarDropsTakeOnlyThisWindowsCurrentDrag)
{
    auto window = open(uuidOf(stored));
    // Both windows show the same song, so the refusal further down rests on the window alone and
    // not on the song.
    auto other = open(uuidOf(stored));
    GridEditorView& grid = *window->grid();
    const QString here = grid.dropTarget().window;

    QMimeData foreign;
    foreign.setText(QStringLiteral("bar:1"));
    EXPECT_FALSE(dropOnBar(grid, foreign, 3)) << "plain text from another application";

    const auto fromOther =
        ScoreDropDelegate::itemProvider(QStringLiteral("bar:1"), other->grid()->dropTarget().window);
    EXPECT_FALSE(dropOnBar(grid, *fromOther, 3)) << "a drag of another editor window";

    // Making a payload makes it the current drag, so the second call turns the first payload into
    // an old one. The window and the kind are right in both.
    const auto stale = ScoreDropDelegate::itemProvider(QStringLiteral("bar:1"), here);
    const auto fresh = ScoreDropDelegate::itemProvider(QStringLiteral("bar:2"), here);
    EXPECT_FALSE(dropOnBar(grid, *stale, 3)) << "a payload left from an earlier drag";
    EXPECT_EQ(window->controller().chart(), stored.chart);

    // Bar 2, the G, goes to the front of section A. The label stays at the section's first place
    // and does not travel with a bar.
    EXPECT_TRUE(dropOnBar(grid, *fresh, 0));
    EXPECT_EQ(barsText(window->controller().chart()), barsText("[A] G | C | F | C | [B] Am | Dm | G7 | C |"));
    EXPECT_FALSE(ScoreDropDelegate::currentDrag()) << "the drop consumed the drag";
    // The drop before has emptied the current drag, so the same payload no longer matches
    // anything.
    EXPECT_FALSE(dropOnBar(grid, *fresh, 1)) << "the same payload again";
}

// The add-bar tile takes a bar of another section to the end of the shown one, before its endings.
TEST_F(SongEditorWindowTest, ABarDroppedOnTheAddTileJoinsTheShownSection)
{
    // The bars count C 0, F 1, Am 2, Dm 3 and G7 4, so bars 2 to 4 belong to B.
    stored = test::songWithChart("Stored", "[A] C | F | [B] |: Am | 1. Dm :| 2. G7 |");
    auto window = open(uuidOf(stored));
    GridEditorView& grid = *window->grid();
    const QString here = grid.dropTarget().window;
    // The add tile belongs to the shown section, so B is brought into view before the tile is
    // measured. One measurement is enough, since only the last case changes the chart.
    window->controller().select(2, 0);
    const QPointF tile = grid.geometry().addTileRect().center();
    const struct {
        const char* payload;
        bool taken;
        const char* chart;
    } cases[] = {
        {"bar:x", false, "[A] C | F | [B] |: Am | 1. Dm :| 2. G7 |"},
        {"form:0", false, "[A] C | F | [B] |: Am | 1. Dm :| 2. G7 |"},
        {"bar:3", false, "[A] C | F | [B] |: Am | 1. Dm :| 2. G7 |"},
        {"bar:-1", false, "[A] C | F | [B] |: Am | 1. Dm :| 2. G7 |"},
        {"bar:+0", true, "[A] F | [B] |: Am | C | 1. Dm :| 2. G7 |"},
    };
    // The cases run on one chart, in order. Refused are a payload without a number, one of another
    // kind, bar 3 because it already belongs to B, and a bar below 0. A plus sign is read as part
    // of the number: bar 0, the C, goes in after the Am and before the first ending, and the label
    // A passes to the F.
    for (const auto& each : cases) {
        const auto data = ScoreDropDelegate::itemProvider(QString::fromUtf8(each.payload), here);
        EXPECT_EQ(dropAt(grid, *data, tile), each.taken) << each.payload;
        EXPECT_EQ(barsText(window->controller().chart()), barsText(each.chart)) << each.payload;
    }
}

// A bar dragged over itself has nowhere to land: no drop is offered there; elsewhere the drop
// moves it and leaves the selection where it was.
TEST_F(SongEditorWindowTest, ABarIsNotDroppedOnItself)
{
    auto window = open(uuidOf(stored));
    GridEditorView& grid = *window->grid();
    window->controller().select(3, 1);
    const auto itself = ScoreDropDelegate::itemProvider(QStringLiteral("bar:2"), grid.dropTarget().window);
    // The refused drop does not use up the drag, so the same payload can still be dropped on bar 0
    // right after.
    EXPECT_FALSE(dropOnBar(grid, *itself, 2));
    EXPECT_EQ(window->controller().chart(), stored.chart);
    EXPECT_TRUE(dropOnBar(grid, *itself, 0));
    EXPECT_EQ(barsText(window->controller().chart()), barsText("[A] G | C | F | C | [B] Am | Dm | G7 | C |"));
    // The G moves from bar 2 to bar 0 and pushes C and F one place on. Bar 3 is not touched by
    // that, and the selection stays on its beat 1.
    EXPECT_EQ(window->controller().selectedBar(), 3);
    EXPECT_EQ(window->controller().selectedBeat(), 1);
}

// "As the song" in a section's keys and guitar menus names the session's listening choice of
// the moment, for the playing song and a library song alike.
TEST_F(SongEditorWindowTest, TheSectionMenusFollowTheSessionsPlays)
{
    SoundPanelOptions::of(defaults).setAdvanced(true);
    const auto asSong = [](const char* key) {
        return localizedFormat("backing.play.asSong", {localized(key).toStdString()});
    };
    for (const bool playing : {true, false}) {
        // Set again in both rounds, because the first round leaves both plays on arpeggio and a
        // menu that did not follow would then pass unnoticed.
        session.setKeysPlay(KeysPlay::chords);
        session.setGuitarPlay(GuitarPlay::open);
        if (playing)
            session.loadSong(stored);
        // The session's song is opened by a fixed id, a library song by its own.
        auto window = open(playing ? std::optional(SongEditorWindow::currentSongID) : uuidOf(stored));
        SectionInstruments& instruments = *window->sectionPane()->instruments();
        const auto songValue = [&](SectionInstrument instrument) {
            return instruments.card(instrument)->menus()[0]->accessibleValue();
        };
        EXPECT_EQ(songValue(SectionInstrument::keys), asSong("backing.keysplay.chords")) << playing;
        // Changed while the window is open: the menus have to follow without being built by a new
        // window.
        session.setKeysPlay(KeysPlay::arpeggio);
        session.setGuitarPlay(GuitarPlay::arpeggio);
        EXPECT_EQ(songValue(SectionInstrument::keys), asSong("backing.keysplay.arpeggio")) << playing;
        EXPECT_EQ(songValue(SectionInstrument::guitar), asSong("backing.guitarplay.arpeggio")) << playing;
    }
}

TEST_F(SongEditorWindowTest, TheSectionPaneEditsTheSelectedSection)
{
    auto window = open(uuidOf(stored));
    // Bar 5 lies in B, so the pane turns to B although it is not that section's first bar.
    window->controller().select(5, 0);
    SectionPane& pane = *window->sectionPane();
    EXPECT_EQ(pane.nameMenu()->field()->shownLabel(), QStringLiteral("B"));
    // Called directly, without a click. The choice gives B a repeat with two endings: its last
    // bar, the C, becomes the first ending and is written again as the second, so four bars become
    // five.
    pane.repeatControl()->selected(QVariant(3));
    EXPECT_EQ(barsText(window->controller().chart()),
              barsText("[A] C | F | G | C | [B] |: Am | Dm | G7 | 1. C :| 2. C |"));
    pane.instruments()->card(SectionInstrument::keys)->partButtons()[3]->click();
    // A section's parts are kept on its first bar, which is bar 4 for B.
    EXPECT_EQ(window->controller().chart().bars[4].drums->parts->at("keys"), SectionPart::tacet);
    window->controller().undo();
    // Undo removes the whole drums entry and not just the part set in it, because the bar had none
    // before the click.
    EXPECT_FALSE(window->controller().chart().bars[4].drums) << "one edit, one undo";
}

// Composer and style do not appear in the sheet's text. Applying a text replaces the bars and has
// to carry these two over from the old chart.
TEST_F(SongEditorWindowTest, TheTextSheetKeepsWhatTheTextDoesNotGive)
{
    stored.chart.composer = "Someone";
    stored.chart.style = "Swing";
    auto window = open(uuidOf(stored));
    window->openChartText();
    auto* sheet = window->findChild<ChartTextSheet*>();
    ASSERT_NE(sheet, nullptr);
    // The sheet opens with the chart's own text, so there is nothing to apply yet.
    EXPECT_FALSE(sheet->applyButton()->isEnabled());

    // The legend's explanations start one column gap after the widest example, and the footer
    // stands closer to the editor than the sheet's parts stand to each other.
    sheet->layout()->activate();
    const auto labels = sheet->findChildren<QLabel*>();
    // The legend is found through one of its texts, then through the grid layout that holds it.
    const auto bar = std::ranges::find(labels, localized("backing.text.legend.bar"), &QLabel::text);
    ASSERT_NE(bar, labels.end());
    auto* legend = qobject_cast<QGridLayout*>((*bar)->parentWidget()->layout());
    ASSERT_NE(legend, nullptr);
    int widest = 0;
    // The first column is as wide as its widest example, so the second has to begin 14 after that
    // width.
    for (int row = 0; row < legend->rowCount(); ++row)
        widest = std::max(widest, legend->itemAtPosition(row, 0)->widget()->sizeHint().width());
    EXPECT_EQ(legend->itemAtPosition(0, 1)->geometry().left(),
              legend->itemAtPosition(0, 0)->geometry().left() + widest + 14);
    // QRect::bottom() is the last row inside the rectangle. With a bottom of 99 and a top of 106
    // the space between is 106 - 99 - 1 = 6.
    EXPECT_EQ(
        sheet->applyButton()->geometry().top() - sheet->editor()->parentWidget()->geometry().bottom() - 1, 6);
    sheet->editor()->setPlainText(QStringLiteral("[A] D | E |"));
    ASSERT_TRUE(sheet->applyButton()->isEnabled());
    sheet->applyButton()->click();
    EXPECT_EQ(barsText(window->controller().chart()), barsText("[A] D | E |"));
    EXPECT_EQ(window->controller().chart().composer, "Someone");
    EXPECT_EQ(window->controller().chart().style, "Swing");
    // Five chords do not fit a bar of four beats, so this text gives no chart.
    sheet->editor()->setPlainText(QStringLiteral("| C D E F G |"));
    sheet->applyButton()->click();
    // isVisibleTo asks whether the label would show within the sheet, without regard to whether
    // the sheet itself is on the screen.
    EXPECT_TRUE(sheet->warning()->isVisibleTo(sheet));
    EXPECT_EQ(sheet->warning()->text(), localized("backing.text.invalid"));
    sheet->layout()->activate();
    // The label draws its text from its top: the line's middle is what must meet the button's.
    const QRect warningBox = sheet->warning()->geometry();
    EXPECT_NEAR(warningBox.top() + sheet->warning()->fontMetrics().height() / 2.0,
                sheet->applyButton()->geometry().center().y(), 1.5)
        << "the footer's warning stands centred on the apply button";
    // One typed character, even a space, takes the warning back.
    sheet->editor()->insertPlainText(QStringLiteral(" "));
    EXPECT_FALSE(sheet->warning()->isVisibleTo(sheet));

    // A word longer than any chord symbol is named with its bar, not as a text that does not read.
    sheet->editor()->setPlainText(QStringLiteral("| C | ") + QString(1000, QLatin1Char('C'))
                                  + QStringLiteral(" |"));
    sheet->applyButton()->click();
    EXPECT_TRUE(sheet->warning()->isVisibleTo(sheet));
    // The long word stands in the second bar, so the first number in the message is 2.
    EXPECT_EQ(sheet->warning()->text(),
              localizedFormat("backing.text.longWord", {std::int64_t{2}, std::int64_t{64}}));
    EXPECT_EQ(barsText(window->controller().chart()), barsText("[A] D | E |")) << "the chart stays";
}

TEST_F(SongEditorWindowTest, ThePlayingSongTakesAppliedEditsEvenAfterAnotherSongCameIn)
{
    session.loadSong(stored);
    auto window = open(SongEditorWindow::currentSongID);
    SongEditorController& editor = window->controller();
    editor.select(0, 0);
    editor.deleteChord();
    EXPECT_EQ(window->pendingMessage()->text(), localized("backing.editor.pending"));
    // The dot is a sibling of the message, so the search goes through their common parent.
    QWidget* dot = window->pendingMessage()->parentWidget()->findChild<AccentDot*>();
    ASSERT_NE(dot, nullptr);
    EXPECT_TRUE(dot->isVisible());
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(dot)->state().invisible)
        << "the message says it in words";
    // Takes the pending delete into the session and clears the message.
    editor.applyToSession();
    EXPECT_TRUE(session.chart().bars[0].chords.empty()) << "the session plays the edit";
    EXPECT_TRUE(window->pendingMessage()->text().isEmpty());

    editor.select(1, 0);
    editor.deleteChord();
    // Bar 1 is edited and not yet applied when the other song comes in. No notice is sent by hand:
    // the window itself follows the session.
    session.loadSong(test::songWithChart("Other", "| E | E |"));
    EXPECT_EQ(window->pendingMessage()->text(), localized("backing.editor.pending.outside"));
    EXPECT_EQ(window->pendingMessage()->palette().color(QPalette::WindowText),
              BrandColor::warning().color(window.get()));
    ASSERT_TRUE(window->applyButton()->isEnabled());
    window->applyButton()->click();
    // The applied chart holds both edits: bar 0 was emptied before the first apply and is still
    // empty in the draft, and bar 1 was emptied after it.
    EXPECT_TRUE(session.chart().bars[0].chords.empty());
    EXPECT_TRUE(session.chart().bars[1].chords.empty()) << "the edited chart replaces the other song's";
}

TEST_F(SongEditorWindowTest, TheGridDrawsInBothAppearances)
{
    QDir().mkpath(QStringLiteral(QV_TEST_OUTPUT_DIR));
    // The appearance belongs to the whole process, so it is put back at the end for the tests that
    // follow.
    BrandAppearance::setAdaptive(true);
    for (const auto mode : {BrandAppearance::Mode::dark, BrandAppearance::Mode::light}) {
        BrandAppearance::apply(mode);
        auto window = open(uuidOf(stored));
        // Bar 5 brings section B into view, so the pixels read below come from bars 4 and 5.
        window->controller().select(5, 1);
        QApplication::processEvents();
        GridEditorView& grid = *window->grid();
        const QImage image = grid.grab().toImage();
        const QColor accent = BrandColor::accent().color(&grid);
        // The distance of two colours is the sum of their three channel differences, from 0 for
        // equal colours to 765 for black against white.
        const auto gap = [](QColor a, QColor b) {
            return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green())
                   + std::abs(a.blue() - b.blue());
        };
        // A point near the slot's upper left corner.
        const auto corner = [&](std::int64_t bar, std::int64_t beat) {
            const QRectF slot = grid.geometry().slotRect(bar, beat);
            return image.pixelColor(int(slot.left()) + 4, int(slot.top()) + 14);
        };
        // The selected beat is compared with its neighbour. Its ground need not equal the accent,
        // only come closer to it than an unselected beat does.
        EXPECT_LT(gap(corner(5, 1), accent), gap(corner(5, 2), accent))
            << "the selected beat takes the accent";
        const QRectF chordSlot = grid.geometry().slotRect(4, 0);
        const QColor ink = BrandColor::text().color(&grid);
        bool inked = false;
        // Looks for one pixel close to the text colour in the lower half of the slot that holds
        // the Am. The limit of 60 leaves room for smoothed edges.
        for (int x = int(chordSlot.left()); x < int(chordSlot.right()); ++x)
            for (int y = int(chordSlot.center().y()); y < int(chordSlot.bottom()) - 4; ++y)
                inked = inked || gap(image.pixelColor(x, y), ink) < 60;
        EXPECT_TRUE(inked) << "the chord is written in the text colour";
        EXPECT_TRUE(grid.geometry().slotRect(0, 0).isEmpty()) << "only the bars of the section shown";
        const QString name = mode == BrandAppearance::Mode::dark ? "dark" : "light";
        window->grab().save(QStringLiteral(QV_TEST_OUTPUT_DIR "/song-editor-%1.png").arg(name));
    }
    BrandAppearance::apply(BrandAppearance::Mode::dark);
    BrandAppearance::setAdaptive(false);
}

// The window stays open while the appearance changes: the title typed in it stays readable.
TEST_F(SongEditorWindowTest, TheTitleFieldFollowsAChangeOfAppearance)
{
    BrandAppearance::setAdaptive(true);
    BrandAppearance::apply(BrandAppearance::Mode::dark);
    auto window = open(uuidOf(stored));
    auto* title = window->findChild<QLineEdit*>(QStringLiteral("songTitle"));
    ASSERT_NE(title, nullptr);
    // The window opens dark, so the first round changes the appearance and the second changes it
    // back. Each round is a real change for a field that already stands.
    for (const auto mode : {BrandAppearance::Mode::light, BrandAppearance::Mode::dark}) {
        BrandAppearance::apply(mode);
        // Lets what the change has queued run before the palette is read.
        QApplication::processEvents();
        EXPECT_EQ(title->palette().color(QPalette::Text), BrandColor::text().color(title))
            << BrandAppearance::rawValue(mode);
    }
    // The last round ended in dark, so only the adaptive switch needs to be put back.
    BrandAppearance::setAdaptive(false);
}

TEST_F(SongEditorWindowTest, TheSidebarChoosesAndMovesSectionsAndPlaysThemInOrder)
{
    auto window = open(uuidOf(stored));
    SectionSidebar& sidebar = *window->sidebar();
    ASSERT_FALSE(sidebar.isCollapsed());
    ASSERT_EQ(sidebar.sectionRows().size(), 2u);
    ASSERT_EQ(sidebar.structureRows().size(), 2u);
    // A click on a section's row moves the cursor to its first bar, and the pane's name follows.
    QTest::mouseClick(sidebar.sectionRows()[1], Qt::LeftButton);
    EXPECT_EQ(window->controller().selectedBar(), 4);
    EXPECT_EQ(window->sectionPane()->nameMenu()->field()->shownLabel(), QStringLiteral("B"));

    const QString here = window->grid()->dropTarget().window;
    auto other = open(uuidOf(stored));
    // The other window's payload names section 1, which would be a fair move here; the window it
    // came from is what rules it out.
    const auto foreign =
        ScoreDropDelegate::itemProvider(QStringLiteral("section:1"), other->grid()->dropTarget().window);
    EXPECT_FALSE(dropOnRow(*sidebar.sectionRows()[0], *foreign)) << "a section of another window";
    // Made last, this payload is the current drag, so it is refused for its target and not for its
    // age.
    const auto onItself = ScoreDropDelegate::itemProvider(QStringLiteral("section:0"), here);
    EXPECT_FALSE(dropOnRow(*sidebar.sectionRows()[0], *onItself)) << "a section onto itself";
    // Both payloads hold the same text and the same window. Only the order in which they were made
    // tells them apart.
    const auto stale = ScoreDropDelegate::itemProvider(QStringLiteral("section:1"), here);
    const auto fresh = ScoreDropDelegate::itemProvider(QStringLiteral("section:1"), here);
    EXPECT_FALSE(dropOnRow(*sidebar.sectionRows()[0], *stale)) << "a payload of an earlier drag";
    // Section 1 dropped on row 0 lands before it: B and its four bars move in front of A.
    EXPECT_TRUE(dropOnRow(*sidebar.sectionRows()[0], *fresh));
    EXPECT_EQ(barsText(window->controller().chart()), barsText("[B] Am | Dm | G7 | C | [A] C | F | G | C |"));

    // The rows were built again from the edited chart; a section dropped on the add button
    // plays once more at the end.
    const auto section = ScoreDropDelegate::itemProvider(QStringLiteral("section:0"), here);
    EXPECT_TRUE(dropOnRow(*sidebar.addButton(), *section));
    // After the move section 0 is B. Dropped on the add button it gives the order B, A, B, and no
    // bars are copied.
    EXPECT_EQ(window->controller().chart().form, (std::vector<std::string>{"B", "A", "B"}));
    // The structure's rows are built again once events run, so the count is read after them.
    QApplication::processEvents();
    EXPECT_EQ(sidebar.structureRows().size(), 3u);
    sidebar.pickPassage("Bridge");
    // A new section brings four bars of its own: 8 + 4 = 12. One undo takes them away again.
    EXPECT_EQ(window->controller().chart().bars.size(), 12u);
    EXPECT_EQ(window->sectionPane()->nameMenu()->field()->shownLabel(), QStringLiteral("Bridge"))
        << "the new section is chosen";
    QTest::keyClick(window->grid(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(window->controller().chart().bars.size(), 8u) << "each sidebar edit is one undo step";
}

// The tests for the mouse are repeated here through the accessibility tree, which has to offer the
// same moves and tell the same state.
TEST_F(SongEditorWindowTest, TheSidebarRowsSpeakTheirStateAndDoTheirActions)
{
    auto window = open(uuidOf(stored));
    SectionSidebar& sidebar = *window->sidebar();
    const auto element = [](QWidget* widget) { return QAccessible::queryAccessibleInterface(widget); };
    const auto actionsOf = [&](QWidget* widget) { return element(widget)->actionInterface()->actionNames(); };
    QAccessibleInterface* first = element(sidebar.sectionRows()[0]);
    EXPECT_EQ(first->role(), QAccessible::Button);
    EXPECT_TRUE(first->state().selected) << "the cursor's section";
    EXPECT_FALSE(element(sidebar.sectionRows()[1])->state().selected);
    // The first row can only move later and the last only earlier, so each row lacks the action
    // that would lead nowhere.
    EXPECT_TRUE(actionsOf(sidebar.sectionRows()[0]).contains(localized("backing.a11y.move.later")));
    EXPECT_FALSE(actionsOf(sidebar.sectionRows()[0]).contains(localized("backing.a11y.move.earlier")));
    EXPECT_FALSE(actionsOf(sidebar.sectionRows()[1]).contains(localized("backing.a11y.move.later")));
    // Moves A behind B, as a drop would.
    first->actionInterface()->doAction(localized("backing.a11y.move.later"));
    EXPECT_EQ(barsText(window->controller().chart()), barsText("[B] Am | Dm | G7 | C | [A] C | F | G | C |"));
    // The rows are built again here, so pointers and interfaces taken from the old ones must not
    // be used after this.
    QApplication::processEvents();

    // The structure's rows are chosen by a named action; the remove button is an element of
    // its own under its row.
    SidebarRow* passageA = sidebar.structureRows()[1];
    EXPECT_EQ(element(passageA)->role(), QAccessible::ListItem) << "a passage of the form, not a button";
    ASSERT_TRUE(actionsOf(passageA).contains(localized("a11y.sections.choose")));
    element(passageA)->actionInterface()->doAction(localized("a11y.sections.choose"));
    // A now begins at bar 4, because the four bars of B come first.
    EXPECT_EQ(window->controller().selectedBar(), 4);
    QApplication::processEvents();
    // Choosing has changed the sidebar too, so the row is fetched again.
    passageA = sidebar.structureRows()[1];
    EXPECT_TRUE(element(passageA)->state().selected);
    QAccessibleInterface* remove = nullptr;
    // The remove button is looked for among the row's children by its spoken name, whatever its
    // place.
    for (int index = 0; index < element(passageA)->childCount(); ++index) {
        if (element(passageA)->child(index)->text(QAccessible::Name) == QStringLiteral("Remove A")) {
            remove = element(passageA)->child(index);
        }
    }
    ASSERT_NE(remove, nullptr);
    EXPECT_EQ(element(passageA)->rect().right() - remove->rect().right(), 8)
        << "the chip's padding on its trailing side, as on its leading one";
    remove->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Removing a passage shortens the order in which the sections are played. The bars of A stay
    // in the chart, which is why its section row can still be asked below.
    EXPECT_EQ(window->controller().chart().form, (std::vector<std::string>{"B"}));
    QApplication::processEvents();

    // A block the structure no longer plays says so, as its row shows it.
    const auto spoken = [&](std::size_t row) {
        return element(sidebar.sectionRows()[row])->text(QAccessible::Description);
    };
    const QString unused = localized("backing.editor.unused");
    // If the text itself were in capitals, the check could not tell the spoken form from the
    // printed one.
    EXPECT_NE(unused, unused.toUpper()) << "spoken as written, though printed in capitals";
    EXPECT_FALSE(spoken(0).contains(unused)) << spoken(0).toStdString();
    // The tag comes first and is followed by more, so the comma belongs to the expected beginning.
    EXPECT_TRUE(spoken(1).startsWith(unused + QStringLiteral(", "))) << spoken(1).toStdString();
}

TEST_F(SongEditorWindowTest, ASectionRowsMarksTellWhatTheyMeanWhereThePointerRests)
{
    // The first section carries a feel and a crash, so its row has every mark asked for below.
    stored = test::songWithChart("Marked", "[Verse:half,crash] C | F | [B] G | C |");
    auto window = open(uuidOf(stored));
    SidebarRow* row = window->sidebar()->sectionRows()[0];
    QStringList tips;
    // Walks along the middle of the row one pixel at a time and keeps a tip when it is met for the
    // first time, so the list has the order of the marks. A part without a tip of its own answers
    // the row's help, which is already in the list.
    for (int x = 0; x < row->width(); ++x)
        if (const QString tip = row->toolTipAt(QPoint(x, row->height() / 2)); !tips.contains(tip))
            tips << tip;
    // From the leading side: the handle and the name, then the feel, the crash and the energy;
    // the length says no more than the row's help.
    EXPECT_EQ(tips, (QStringList{localized("backing.section.drag.help"), localized("backing.drums.half"),
                                 localized("backing.drums.crash"), localized("backing.energy.soft")}))
        << tips.join(QStringLiteral(" | ")).toStdString();
    // The point lies 12 from the row's trailing edge, over the length. The second point only says
    // where on the screen the tip opens.
    QHelpEvent help(QEvent::ToolTip, QPoint(row->width() - 12, row->height() / 2),
                    row->mapToGlobal(QPoint()));
    QApplication::sendEvent(row, &help);
    EXPECT_EQ(QToolTip::text(), localized("backing.section.drag.help")) << "over the length";
}

TEST_F(SongEditorWindowTest, ADraggedPassageMarksTheRowItWouldLandBeforeAndShowsItsName)
{
    stored = test::songWithChart("Stored", "[A] C | [B] F | [C] G | C |");
    auto window = open(uuidOf(stored));
    SectionSidebar& sidebar = *window->sidebar();
    ASSERT_EQ(sidebar.structureRows().size(), 3u);
    const QString here = window->grid()->dropTarget().window;
    // Passage 0 is dragged, so rows 1 and 2 are both places it could go.
    const auto payload = ScoreDropDelegate::itemProvider(QStringLiteral("form:0"), here);
    for (const std::size_t index : {std::size_t{1}, std::size_t{2}}) {
        SidebarRow& row = *sidebar.structureRows()[index];
        QDragEnterEvent enter(row.rect().center(), Qt::MoveAction, payload.get(), Qt::LeftButton,
                              Qt::NoModifier);
        // No leave event is sent between the two rounds, so entering row 2 has to take the mark
        // off row 1.
        QApplication::sendEvent(&row, &enter);
        ASSERT_TRUE(sidebar.dropLine()->isVisible()) << index;
        // The line is 2 high and begins 4 above the row, which leaves 2 free between them.
        EXPECT_EQ(sidebar.dropLine()->geometry(), QRect(row.x(), row.y() - 4, row.width(), 2))
            << "just above row " << index;
        // With rows 1 and 2 in play, 3 - index is the other one: 2 for 1, and 1 for 2.
        EXPECT_FALSE(sidebar.structureRows()[3 - index]->isMarked()) << "one mark at a time";
    }
    QDragLeaveEvent leave;
    // Leaving the marked row takes the line away, so an abandoned drag leaves no trace.
    QApplication::sendEvent(sidebar.structureRows()[2], &leave);
    EXPECT_FALSE(sidebar.dropLine()->isVisible());

    // The picture under the pointer is the name on the section's colour, not the whole row.
    SidebarRow& row = *sidebar.structureRows()[1];
    const QImage picture = row.dragPicture().toImage();
    EXPECT_LT(picture.width(), row.width());
    // Three pixels in from the left, half way down: the picture's ground beside the name.
    EXPECT_EQ(picture.pixelColor(3, picture.height() / 2).rgb(), BrandColor::music().color(&row).rgb())
        << "a B section's colour";
}

TEST_F(SongEditorWindowTest, TheAddListOffersTheChartsSectionsThenNewOnesAndClosesOnAPick)
{
    auto window = open(uuidOf(stored));
    SectionSidebar& sidebar = *window->sidebar();
    QTest::mouseClick(sidebar.addButton(), Qt::LeftButton);
    ScoreDropdownList* list = sidebar.addPassageList();
    ASSERT_NE(list, nullptr);
    const QString creates = QStringLiteral(", ") + localized("backing.structure.create");
    // The chart's own sections come by their bare names. The others are spoken with the added word
    // that tells that picking them creates a section.
    const std::vector<QString> expected{QStringLiteral("A"),
                                        QStringLiteral("B"),
                                        QStringLiteral("Intro") + creates,
                                        QStringLiteral("Verse") + creates,
                                        QStringLiteral("Chorus") + creates,
                                        QStringLiteral("Bridge") + creates};
    for (std::size_t index = 0; index < expected.size(); ++index) {
        EXPECT_EQ(list->spokenLabel(index), expected[index]) << index;
    }
    EXPECT_EQ(list->spokenLabel(list->count() - 1), QStringLiteral("D") + creates);
    // Counted from 0, entry 5 is Bridge: A, B, Intro, Verse, Chorus, Bridge.
    list->pick(5);
    QApplication::processEvents();
    EXPECT_EQ(sidebar.addPassageList(), nullptr) << "the pick closes the list";
    // The picked section is played last, after the two that were there.
    EXPECT_EQ(window->controller().chart().form, (std::vector<std::string>{"A", "B", "Bridge"}));
}

TEST_F(SongEditorWindowTest, TheSidebarSpringsToItsOtherWidthOnlyWhenToggled)
{
    auto window = open(uuidOf(stored));
    SectionSidebar& sidebar = *window->sidebar();
    QTest::mouseClick(sidebar.toggleButton(), Qt::LeftButton);
    // Checked straight after the click, before events run again: the change of width has begun but
    // is not finished.
    EXPECT_TRUE(sidebar.isResizing());
    EXPECT_GT(sidebar.width(), SectionSidebar::collapsedWidth) << "it starts from where it was";
    EXPECT_TRUE(QTest::qWaitFor([&] { return sidebar.isResizing() == false; }));
    EXPECT_EQ(sidebar.width(), SectionSidebar::collapsedWidth);
    // The switch belongs to the whole process, so it goes back on right after the click. The click
    // has already chosen between moving and jumping by then.
    BrandMotion::setAnimationsEnabled(false);
    QTest::mouseClick(sidebar.toggleButton(), Qt::LeftButton);
    BrandMotion::setAnimationsEnabled(true);
    EXPECT_FALSE(sidebar.isResizing());
    EXPECT_EQ(sidebar.width(), SectionSidebar::expandedWidth) << "without animations it jumps";
}

TEST_F(SongEditorWindowTest, ALongSectionNameIsCutShortBeforeTheRowsMarks)
{
    stored = test::songWithChart("Stored", "[A] C | [Xylophonepassagemuchtoolong] F | [X] G |");
    auto window = open(uuidOf(stored));
    SectionSidebar& sidebar = *window->sidebar();
    // The second and third sections have one bar each, so their rows carry the same count and
    // differ in the name.
    ASSERT_EQ(sidebar.sectionRows().size(), 3u);
    const auto marksOf = [](SidebarRow* row) {
        const QImage image = row->grab().toImage();
        // From the bar count's left edge to the row's end.
        const int marks =
            static_cast<int>(
                std::ceil(QFontMetricsF(BrandType::font(10, QFont::Normal))
                              .horizontalAdvance(localizedFormat("backing.section.bars", {std::int64_t{1}}))))
            + 8;
        // Cuts off the trailing end of the row: the width of the bar count in its own font,
        // rounded up, and 8 more. A name that ran into the count would make the two strips differ.
        return image.copy(image.width() - marks, 0, marks, image.height());
    };
    EXPECT_EQ(marksOf(sidebar.sectionRows()[1]), marksOf(sidebar.sectionRows()[2]))
        << "the bar count is drawn alone, whatever the name's length";
}

TEST_F(SongEditorWindowTest, ALongSectionNameOrItsUnusedTagEndsTheSpacingAndTheLeastSpaceBeforeTheMarks)
{
    // The row's line keeps 8 after the name, a spacer of at least 4, then 8 before the marks.
    constexpr int gapBeforeMarks = 8 + 4 + 8;
    // The columns drawn on: the row's top line is bare ground, the texts lie lower.
    const auto inked = [](SidebarRow* row) {
        // A column counts as drawn on when a pixel in it differs from the pixel at the top of the
        // same column. The first and last four lines are left out.
        const QImage image = row->grab().toImage();
        std::vector<bool> columns(static_cast<std::size_t>(image.width()), false);
        for (int x = 0; x < image.width(); ++x)
            for (int y = 4; y < image.height() - 4; ++y)
                columns[static_cast<std::size_t>(x)] =
                    columns[static_cast<std::size_t>(x)] || image.pixel(x, y) != image.pixel(x, 0);
        return columns;
    };
    // A row with a short name and the same marks shows where the marks begin.
    const auto gap = [&](SidebarRow* longName, SidebarRow* shortName) {
        // The search begins at the middle of the short row, past its name, and goes right to the
        // first drawn column, where the marks begin. In the long row it goes left from there over
        // blank columns to the end of the text. With marks from 180 and a last drawn column of
        // 159, end is 160 and the gap is 20.
        const std::vector<bool> marks = inked(shortName);
        std::size_t marksLeft = marks.size() / 2;
        while (marksLeft < marks.size() && !marks[marksLeft])
            ++marksLeft;
        const std::vector<bool> name = inked(longName);
        std::size_t end = marksLeft;
        while (end > 0 && !name[end - 1])
            --end;
        return static_cast<int>(marksLeft - end);
    };
    stored = test::songWithChart("Stored", "[A] C | [Xylophonepassagemuchtoolong] F | [X] G |");
    auto window = open(uuidOf(stored));
    const auto& rows = window->sidebar()->sectionRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_GE(gap(rows[1], rows[2]), gapBeforeMarks) << "a used row's long name";

    stored = test::songWithChart("Other", "[A] C | [Xylophonepassagemuchtoolong] F | [X] G |");
    // The order of play leaves the long section out, so its row also carries the unused tag and
    // the gap is measured from the end of that tag. X is played and has no tag, so it still shows
    // where the marks begin.
    stored.chart.form = std::vector<std::string>{"A", "X"};
    auto unused = open(uuidOf(stored));
    const auto& unusedRows = unused->sidebar()->sectionRows();
    ASSERT_EQ(unusedRows.size(), 3u);
    EXPECT_GE(gap(unusedRows[1], unusedRows[2]), gapBeforeMarks) << "the unused tag after a long name";
}

TEST_F(SongEditorWindowTest, APassageOfTheChosenSectionIsToldSelectedAndDrawnLikeTheOthers)
{
    auto window = open(uuidOf(stored));
    const auto rows = window->sidebar()->structureRows();
    ASSERT_EQ(rows.size(), 2u);
    // The cursor starts in section A, so its passage is the selected one.
    ASSERT_TRUE(rows[0]->isSelected());
    ASSERT_FALSE(rows[1]->isSelected());
    // Just over the chip's top edge, where nothing but the sidebar's ground is drawn.
    const auto overTheChip = [](SidebarRow* row) {
        // Read in the middle of the topmost line of pixels. A selection that drew a ring or a
        // shadow beyond the chip would show as a difference between the two rows.
        return row->grab().toImage().pixelColor(row->width() / 2, 0).rgba();
    };
    EXPECT_EQ(overTheChip(rows[0]), overTheChip(rows[1]));
}

TEST_F(SongEditorWindowTest, TheCollapsedSidebarShowsChipsAndIsRemembered)
{
    QDir().mkpath(QStringLiteral(QV_TEST_OUTPUT_DIR));
    {
        // The inner block destroys the first window before the next one opens. What the second
        // window knows can then only come from the defaults that both share.
        auto window = open(uuidOf(stored));
        EXPECT_EQ(window->sidebar()->toggleButton()->toolTip(), QStringLiteral("Hide Sections"));
        QTest::mouseClick(window->sidebar()->toggleButton(), Qt::LeftButton);
    }
    auto window = open(uuidOf(stored));
    SectionSidebar& sidebar = *window->sidebar();
    EXPECT_TRUE(sidebar.isCollapsed()) << "the choice outlives the window";
    EXPECT_EQ(sidebar.width(), SectionSidebar::collapsedWidth);
    EXPECT_EQ(sidebar.toggleButton()->toolTip(), QStringLiteral("Show Sections"));
    ASSERT_EQ(sidebar.sectionRows().size(), 2u);
    // The chips' 30 pt faces stand 10 pt apart and 10 pt under the toggle; the selection ring
    // round a chip takes no room.
    const auto face = [](const QWidget* chip) { return chip->geometry().adjusted(3, 3, -3, -3); };
    const QRect first = face(sidebar.sectionRows()[0]);
    EXPECT_EQ(first.size(), QSize(30, 30));
    // The 1 is taken off because QRect::bottom() is the last row inside the rectangle, so the
    // result is the free space.
    EXPECT_EQ(first.top() - sidebar.toggleButton()->geometry().bottom() - 1, 10);
    EXPECT_EQ(face(sidebar.sectionRows()[1]).top() - first.bottom() - 1, 10);
    SidebarRow& chip = *sidebar.sectionRows()[1];
    const QImage image = chip.grab().toImage();
    const QColor drawn = image.pixelColor(chip.width() / 2, 6);
    EXPECT_EQ(drawn.rgb(), BrandColor::music().color(&chip).rgb())
        << "a B section is drawn in the music colour";
    window->grab().save(QStringLiteral(QV_TEST_OUTPUT_DIR "/song-editor-collapsed.png"));
    QTest::mouseClick(&chip, Qt::LeftButton);
    EXPECT_EQ(window->sectionPane()->nameMenu()->field()->shownLabel(), QStringLiteral("B"));
    // The chips and the full list share one toggle, so the same click leads back.
    QTest::mouseClick(sidebar.toggleButton(), Qt::LeftButton);
    EXPECT_FALSE(sidebar.isCollapsed());
}

// The sound panel works on a session. For a library song that is a copy, kept in step with the
// draft both ways, so that editing a stored song does not change what is playing.
TEST_F(SongEditorWindowTest, ALibrarySongsSoundIsEditedThroughAPrivateCopy)
{
    auto window = open(uuidOf(stored));
    // Kept to show at the end that the playing session's sound did not change.
    const BackingSound playing = session.sound();
    window->showPane(SongEditorWindow::Pane::sound);
    ASSERT_NE(window->soundPanel(), nullptr);
    BackingSession& copy = window->soundSession();
    ASSERT_NE(&copy, &session);
    SongEditorController& editor = window->controller();
    // Loading the song into the copy changes the copy's sound. That change must not come back to
    // the draft as an edit.
    EXPECT_FALSE(editor.draft().canUndo()) << "loading the copy is no edit";
    EXPECT_FALSE(editor.draft().song().sound) << "a song without a sound of its own keeps none";

    BackingSound louder = copy.sound();
    louder.drumPlay = "even8";
    // A change made on the copy arrives in the draft as one undo step. The keys set below are a
    // second one.
    copy.setSound(louder);
    EXPECT_EQ(editor.draft().song().sound, louder);
    EXPECT_TRUE(editor.hasPendingChanges());
    EXPECT_EQ(editor.draft().historySize(), 1u);
    copy.setKeys(BackingResources::Keys::organ);
    EXPECT_EQ(editor.draft().keys(), BackingResources::Keys::organ);

    // Two undos for the sound and the keys. The draft then writes its state back into the copy,
    // and recording that write would make each undo an edit of its own.
    editor.undo();
    editor.undo();
    // The song has no sound of its own, so the copy goes back to the default one.
    EXPECT_EQ(copy.sound(), BackingSound{}) << "undo reaches the panel";
    EXPECT_EQ(editor.draft().historySize(), 0u) << "and records nothing new";
    EXPECT_EQ(session.sound(), playing) << "the playing session is left alone";

    // The other direction: an edit of the draft reaches the copy.
    editor.editSong([](SongDraft& draft) { draft.setStyle(*BackingStyle::named("funk")); });
    EXPECT_EQ(copy.style().id, "funk");
    window->showPane(SongEditorWindow::Pane::grid);
    EXPECT_EQ(window->soundPanel(), nullptr);
}

TEST_F(SongEditorWindowTest, ThePlayingSongsSoundIsEditedAtOnceAndItsTitleToo)
{
    session.loadSong(stored);
    auto window = open(SongEditorWindow::currentSongID);
    window->paneSwitch()->selected(QVariant(static_cast<int>(SongEditorWindow::Pane::sound)));
    EXPECT_EQ(window->pane(), SongEditorWindow::Pane::sound);
    // For the playing song the panel works on the session itself, so its changes are heard without
    // an apply.
    EXPECT_EQ(&window->soundSession(), &session);
    BackingSound sound = session.sound();
    sound.drumPlay = "even8";
    session.setSound(sound);
    EXPECT_FALSE(window->controller().hasPendingChanges()) << "the sound is no pending edit";

    auto* title = window->findChild<QLineEdit*>(QStringLiteral("songTitle"));
    ASSERT_NE(title, nullptr);
    // The character is typed at the end of the title the field already holds. Each key renames the
    // session, which leaves nothing to apply.
    QTest::keyClicks(title, QStringLiteral("!"));
    EXPECT_EQ(session.title(), "Stored!") << "the session is renamed at once";
    EXPECT_FALSE(window->controller().hasPendingChanges());
    // A title set from elsewhere comes back into the window's caption.
    session.setTitle("Renamed");
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral("Renamed")));
}

TEST_F(SongEditorWindowTest, ApplyKeepsTheSessionsTransposition)
{
    // Set before the song is loaded and before the window opens, since both take the song as it is
    // then.
    stored.transposition = 2;
    session.loadSong(stored);
    auto window = open(SongEditorWindow::currentSongID);
    SongEditorController& editor = window->controller();
    // Both sides are transposed: the written C of bar 0 is a D in the editor and in the session.
    EXPECT_EQ(barsText(editor.chart()), barsText(session.chart())) << "the editor shows the chart as played";
    editor.select(0, 0);
    editor.deleteChord();
    editor.applyToSession();
    EXPECT_EQ(session.transposition(), 2);
    EXPECT_TRUE(session.writtenChart().bars[0].chords.empty());
    // Bar 1 is still the written F and not the G that was shown. The transposition has not been
    // worked into the chart by applying it.
    EXPECT_EQ(session.writtenChart().bars[1], stored.chart.bars[1]);
    // The window passes the session's change on to its controller, and following it leaves nothing
    // pending.
    session.setTransposition(5);
    EXPECT_EQ(editor.draft().transposition(), 5) << "a transposition made elsewhere is followed";
    EXPECT_FALSE(editor.hasPendingChanges());
}

TEST_F(SongEditorWindowTest, TheHeaderAndTheMenuBarFollowTheDraft)
{
    auto window = open(std::nullopt);
    SongEditorController& editor = window->controller();
    // Reads the registry anew at each call, so that a check sees the state after the step before
    // it and not an older copy.
    const auto values = [&] { return FocusedValuesRegistry::shared().valuesFor(window.get()); };
    ASSERT_TRUE(values().scoreEditingActions);
    EXPECT_FALSE(window->undoButton()->isEnabled());
    EXPECT_FALSE(window->saveButton()->isEnabled());
    EXPECT_FALSE(values().scoreEditingActions->canUndo);
    // Holds because SetUp emptied the shared clipboard.
    EXPECT_FALSE(values().scoreEditingActions->canPaste) << "nothing copied yet";
    for (QAbstractButton* button : {window->undoButton(), window->saveButton()}) {
        const QFont face = static_cast<BrandButton*>(button)->labelFont();
        EXPECT_EQ(face.pixelSize(), 11) << "the toolbar's caption face";
        EXPECT_EQ(face.weight(), QFont::DemiBold);
    }

    window->activateWindow();
    // A widget has the keyboard focus only in an active window, and the focus checks below rest on
    // that.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // The dot may take its place in the header while dark; whether it is told depends on the
    // invisible state its interface reports.
    const auto dotTold = [&] {
        return !QAccessible::queryAccessibleInterface(window->modifiedDot())->state().invisible;
    };
    EXPECT_FALSE(dotTold()) << "a dark dot is not told";
    window->titleField()->setFocus();
    // Typing makes the song differ from what is stored, so Save and the dot light up. The title is
    // kept out of the history, so undo stays dark.
    QTest::keyClicks(window->titleField(), QStringLiteral("Blue"));
    EXPECT_TRUE(window->saveButton()->isEnabled()) << "a typed title is a change";
    EXPECT_TRUE(dotTold());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(window->modifiedDot())->text(QAccessible::Name),
              localized("backing.library.modified"));
    EXPECT_FALSE(window->undoButton()->isEnabled()) << "but not an undo step";
    // While the title is being typed, the chart's selection is withdrawn from the menu, so that
    // Copy and Delete are not offered for a chord.
    EXPECT_FALSE(values().scoreEditingActions->hasSelection) << "the title has the keyboard";
    QTest::keyClick(window->titleField(), Qt::Key_Return);
    EXPECT_TRUE(window->grid()->hasFocus()) << "Return gives the keyboard back to the chart";
    EXPECT_TRUE(values().scoreEditingActions->hasSelection);

    editor.select(0, 0);
    editor.editChart([](ChordChart& chart) { chart.bars[0].chords = {{0, "E7"}}; });
    // Called as the menu bar would call it, without a key or a click on the grid.
    values().scoreEditingActions->copySelection();
    EXPECT_TRUE(values().scoreEditingActions->canPaste);
    EXPECT_TRUE(values().scoreEditingActions->canUndo);
    EXPECT_EQ(values().scoreEditingActions->origin, "grille « Blue »");
    // The E7 goes from beat 0 to beat 1 of the same bar.
    values().scoreEditingActions->nudge(1);
    EXPECT_EQ(editor.selectedBar(), 0);
    EXPECT_EQ(editor.selectedBeat(), 1) << "the selection follows the nudged chord";

    ASSERT_TRUE(values().newDocumentAction);
    EXPECT_EQ(values().newDocumentAction->title, localized("backing.library.new"));
    // The window does not make the new song itself; it calls the function given to it in open(),
    // which counts.
    values().newDocumentAction->perform();
    EXPECT_EQ(newSongs, 1);

    values().scoreEditingActions->save();
    // The draft had no stored song until now. After this it is equal to the stored one, so Save
    // goes dark while the steps back remain.
    EXPECT_TRUE(editor.draft().saved()) << "Save stores the new song";
    EXPECT_FALSE(window->saveButton()->isEnabled());
    EXPECT_TRUE(window->undoButton()->isEnabled()) << "the history outlives a save";
}

// The close question stands in the alert itself, not only in its caption, which a window
// manager may cut; Cancel leaves the window and its edits as they were.
TEST_F(SongEditorWindowTest, TheCloseQuestionShowsItsTitleInItsText)
{
    // The two rounds take the two wordings: a new song asks about saving, the playing song about
    // applying its edits.
    for (const bool playing : {false, true}) {
        auto window = open(playing ? std::optional(SongEditorWindow::currentSongID) : std::nullopt);
        window->controller().editChart([](ChordChart& chart) { chart.bars[0].chords = {{0, "E7"}}; });
        ASSERT_TRUE(window->controller().hasPendingChanges());
        QString text;
        QString detail;
        // close() does not return before the question is answered. The timer is therefore set
        // first and fires inside the question's own event loop, where it reads the texts and
        // presses the button.
        QTimer::singleShot(0, [&] {
            auto* question = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // Ends the lambda alone when it fails; the checks after close() still run.
            ASSERT_NE(question, nullptr);
            text = question->text();
            detail = question->informativeText();
            // The button is found by its role, since its text changes with the language.
            for (QAbstractButton* button : question->buttons())
                if (question->buttonRole(button) == QMessageBox::RejectRole)
                    button->click();
        });
        window->close();
        EXPECT_EQ(text, localized(playing ? "backing.editor.close.title" : "scores.close.title"));
        EXPECT_EQ(detail, localized(playing ? "backing.editor.close.why" : "scores.close.why"));
        EXPECT_TRUE(window->isVisible()) << "Cancel keeps the window";
        EXPECT_TRUE(window->controller().hasPendingChanges());
    }
}

TEST_F(SongEditorWindowTest, ThePlayingSongsMeterIsAPendingEdit)
{
    // The chord on beat 3 is there to be lost: it has no place in a bar of three beats.
    stored.chart = chartOf("| C . . G | F |");
    session.loadSong(stored);
    auto window = open(SongEditorWindow::currentSongID);
    EXPECT_EQ(window->settings(), nullptr) << "the playing song has no settings row";
    ASSERT_NE(window->meterMenu(), nullptr);
    EXPECT_EQ(window->meterMenu()->field()->shownLabel(), QStringLiteral("4/4"));
    // A click on the field opens its list, and the list then takes the keys. One step down from
    // 4/4 is 3/4.
    QTest::mouseClick(window->meterMenu()->field(), Qt::LeftButton);
    QFrame* list = window->meterMenu()->field()->list();
    ASSERT_NE(list, nullptr);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(barsText(window->controller().chart()), barsText("| C . . | F |", Meter::threeFour));
    EXPECT_EQ(window->meterMenu()->field()->shownLabel(), QStringLiteral("3/4"));
    EXPECT_TRUE(window->controller().hasPendingChanges());
    // The G is gone from the draft only. The session keeps the written chart with its four beats
    // until the edit is applied.
    EXPECT_EQ(session.writtenChart(), stored.chart) << "not played before it is applied";
}

// The song's own bass line opens in the editor the window was given.
TEST_F(SongEditorWindowTest, TheSongsOwnLineOpensInTheGivenEditor)
{
    auto window = open(uuidOf(stored));
    SongSettingsRow& settings = *window->settings();
    QTest::mouseClick(settings.bassMenu()->field(), Qt::LeftButton);
    // End goes to the last entry, which is the song's own line, and Return picks it. The controls
    // for the line show from then on.
    QTest::keyClick(settings.bassMenu()->field()->list(), Qt::Key_End);
    QTest::keyClick(settings.bassMenu()->field()->list(), Qt::Key_Return);
    ASSERT_TRUE(settings.lineControls()->isVisibleTo(&settings));
    auto* write = settings.lineControls()->findChild<QAbstractButton*>();
    ASSERT_NE(write, nullptr);
    QTest::mouseClick(write, Qt::LeftButton);
    // The click reaches the function given to the window in open(), which notes the line it was
    // asked to open.
    EXPECT_EQ(openedLines.size(), 1u);
}

TEST_F(SongEditorWindowTest, TheSettingsRowEditsTheDraftOneUndoStepAtATime)
{
    auto window = open(uuidOf(stored));
    SongSettingsRow& settings = *window->settings();
    SongEditorController& editor = window->controller();
    // Narrower than the width open() gives, so that the row no longer fits on one line.
    window->resize(700, 640);
    QApplication::processEvents();
    const QImage panel = settings.grab().toImage();
    EXPECT_EQ(panel.pixelColor(settings.width() / 2, 5).rgb(), BrandColor::surface().color(&settings).rgb())
        << "the row sits on a panel";
    // Positions are mapped into the row, since the menus may lie in containers of their own.
    const QWidget* style = settings.styleMenu();
    const auto* bass = settings.bassMenu();
    EXPECT_GT(bass->mapTo(&settings, QPoint()).y(), style->mapTo(&settings, QPoint()).y() + style->height())
        << "a narrow window wraps the row onto a second line";
    EXPECT_LE(bass->mapTo(&settings, QPoint(bass->width(), 0)).x(), settings.width()) << "within the window";
    // A key without a text would come back as the key itself, which begins with this prefix.
    for (const auto& option : settings.keysMenu()->field()->options())
        EXPECT_FALSE(option.label.startsWith(QStringLiteral("backing."))) << "every instrument has its text";
    // The transposition is kept from 0 to 11, so one step below 0 is 11. From C that is B major,
    // the key with five sharps. The step up gives 12, which is 0 again.
    settings.stepTransposition(-1);
    EXPECT_EQ(editor.draft().transposition(), 11);
    EXPECT_EQ(settings.keyMenu()->field()->shownLabel(), ScoreFacts::keyName(KeySignature(5, false)));
    settings.stepTransposition(1);
    EXPECT_EQ(editor.draft().transposition(), 0);

    // The field takes any number and limits it when it is committed: 400 becomes 300.
    settings.tempoField()->lineEdit()->setText(QStringLiteral("400"));
    settings.tempoField()->commit();
    EXPECT_EQ(editor.draft().song().tempo, 300);

    ASSERT_NE(settings.lineControls(), nullptr);
    // Hidden until the bass plays the song's own line, which the keys below choose.
    EXPECT_FALSE(settings.lineControls()->isVisibleTo(&settings));
    QTest::mouseClick(settings.bassMenu()->field(), Qt::LeftButton);
    QTest::keyClick(settings.bassMenu()->field()->list(), Qt::Key_End);
    QTest::keyClick(settings.bassMenu()->field()->list(), Qt::Key_Return);
    EXPECT_EQ(editor.draft().song().bassMode(), BassMode::custom);
    EXPECT_TRUE(settings.lineControls()->isVisibleTo(&settings)) << "the song's own line shows with its mode";
    EXPECT_EQ(window->soundSession().bassMode(), BassMode::custom)
        << "the line controls read the draft's song";

    const auto steps = editor.draft().historySize();
    EXPECT_EQ(steps, 4u) << "two steps of the key, the tempo and the bass line";
    // Undoing the recorded steps has to give back the whole song and not just its chart. The
    // comparison covers key, tempo and bass together.
    for (std::size_t step = 0; step < steps; ++step)
        editor.undo();
    EXPECT_EQ(editor.draft().song(), stored);
}

TEST_F(SongEditorWindowTest, TheBarMenuInsertsMarksAndDeletesBars)
{
    auto window = open(uuidOf(stored));
    GridEditorView& grid = *window->grid();
    SongEditorController& editor = window->controller();
    const auto entry = [&](std::int64_t bar, int at) {
        std::unique_ptr<QMenu> menu(grid.barMenu(bar));
        // The action belongs to its menu, so the two are returned together and the menu lives
        // until the action has been triggered. std::move is only a cast here: the actions are read
        // before the pair's constructor takes the menu over.
        return std::pair(std::move(menu), menu->actions()[at]);
    };
    {
        // Inserting on bar 3 puts the new bar behind it, at 4, and the selection moves there.
        auto [menu, insert] = entry(3, 0);
        insert->trigger();
    }
    EXPECT_EQ(editor.chart().bars.size(), 9u);
    EXPECT_EQ(editor.selectedBar(), 4);
    EXPECT_TRUE(editor.chart().bars[4].chords.empty()) << "a blank bar after the fourth";
    {
        // Gives bar 0 a break first, so that the stop chosen next has something to replace.
        auto [menu, breakEntry] = entry(0, 3);
        breakEntry->trigger();
    }
    {
        auto [menu, stop] = entry(0, 4);
        // Each menu is built for the chart of the moment: bar 0 has a break now, so stop is
        // offered unticked.
        EXPECT_FALSE(stop->isChecked());
        stop->trigger();
    }
    EXPECT_EQ(editor.chart().bars[0].hit, BarHit::stop) << "stop replaces break";
    {
        auto [menu, crash] = entry(0, 5);
        EXPECT_FALSE(crash->isEnabled()) << "no crash on a stop";
    }
    {
        auto [menu, remove] = entry(0, 7);
        // The ninth bar was the inserted one, so taking bar 0 away leaves eight. The selection
        // goes to the bar that moves up into its place.
        remove->trigger();
    }
    EXPECT_EQ(editor.chart().bars.size(), 8u);
    EXPECT_EQ(editor.selectedBar(), 0);
    editor.undo();
    // The deleted bar comes back with the mark it had, not as a blank one.
    EXPECT_EQ(editor.chart().bars[0].hit, BarHit::stop);
}

} // namespace
} // namespace qv
