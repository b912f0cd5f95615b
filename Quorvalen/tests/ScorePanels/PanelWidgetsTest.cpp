/*
 * Drives the score editor's pickers, sheets, canvas and popups as real widgets, through clicks,
 * keys and direct calls, and checks the outcome in the editor's score, in geometry, in rendered
 * pixels and in what assistive technology hears. Most tests share a fixture that opens a small
 * stored score in a controller; sheets and pickers report through callbacks, which a test either
 * records, wires to that controller or leaves empty. Undo steps are counted as differences in the
 * draft's revision. Geometry is read after a relayout or after events are processed, and widgets
 * that may have been rebuilt are looked up again.
 */
#include "../Help/HoveredTopic.h"
#include "../ScoreEditor/ScoreEditorFixtures.h"

#include "BackingWidgets/ChordLabels.h"
#include "Notation/EngravingInk.h"
#include "Scales/ScaleTexts.h"
#include "ScoreEditor/EditorPalette.h"
#include "ScoreEditor/EditorSheets.h"
#include "ScoreEditor/ScoreEditorCanvas.h"
#include "ScoreEditor/ToolPanelHeader.h"
#include "ScorePanels/GridPreview.h"
#include "ScorePanels/HarmonicGridSheet.h"
#include "ScorePanels/LyricsSheet.h"
#include "ScorePanels/MarkHelpTexts.h"
#include "ScorePanels/MarksBandDrawing.h"
#include "ScorePanels/NoteLinkPickers.h"
#include "ScorePanels/RootChip.h"
#include "ScorePanels/ScalePaletteNames.h"
#include "ScorePanels/ScalePalettePicker.h"
#include "ScorePanels/ScalePaletteRows.h"
#include "ScorePanels/SheetChip.h"
#include "ScoreWidgets/ScoreDropdownList.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Views/TokenLabel.h"
#include "Shell/Views/ValueStepper.h"

#include "QuorvalenDesign/BrandAppearance.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenModels/Theory/Scale.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace qv {
namespace {

// Opens a fresh score for every test. The widgets under test are locals of the test body, so they
// are destroyed before the controller they refer to.
class ScorePanelsTest : public test::ScoreEditorTest {
protected:
    void SetUp() override
    {
        Score score = test::makeScore("Panels", 4);
        // Note i sits on fret i, so an index doubles as a fret number. The grace test relies on
        // this: two frets below note 3 is fret 1, while two below note 1 would be fret -1.
        for (std::size_t i = 0; i < score.notes.size(); ++i)
            score.notes[i] = score.notes[i].withPosition(TabPosition{2, static_cast<std::int64_t>(i)});
        editor = openStored(score);
        ids = noteIDs(*editor);
    }

    std::unique_ptr<ScoreEditorController> editor;
    // Taken once after opening; pick() chooses from them by index to build a selection.
    std::vector<Uuid> ids;
};

// Each palette picker hands one choice to the editor, which makes it one undo step.
TEST_F(ScorePanelsTest, PickersChangeTheSelectionInOneStepEach)
{
    EditorPalette palette(*editor);
    GracePicker& grace = *palette.gracePicker();
    LinkPicker& link = *palette.linkPicker();
    // Without a selected note there is nothing to change, so both pickers start disabled and wake
    // up with the selection.
    EXPECT_FALSE(grace.isEnabled());
    EXPECT_FALSE(link.isEnabled());
    editor->setSelection(pick(ids, {1, 3}));
    ASSERT_TRUE(grace.isEnabled());
    grace.open();
    ASSERT_NE(grace.list(), nullptr);
    // Read after the list is open, so the expected step of one counts the click alone and would
    // expose a revision made by opening.
    const auto revision = editor->draft().revision;
    // The first choice: a hammer-on from two frets below; note 1 sits on fret 1 and gets none.
    QTest::mouseClick(grace.list()->content(), Qt::LeftButton, {}, grace.list()->rowRect(0).center());
    // Two notes are selected, yet the choice is recorded as a single revision, not one for each
    // note.
    EXPECT_EQ(editor->draft().revision, revision + 1);
    EXPECT_FALSE(editor->score().notes[1].grace());
    ASSERT_TRUE(editor->score().notes[3].grace());
    EXPECT_EQ(editor->score().notes[3].grace()->position(), (TabPosition{2, 1}));
    EXPECT_EQ(grace.current(), std::nullopt) << "note 1, first in score order, has no grace";
    // With note 3 alone selected the picker shows what the click wrote: two frets below, joined by
    // a legato link.
    editor->setSelection(pick(ids, {3}));
    EXPECT_EQ(grace.current(), (GraceChoice{-2, NoteLink::legato}));
    EXPECT_EQ(grace.value(), GraceChoice::label({-2, NoteLink::legato}));

    // A link of none gives the row no value to show, although the choices below still mark none as
    // the selected button.
    EXPECT_FALSE(link.value().has_value());
    link.open();
    ASSERT_NE(link.choices(), nullptr);
    for (NoteLink offered : allNoteLinks) {
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(link.choices()->button(offered));
        ASSERT_NE(spoken, nullptr);
        EXPECT_EQ(spoken->text(QAccessible::Name), linkDisplayName(offered));
        EXPECT_EQ(spoken->state().selected, offered == NoteLink::none)
            << "the current link is the chosen one";
    }
    link.choices()->button(NoteLink::slide)->click();
    // Counted from the revision before the grace was chosen: one step for the grace and one for
    // the link.
    EXPECT_EQ(editor->draft().revision, revision + 2);
    EXPECT_EQ(link.current(), NoteLink::slide);
    EXPECT_EQ(link.value(), linkDisplayName(NoteLink::slide));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&link)->text(QAccessible::Value),
              linkDisplayName(NoteLink::slide));
    editor->undo();
    EXPECT_EQ(editor->score().notes[3].link(), NoteLink::none);
}

TEST(LinkPickerTest, ItsChoicesOpenOverTheRow)
{
    QWidget window;
    // The row at y 460 in a window 560 high has about 100 pixels left beneath it, against 460
    // above.
    window.resize(300, 560);
    // The window is the parent and deletes the picker when it goes out of scope.
    auto* link = new LinkPicker([](NoteLink) {}, &window);
    link->setCurrent(NoteLink::none, true);
    link->move(20, 460);
    window.show();
    link->open();
    ASSERT_NE(link->choices(), nullptr);
    // The row's top is mapped to the screen because the popup's frame is measured there too;
    // comparing with link->y() would mix two coordinate systems.
    EXPECT_LT(link->choices()->frameGeometry().bottom(), link->mapToGlobal(QPoint(0, 0)).y());
    link->choices()->close();
}

// The titles of the panels, sheets and popovers are drawn in capitals and heard as written.
TEST_F(ScorePanelsTest, TitlesDrawnInCapitalsAreHeardAsWritten)
{
    LinkChoices links(NoteLink::none, [](NoteLink) {});
    HarmonicGridSheet grid(
        EditorSheets::gridState(*editor), [](const HarmonicGrid&) {}, [] {});
    LyricsSheet lyrics(
        Lyrics(), 8, [](const Lyrics&) {}, [] {});
    ScalePalettePicker scales({[](const auto&) {}, [](const ScaleChoice&) {}, [](const ScaleChoice&) {}});
    // Opened first, since the tonic and scale titles are looked for in the popover and not in the
    // picker itself.
    scales.open();
    ASSERT_NE(scales.popover(), nullptr);
    EditorPalette palette(*editor);
    ToolPanelHeader header(localized("scores.tools.palette"), QString(), {});
    // Pairs a widget with the key of a title somewhere inside it; a widget with two titles appears
    // twice.
    const struct {
        const QWidget* shown;
        const char* key;
    } cases[] = {{&links, "link.title"},
                 {&grid, "scores.grid.preview"},
                 {&grid, "scores.grid.chords"},
                 {&lyrics, "scores.lyrics.text"},
                 {&lyrics, "scores.lyrics.anchors"},
                 {scales.popover(), "scales.tonic"},
                 {scales.popover(), "scales.scale"},
                 {&palette, "scores.figure"},
                 {&palette, "scores.rests"},
                 {&header, "scores.tools.palette"}};
    for (const auto& [shown, key] : cases) {
        // Labels are found by their capitalised text and then asked for their accessible name.
        // Comparing whole lists makes the check strict: a missing title gives an empty list, a
        // doubled one gives two entries, and one heard in capitals gives the wrong string.
        QStringList heard;
        for (QLabel* label : shown->findChildren<QLabel*>())
            if (label->text() == localized(key).toUpper())
                heard << QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name);
        EXPECT_EQ(heard, QStringList{localized(key)}) << key;
    }
    scales.popover()->close();
}

TEST_F(ScorePanelsTest, GridSheetSavesOnlyATouchedText)
{
    // Two chords in measure 1, on beats 1 and 2, which the sheet writes as one bar.
    HarmonicGrid grid({ChordEntry(Uuid::random(), 1, 1, "C"), ChordEntry(Uuid::random(), 1, 2, "G")});
    editor->commitGrid(grid);
    // Collects a grid for every call, so the size tells how often the sheet has saved.
    std::vector<HarmonicGrid> saved;
    int cancels = 0;
    HarmonicGridSheet sheet(
        EditorSheets::gridState(*editor), [&](const HarmonicGrid& g) { saved.push_back(g); },
        [&] { ++cancels; });
    EXPECT_EQ(sheet.editor()->toPlainText(), QStringLiteral("| C G |"));
    // Nothing has been typed yet, so saving must hand back a grid equal to the one the editor
    // holds.
    sheet.save();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0], editor->score().grid);
    ASSERT_FALSE(sheet.diatonicChips().empty());
    EXPECT_EQ(sheet.diatonicChips()[1]->accessibleName(),
              QString::fromStdString(chordAccessibilityLabel("Dm7", Localizer::shared())))
        << "spoken as a chord, not letter by letter";
    EXPECT_NE(sheet.diatonicChips()[1]->accessibleName(), sheet.diatonicChips()[1]->text());
    // The chip adds its chord with the spaces around it: "| C G |" becomes "| C G | Dm7 ". The bar
    // line chip can then follow directly with "| ", without doubling a space.
    sheet.diatonicChips()[1]->click();
    EXPECT_EQ(sheet.editor()->toPlainText(), QStringLiteral("| C G | Dm7 "));
    sheet.barLineChip()->click();
    EXPECT_EQ(sheet.editor()->toPlainText(), QStringLiteral("| C G | Dm7 | "));
    // C, G and Dm7 make three chords by now.
    EXPECT_TRUE(sheet.countLine()->text().contains(QStringLiteral("3")));
    // Xyz is not read as a chord, so the warning has to appear and name it.
    sheet.editor()->setPlainText(QStringLiteral("| C | Xyz |"));
    // isHidden() is asked rather than isVisible(), because the sheet has not been shown: a child
    // of an unshown window is never visible, whatever its own state.
    EXPECT_FALSE(sheet.warning()->isHidden());
    EXPECT_TRUE(sheet.warning()->text().contains(QStringLiteral("Xyz")));
    sheet.cancel();
    EXPECT_EQ(cancels, 1);
    // Cancelling reaches its own callback and leaves the earlier save as the only one, even though
    // the text has changed since.
    EXPECT_EQ(saved.size(), 1u);
    sheet.toggleAll();
    // Roots count in semitones from C at 0, so root 2 is D.
    sheet.setRoot(2);
    EXPECT_EQ(sheet.chordChips().front()->text(), QStringLiteral("D"));
    EXPECT_TRUE(sheet.rootChips()[2]->isChosen());
}

// The chord bar's chips flow onto further lines within the bar, the diatonic ones 5 points
// apart, the roots and the chords of the open panel 4 points apart; a root picked on screen
// builds its chords in rows that make room for them, however often the panel closes.
TEST_F(ScorePanelsTest, GridSheetChipsFlowWithinTheChordBar)
{
    HarmonicGridSheet sheet(
        EditorSheets::gridState(*editor), [](const HarmonicGrid&) {}, [] {});
    EXPECT_EQ(sheet.barLineChip()->accessibleName(), localized("a11y.grid.barline"));
    // Kept from before the panel opens, for comparison with the chevron afterwards.
    const QImage closed = sheet.allToggle()->icon().pixmap(10).toImage();
    sheet.show();
    sheet.toggleAll();
    // Showing the sheet and opening the panel leave layout work in the event queue; until it has
    // run, the chips' positions mean nothing.
    QCoreApplication::processEvents();
    EXPECT_NE(sheet.allToggle()->icon().pixmap(10).toImage(), closed) << "the chevron turns with the panel";
    QWidget* bar = sheet.barLineChip()->parentWidget();
    // Chips may be nested at different depths, so their rectangles are brought into the bar's own
    // coordinates before they are compared with one another.
    const auto inBar = [&](const QWidget* chip) { return QRect(chip->mapTo(bar, QPoint()), chip->size()); };
    // Fetches the chips afresh on each call, because picking a root builds new chord chips and
    // pointers kept from before could be stale. A failed ASSERT in here leaves just the lambda,
    // not the test.
    const auto checkRows = [&](const char* when) {
        const auto widgets = [](const auto& chips) {
            return std::vector<QWidget*>(chips.begin(), chips.end());
        };
        const struct {
            const char* name;
            std::vector<QWidget*> chips;
            int spacing;
        } rows[] = {{"diatonic", widgets(sheet.diatonicChips()), 5},
                    {"roots", widgets(sheet.rootChips()), 4},
                    {"chords", widgets(sheet.chordChips()), 4}};
        for (const auto& row : rows) {
            ASSERT_GE(row.chips.size(), 2u) << when << " " << row.name;
            std::set<int> tops;
            for (std::size_t i = 0; i < row.chips.size(); ++i) {
                const QRect chip = inBar(row.chips[i]);
                EXPECT_TRUE(row.chips[i]->isVisible()) << when << " " << row.name << " " << i;
                EXPECT_TRUE(QRect(QPoint(), bar->size()).contains(chip))
                    << when << " " << row.name << " " << i;
                tops.insert(chip.top());
                // Spacing is measured between neighbours on the same line; a chip that starts a
                // new line has no neighbour to its left. QRect::right() is the last pixel inside,
                // hence the -1: a chip ending at pixel 29 and the next starting at 34 are 34 - 29
                // - 1 = 4 apart.
                if (i > 0 && inBar(row.chips[i - 1]).top() == chip.top()) {
                    EXPECT_EQ(chip.left() - inBar(row.chips[i - 1]).right() - 1, row.spacing)
                        << when << " " << row.name << " " << i;
                }
            }
            if (std::string(row.name) == "chords") {
                // One distinct top would mean a single line, so at least two show that the chords
                // have wrapped.
                EXPECT_GT(tops.size(), 1u) << when << ": the chords wrap onto further lines";
                // The last pixel row of a bar 100 high is 99. A bar that reserved room for more
                // lines than the chips fill would end lower than its last chip.
                EXPECT_EQ(inBar(row.chips.back()).bottom(), bar->height() - 1)
                    << when << ": the bar ends with its last line of chips, not one chip a line further";
            }
        }
    };
    checkRows("opened");
    sheet.rootChips()[2]->click();
    // The new chord chips get their places only once the queued layout has run.
    QCoreApplication::processEvents();
    ASSERT_EQ(sheet.chordChips().size(), 42u);
    EXPECT_EQ(sheet.chordChips().front()->text(), QStringLiteral("D"));
    EXPECT_TRUE(sheet.rootChips()[2]->isChosen());
    EXPECT_FALSE(sheet.rootChips()[0]->isChosen());
    checkRows("root D picked");
    // Closes and opens the panel with no events processed in between, so the second change meets a
    // layout that has not yet settled from the first.
    sheet.toggleAll();
    sheet.toggleAll();
    QCoreApplication::processEvents();
    checkRows("closed and opened again");
}

// The roots are choices, not chords: clear inside but for the chosen one, which takes the
// accent; the chord chips keep their faint plate.
TEST_F(ScorePanelsTest, GridSheetRootsWearTheChoiceFrame)
{
    HarmonicGridSheet sheet(
        EditorSheets::gridState(*editor), [](const HarmonicGrid&) {}, [] {});
    // Renders a chip by itself and returns the colour 3 pixels in from its left edge at half
    // height, past the rim. DrawChildren without the window background leaves the image
    // transparent except where the chip itself paints, so alpha 0 means no fill. The resize stands
    // in for a layout, as the sheet is not shown.
    const auto inside = [](QWidget& chip) {
        chip.resize(chip.sizeHint());
        QImage image(chip.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        chip.render(&image, {}, {}, QWidget::DrawChildren);
        return image.pixelColor(3, chip.height() / 2);
    };
    RootChip& chosen = *sheet.rootChips()[static_cast<std::size_t>(sheet.state().root())];
    // The remainder keeps the neighbour within the 12 roots: after root 11 comes root 0.
    RootChip& other = *sheet.rootChips()[(static_cast<std::size_t>(sheet.state().root()) + 1) % 12];
    ASSERT_TRUE(chosen.isChosen());
    EXPECT_EQ(inside(other).alpha(), 0) << "an idle root is only a rim";
    EXPECT_GT(inside(chosen).alpha(), 0);
    // Some red or blue in the fill rules out plain black.
    EXPECT_GT(inside(chosen).blue() + inside(chosen).red(), 0);
    EXPECT_GT(inside(*sheet.chordChips().front()).alpha(), 0) << "a chord keeps its plate";
    // The choice must be heard as well as seen, so the accessible state has to agree with the
    // frame.
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(&chosen)->state().selected);
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(&other)->state().selected);
}

TEST_F(ScorePanelsTest, GridSheetReportsTheQuickHelpOfItsParts)
{
    HarmonicGridSheet sheet(
        EditorSheets::gridState(*editor), [](const HarmonicGrid&) {}, [] {});
    // A scroll area holds its content inside a viewport, so the area itself is two parents up. The
    // assertion after this catches a changed nesting before the topics are compared.
    QWidget* previewScroll = sheet.preview()->parentWidget()->parentWidget();
    ASSERT_NE(qobject_cast<QScrollArea*>(previewScroll), nullptr);
    using test::hoveredTopic;
    EXPECT_EQ(hoveredTopic(sheet.editor()), QStringLiteral("guide.partitions.grid.text"));
    EXPECT_EQ(hoveredTopic(sheet.barLineChip()->parentWidget()),
              QStringLiteral("guide.partitions.grid.chords"));
    EXPECT_EQ(hoveredTopic(previewScroll), QStringLiteral("guide.partitions.grid.preview"));
    // Save and cancel are recognised by their texts, and other buttons are passed over. The count
    // matters because the loop would pass without comparing a topic if neither text were found.
    int buttons = 0;
    for (QPushButton* button : sheet.findChildren<QPushButton*>()) {
        if (button->text() != localized("scores.save") && button->text() != localized("scores.cancel"))
            continue;
        ++buttons;
        EXPECT_EQ(hoveredTopic(button), QStringLiteral("guide.partitions.grid.save"))
            << button->text().toStdString();
    }
    EXPECT_EQ(buttons, 2);
}

// In the grid's floating panel, which may be taller than the sheet, the rows stay 12 points
// apart at the top.
TEST_F(ScorePanelsTest, GridSheetRowsStayTogetherInATallerPanel)
{
    HarmonicGridSheet sheet(
        EditorSheets::gridState(*editor), [](const HarmonicGrid&) {}, [] {});
    // The 300 extra pixels have to go below the rows; a layout that shared them out would widen
    // the gaps measured here.
    sheet.resize(640, sheet.sizeHint().height() + 300);
    sheet.show();
    QCoreApplication::processEvents();
    // Labels deeper inside, such as those of the chord bar, would disturb the order; among the
    // direct children the first two are the title and the hint.
    const QList<QLabel*> labels = sheet.findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    ASSERT_GE(labels.size(), 2);
    // QRect::bottom() is the last pixel row inside, so a title ending at 29 and a hint starting at
    // 42 are 42 - 29 - 1 = 12 apart.
    EXPECT_EQ(labels[1]->geometry().top() - labels[0]->geometry().bottom() - 1, 12) << "title, then hint";
    EXPECT_EQ(sheet.editor()->geometry().top() - labels[1]->geometry().bottom() - 1, 12);
}

// A chord off beat 1 is followed by its beat number, the small number centred on the symbol's
// line rather than standing on its baseline; the chords of a measure are stacked from its cell.
TEST_F(ScorePanelsTest, GridPreviewCentresABeatNumberOnItsChord)
{
    GridPreview preview;
    preview.setGrid(HarmonicGrid::fromText("| Am | C G |", 4));
    // Measures count from 1, so this asks for the second cell, with C and G.
    const std::vector<GridPreview::ChordLine> lines = preview.chordLines(2);
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_FALSE(lines[0].beat) << "C is on beat 1";
    ASSERT_TRUE(lines[1].beat);
    // Centres are compared, since two texts of different heights on a shared baseline would have
    // different centres.
    EXPECT_NEAR(lines[1].beat->center().y(), lines[1].symbol.center().y(), 1e-9);
    EXPECT_LT(lines[1].beat->height(), lines[1].symbol.height());
    // These are QRectF edges, where right() is left plus width, so the gap of 3 needs no
    // correction by one pixel.
    EXPECT_DOUBLE_EQ(lines[1].beat->left(), lines[1].symbol.right() + 3);
    // The second cell begins where the first one ends, and its text starts after 6 of padding. If
    // Am fits the minimum column of 58, the first cell is 58 + 2 × 6 = 70 wide and C starts at 76.
    EXPECT_DOUBLE_EQ(lines[0].symbol.left(), preview.cellWidths()[0] + 6);
    EXPECT_DOUBLE_EQ(lines[1].symbol.top(), lines[0].symbol.bottom() + 2);
}

// A cell is its column (at least 58 wide) padded 6 on either side, as high as its number and
// chord lines with 4 above and below; its bar line runs down that height, not the whole strip's.
TEST_F(ScorePanelsTest, GridPreviewCellsArePaddedAndTheirBarLinesKeepToTheirCell)
{
    GridPreview preview;
    // The first measure is empty and the second holds two chord lines, which gives cells of
    // different heights side by side.
    preview.setGrid(HarmonicGrid::fromText("| | C G |", 4));
    const std::vector<QRectF> frames = preview.cellFrames();
    ASSERT_EQ(frames.size(), 2U);
    // An empty cell falls back on the minimum column: 58 + 2 × 6 = 70.
    EXPECT_DOUBLE_EQ(frames[0].width(), GridPreview::cellWidth + 2 * GridPreview::cellPadding) << "empty";
    EXPECT_DOUBLE_EQ(frames[1].left(), frames[0].right());
    EXPECT_DOUBLE_EQ(frames[1].bottom(), preview.chordLines(2).back().symbol.bottom() + 4);
    // The strip is as high as its tallest cell. The probe 3 pixels below the empty cell's foot
    // needs this much room to land inside the image.
    ASSERT_LT(frames[0].bottom() + 4, preview.height());

    QImage drawn(preview.size(), QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    // Leaves the widget's background out, so a pixel with any alpha was painted by the preview
    // itself.
    preview.render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
    // Column 0 is the left edge of the first cell, where its bar line runs.
    EXPECT_GT(qAlpha(drawn.pixel(0, static_cast<int>(frames[0].center().y()))), 0);
    EXPECT_EQ(qAlpha(drawn.pixel(0, static_cast<int>(frames[0].bottom()) + 3)), 0)
        << "the empty cell's bar line stops at its foot";
    // The taller cell's bar line does go on down to near its own foot, which lies below that of
    // the empty cell.
    EXPECT_GT(
        qAlpha(drawn.pixel(static_cast<int>(frames[1].left()), static_cast<int>(frames[1].bottom()) - 2)), 0);

    // In the sheet the cells lie on the preview's plate, with nothing filled behind them.
    HarmonicGridSheet sheet(
        EditorSheets::gridState(*editor), [](const HarmonicGrid&) {}, [] {});
    sheet.editor()->setPlainText(QStringLiteral("| C |"));
    sheet.resize(sheet.sizeHint());
    // The sheet is never shown here, so its layout is made to run by hand before positions are
    // read.
    sheet.layout()->activate();
    const QImage shown = sheet.grab().toImage();
    const QRect strip(sheet.preview()->mapTo(&sheet, QPoint()), sheet.preview()->size());
    // 40 from the left is inside a cell at least 70 wide, and 3 above the last row is in the room
    // under the chord, clear of its text.
    const QPoint insideCell(strip.left() + 40, strip.bottom() - 3);
    // At the same height but beyond the strip, where just the plate can show; equal colours then
    // mean the cell adds no fill.
    const QPoint pastCells(strip.right() + 40, strip.bottom() - 3);
    ASSERT_TRUE(shown.rect().contains(pastCells));
    EXPECT_EQ(shown.pixelColor(insideCell), shown.pixelColor(pastCells));
}

// A sheet left open while the appearance changes takes the new one: its page, its texts, the
// chord bar's toggle and the lyric lines' anchor buttons, rather than keeping the colours it
// was made in.
TEST_F(ScorePanelsTest, OpenSheetsFollowTheAppearance)
{
    BrandAppearance::setAdaptive(true);
    // Both sheets are made in the light appearance. The loop then goes to dark and back to light,
    // so a change is followed in both directions.
    BrandAppearance::apply(BrandAppearance::Mode::light);
    HarmonicGridSheet grid(
        EditorSheets::gridState(*editor), [](const HarmonicGrid&) {}, [] {});
    LyricsSheet lyrics(
        Lyrics({LyricLine(Uuid::random(), "one", 1)}), 8, [](const Lyrics&) {}, [] {});
    for (const auto mode : {BrandAppearance::Mode::dark, BrandAppearance::Mode::light}) {
        BrandAppearance::apply(mode);
        // The element type is spelled out because the two sheets have different classes, from
        // which no common pointer type would be deduced.
        for (QDialog* sheet : std::initializer_list<QDialog*>{&grid, &lyrics}) {
            SCOPED_TRACE(sheet->objectName().toStdString());
            EXPECT_EQ(sheet->palette().color(QPalette::Window), BrandColor::editor().color(sheet));
            // findChild() returns the first label it meets; the comparison with the window title
            // below confirms that this is the heading.
            const QLabel* title = sheet->findChild<QLabel*>();
            ASSERT_NE(title, nullptr);
            EXPECT_EQ(title->text(), sheet->windowTitle());
            EXPECT_EQ(title->palette().color(QPalette::WindowText), BrandColor::text().color(title));
        }
        // HexArgb writes the colour as #AARRGGBB, the form looked for in the style sheet, so a
        // difference in opacity alone also fails.
        EXPECT_TRUE(grid.allToggle()->styleSheet().contains(
            BrandColor::textTertiary().color(&grid).name(QColor::HexArgb)));
        // A widget given up through deleteLater() remains a child until its DeferredDelete event
        // is delivered. Without this, anchor buttons from before the change could still be found
        // beside the new one.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const auto anchors = lyrics.anchorList()->findChildren<QPushButton*>(QStringLiteral("anchorButton"));
        ASSERT_EQ(anchors.size(), 1);
        EXPECT_TRUE(
            anchors.front()->styleSheet().contains(BrandColor::accent().color(&lyrics).name(QColor::HexArgb)))
            << "a tied line's button in the accent of the appearance";
    }
    // The setting is shared beyond this test, so it is put back for those that run after it.
    BrandAppearance::setAdaptive(false);
}

TEST_F(ScorePanelsTest, LyricsSheetHandsBackTheWholeLyrics)
{
    // Stays empty until the sheet calls back, which tells no save apart from a save of empty
    // lyrics.
    std::optional<Lyrics> saved;
    LyricsSheet sheet(
        Lyrics({LyricLine(Uuid::random(), "one", 1), LyricLine(Uuid::random(), "two")}), 8,
        [&](const Lyrics& lyrics) { saved = lyrics; }, [] {});
    // The text has one row for each lyric line and says nothing of measures; those are shown on
    // the anchor buttons.
    EXPECT_EQ(sheet.editor()->toPlainText(), QStringLiteral("one\ntwo"));
    // Searches again at every call, as the list may rebuild its rows when the text or an anchor
    // changes.
    const auto buttons = [&] {
        return sheet.anchorList()->findChildren<QPushButton*>(QStringLiteral("anchorButton"));
    };
    ASSERT_EQ(buttons().size(), 2);
    EXPECT_EQ(buttons()[1]->text(), localized("scores.lyrics.free"));
    sheet.show();
    QCoreApplication::processEvents();
    QStringList rowTexts;
    for (QLabel* label : sheet.anchorList()->findChildren<QLabel*>())
        rowTexts << label->text();
    // The labels in the list hold just the lines themselves, in the order of the text.
    EXPECT_EQ(rowTexts, (QStringList{"one", "two"}));
    sheet.editor()->setPlainText(QStringLiteral("one\ntwo\nthree"));
    // Index 2 is "three", a free line until now. Tying it moves it ahead of the free "two", since
    // tied lines come first, and the text is rewritten in that order.
    sheet.toggleAnchor(2);
    EXPECT_EQ(sheet.editor()->toPlainText(), QStringLiteral("one\nthree\ntwo"));
    sheet.save();
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->lines().size(), 3u);
    // The newly tied line has measure 1, the same as "one", while "two" is still without a
    // measure.
    EXPECT_EQ(saved->lines()[1].measure, std::optional<std::int64_t>(1));
    EXPECT_EQ(saved->lines()[2].measure, std::nullopt);
}

// A tied line's row shows its stepper, 6 points after the anchor button, speaking the
// measure as its value; a free line's keeps the room unseen. A long line stays on one line.
TEST_F(ScorePanelsTest, LyricsSheetRowsStepTiedLinesOnOneLineEach)
{
    // 300 letters without a space offer no place to wrap and are far wider than the row.
    const std::string longLine(300, 'a');
    LyricsSheet sheet(
        Lyrics({LyricLine(Uuid::random(), "tied", 3), LyricLine(Uuid::random(), longLine)}), 8,
        [](const Lyrics&) {}, [] {});
    sheet.show();
    QCoreApplication::processEvents();
    // A free line has a stepper too, although unseen, so the lists match by index: entry 0 is the
    // tied line and entry 1 the long one.
    const auto steppers = sheet.anchorList()->findChildren<ValueStepper*>(QStringLiteral("anchorStepper"));
    const auto buttons = sheet.anchorList()->findChildren<QPushButton*>(QStringLiteral("anchorButton"));
    const auto lines = sheet.anchorList()->findChildren<TokenLabel*>(QStringLiteral("anchorLine"));
    ASSERT_EQ(steppers.size(), 2);
    ASSERT_EQ(buttons.size(), 2);
    ASSERT_EQ(lines.size(), 2);
    ValueStepper& tied = *steppers[0];
    EXPECT_TRUE(tied.isVisible());
    EXPECT_TRUE(tied.isEnabled());
    EXPECT_EQ(tied.width(), 22);
    // With the button's last pixel at 99 the stepper starts at 106, and 106 - 99 - 1 = 6.
    EXPECT_EQ(tied.geometry().left() - buttons[0]->geometry().right() - 1, 6);
    QImage drawn(tied.size(), QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::transparent);
    tied.render(&drawn);
    // Anything the stepper paints leaves some alpha on the transparent image; the test asks that
    // it paints, not what.
    int inked = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            inked += qAlpha(drawn.pixel(x, y)) > 0 ? 1 : 0;
    EXPECT_GT(inked, 0) << "the tied line's stepper is drawn";
    // The measure is heard as the value of a spin box, and the description stays empty.
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(&tied);
    EXPECT_EQ(spoken->role(), QAccessible::SpinBox);
    EXPECT_EQ(spoken->text(QAccessible::Value), localizedFormat("a11y.timeline.measure", {3}));
    EXPECT_TRUE(spoken->text(QAccessible::Description).isEmpty());
    EXPECT_FALSE(steppers[1]->isVisible()) << "a free line has nothing to step";
    EXPECT_FALSE(steppers[1]->isEnabled());
    EXPECT_EQ(buttons[1]->geometry().right(), buttons[0]->geometry().right()) << "its room is kept";
    EXPECT_EQ(lines[1]->height(), lines[0]->height()) << "the long line keeps to one line";
    EXPECT_EQ(lines[1]->text(), QString::fromStdString(longLine)) << "and is spoken whole";
    EXPECT_LE(lines[1]->geometry().right(), buttons[1]->geometry().left() - 8);
    // Up a measure from the top half of the stepper; the sheet redraws its rows afterwards.
    QTest::mouseClick(&tied, Qt::LeftButton, {}, QPoint(tied.width() / 2, 3));
    // The click makes the sheet replace its rows: the events build the new ones and the deferred
    // deletes remove the old. The references taken above, tied among them, must not be used after
    // this, so the button is looked up again. Its measure goes from 3 to 4.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(sheet.anchorList()->findChildren<QPushButton*>(QStringLiteral("anchorButton"))[0]->text(),
              localizedFormat("scores.lyrics.measure", {4}));
}

// The canvas draws a cell per measure above each line; clicking one picks the measure, and
// a signature change from a measure on is one undo step.
TEST_F(ScorePanelsTest, MeasureStripPicksMeasuresAndSignaturesChangeInOneStep)
{
    ScoreEditorCanvas canvas(*editor);
    canvas.resize(900, 600);
    // The canvas is not shown, so lines and cells are laid out by a direct call before they are
    // read.
    canvas.relayout();
    ASSERT_FALSE(canvas.extras().lines().empty());
    const auto& cells = canvas.extras().lines()[0].cells;
    ASSERT_FALSE(cells.empty());
    const QRectF strip = canvas.extras().lines()[0].strip;
    // Kept as a plain point, so it stays usable even if a click lays the cells out again.
    const QPoint first(static_cast<int>(cells[0].x + cells[0].width / 2),
                       static_cast<int>(strip.center().y()));
    // A line clicked before the cell does not take the cell's release as a tap of its own.
    QTest::mouseClick(&canvas, Qt::LeftButton, {}, canvas.bands().front().rect.center().toPoint());
    QTest::mouseClick(&canvas, Qt::LeftButton, {}, first);
    EXPECT_EQ(editor->measureSelection(), (MeasureRange{1, 1}));
    EXPECT_TRUE(canvas.extras().lines()[0].cells[0].selected);
    // A double click is two single clicks, no third pick: 1...1 cleared and picked again.
    QTest::mouseDClick(&canvas, Qt::LeftButton, {}, first);
    // Measure 1 was picked already, so the first click clears it and the second picks it again.
    // One pick more would end with nothing selected.
    EXPECT_EQ(editor->measureSelection(), (MeasureRange{1, 1}));
    const auto revision = editor->draft().revision;
    editor->changeSignature(TimeSignature(3, RhythmicValue::quarter), 2);
    EXPECT_EQ(editor->draft().revision, revision + 1);
    EXPECT_EQ(editor->signatureAt(2), TimeSignature(3, RhythmicValue::quarter));
    // Asking again for the signature already in force must not add an undo step; otherwise the
    // single undo below would not bring the old signature back.
    editor->changeSignature(TimeSignature(3, RhythmicValue::quarter), 2);
    EXPECT_EQ(editor->draft().revision, revision + 1) << "the signature in force changes nothing";
    editor->undo();
    EXPECT_EQ(editor->signatureAt(2), TimeSignature());
}

TEST_F(ScorePanelsTest, LyricsAndMarksAppearAroundTheLines)
{
    // One rehearsal mark, one line tied to measure 1 and one free line are enough to bring up the
    // marks band and the inline field.
    ScoreMarks::ByMeasure marks;
    marks[1].rehearsal = "A";
    Lyrics lyrics({LyricLine(Uuid::random(), "sung", 1), LyricLine(Uuid::random(), "free")});
    editor->applyDraftEdit([&](ScoreDraft& draft) {
        draft.setMarks(ScoreMarks(marks));
        draft.setLyrics(lyrics);
    });
    ScoreEditorCanvas canvas(*editor);
    canvas.resize(900, 600);
    canvas.relayout();
    const auto& line = canvas.extras().lines().at(0);
    ASSERT_TRUE(line.marks);
    EXPECT_EQ(line.marks->rehearsals.size(), 1u);
    EXPECT_FALSE(line.lyrics) << "the inline fields show the first two lines of a measure";
    // The band is placed above the first line of music, so its origin has a smaller y than that
    // line's rectangle.
    EXPECT_LT(line.marksOrigin.y(), canvas.bands().front().rect.top());
    const auto areas = MarksBandDrawing::helpAreas(*line.marks);
    ASSERT_EQ(areas.size(), 1u);
    // Help areas are measured from the band's own corner; adding its origin turns them into the
    // canvas coordinates that toolTipAt() expects.
    EXPECT_EQ(canvas.extras().toolTipAt(areas[0].first.center() + line.marksOrigin),
              MarkHelpTexts::rehearsal("A"));
    EXPECT_EQ(canvas.extras().toolTipAt(line.strip.center()), localized("scores.marks.measure.help"));
    // A point that hits nothing gives no value at all, which is distinct from an empty tip.
    EXPECT_EQ(canvas.extras().toolTipAt(QPointF(-50, -50)), std::nullopt);
    QLineEdit* first = canvas.findChild<QLineEdit*>();
    ASSERT_NE(first, nullptr);

    // Assistive technology finds the band by its help, a button per measure cell that picks
    // it, and the inline fields.
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(&canvas);
    ASSERT_NE(spoken, nullptr);
    // Keyed by spoken name, so children are looked up the way they are heard; of two children with
    // the same name just the later would remain.
    std::map<QString, QAccessibleInterface*> children;
    for (int i = 0; i < spoken->childCount(); ++i) {
        QAccessibleInterface* child = spoken->child(i);
        ASSERT_NE(child, nullptr);
        // child() and indexOfChild() must be inverses, as assistive technology walks the tree in
        // both directions.
        EXPECT_EQ(spoken->indexOfChild(child), i);
        children[child->text(QAccessible::Name)] = child;
    }
    EXPECT_TRUE(children.contains(MarkHelpTexts::rehearsal("A")));
    EXPECT_TRUE(children.contains(first->accessibleName())) << "an inline lyric field";
    const auto cell = children.find(localizedFormat("scores.sections.a11y.measure", {std::int64_t{1}}));
    ASSERT_NE(cell, children.end());
    EXPECT_EQ(cell->second->role(), QAccessible::Button);
    EXPECT_FALSE(cell->second->state().selected);
    // Presses the cell through its accessible action, without a mouse event, and must pick the
    // measure just as a click does.
    cell->second->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(editor->measureSelection(), (MeasureRange{1, 1}));
    canvas.relayout();
    // The same interface object is asked again after the relayout, so it has to read the current
    // cells and not a state kept from when it was made.
    EXPECT_TRUE(cell->second->state().selected);
    const auto fields = canvas.findChildren<QLineEdit*>();
    const auto sung =
        std::find_if(fields.begin(), fields.end(), [](QLineEdit* f) { return f->text() == "sung"; });
    ASSERT_NE(sung, fields.end());
    EXPECT_GT((*sung)->y(), canvas.bands().back().rect.top());
    // Rows count from 0, so row 1 is the second slot of measure 1 and the write adds a line below
    // "sung".
    editor->writeLyric(1, 1, "second");
    EXPECT_EQ(editor->score().lyrics.linesInMeasure(1).size(), 2u);
    editor->undo();
    EXPECT_EQ(editor->score().lyrics.linesInMeasure(1).size(), 1u);
}

// Typing inline: Return writes the field and moves on; Return in an emptied field removes
// that one line and never the line that moves up into it.
TEST_F(ScorePanelsTest, InlineLyricsWriteOnReturnAndRemoveOneLine)
{
    // Three lines in one measure, of which the inline fields show two. When "one" goes, "two"
    // moves up into the first slot and "three" becomes visible in the second.
    editor->commitLyrics(Lyrics({LyricLine(Uuid::random(), "one", 1), LyricLine(Uuid::random(), "two", 1),
                                 LyricLine(Uuid::random(), "three", 1)}));
    ScoreEditorCanvas canvas(*editor);
    canvas.resize(900, 600);
    canvas.show();
    // Keyboard focus goes to the active window, and these tests depend on fields gaining and
    // losing it.
    canvas.activateWindow();
    canvas.relayout();
    // Finds a field by its spoken name, in which slots count from 1 while rows here count from 0.
    // The cast gives both returns the same type, so the lambda's result can be deduced; no match
    // gives null.
    const auto fieldAt = [&](std::int64_t measure, std::int64_t row) {
        for (QLineEdit* f : canvas.findChildren<QLineEdit*>())
            if (f->accessibleName() == localizedFormat("a11y.lyrics.slot", {measure, row + 1}))
                return f;
        return static_cast<QLineEdit*>(nullptr);
    };
    QLineEdit* top = fieldAt(1, 0);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->text(), "one");
    EXPECT_EQ(fieldAt(1, 1)->text(), "two");
    const auto revision = editor->draft().revision;
    top->setFocus();
    QCoreApplication::processEvents();
    // Selecting the whole text lets one Backspace empty the field, so Return meets an empty field.
    top->selectAll();
    QTest::keyClick(top, Qt::Key_Backspace);
    QTest::keyClick(top, Qt::Key_Return);
    // Work queued while Return is handled may queue more in its turn; a few rounds let it all
    // arrive before the field loses its focus.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    // Losing the focus is a second occasion on which the field could write. The revision has to
    // stay at one step, or "two", which has moved up into this slot, would be removed as well.
    top->clearFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(editor->draft().revision, revision + 1);
    const auto lines = editor->score().lyrics.linesInMeasure(1);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].text, "two");
    EXPECT_EQ(fieldAt(1, 0)->text(), "two");

    // The last slot of the score: Return writes and leaves no lyric field focused.
    QLineEdit* second = fieldAt(1, 1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->text(), "three");
    second->setFocus();
    second->selectAll();
    QTest::keyClicks(second, "la la");
    QTest::keyClick(second, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(editor->score().lyrics.linesInMeasure(1).at(1).text, "la la");
    // Counted from before the removal: one step for the removed line and one for the rewritten
    // one.
    EXPECT_EQ(editor->draft().revision, revision + 2);
    EXPECT_FALSE(fieldAt(1, 1)->hasFocus());
}

// A lane field shows its focus on a rounded plate, and its "…" waits in the faint ink.
TEST_F(ScorePanelsTest, ALyricFieldShowsItsFocusOnARoundedPlate)
{
    ScoreEditorCanvas canvas(*editor);
    canvas.resize(900, 600);
    canvas.show();
    // hasFocus() is true only in the active window, so the test waits for activation instead of
    // assuming it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&canvas));
    canvas.relayout();
    QLineEdit* field = nullptr;
    // Slot 1 of measure 1 exists even though this score was given no lyrics, which is why its
    // placeholder can be seen.
    for (QLineEdit* f : canvas.findChildren<QLineEdit*>())
        if (f->accessibleName() == localizedFormat("a11y.lyrics.slot", {std::int64_t{1}, std::int64_t{1}}))
            field = f;
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->placeholderText(), QStringLiteral("\u2026"));
    EXPECT_EQ(field->palette().color(QPalette::PlaceholderText), EngravingInk::screen().faint);
    // Empty render flags leave out the window background and child widgets, so the image holds the
    // field's own painting on a transparent ground.
    const auto drawn = [&] {
        QImage image(field->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        field->render(&image, {}, {}, QWidget::RenderFlags());
        return image;
    };
    // Half way along and 2 pixels down is on the plate but close to its top edge, above the text.
    const QPoint inside(field->width() / 2, 2);
    field->clearFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(drawn().pixelColor(inside).alpha(), 0) << "clear without the focus";
    field->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(field->hasFocus());
    const QImage focused = drawn();
    EXPECT_GT(focused.pixelColor(inside).alpha(), 0);
    // A square box would have the same alpha in the corner as on the plate. If the plate has alpha
    // 48, the corner must stay below 48 / 4 = 12.
    EXPECT_LT(focused.pixelColor(0, 0).alpha(), focused.pixelColor(inside).alpha() / 4)
        << "a rounded corner, not a square box";
}

// Adding a scale from the catalogue makes it the active one in the same undo step; the
// picker's title follows the palette it is handed.
TEST_F(ScorePanelsTest, ScalePaletteChangesAreOneStepEach)
{
    // The callbacks go to the controller, while the picker learns of the outcome only when the
    // test hands it the new palette.
    ScalePalettePicker picker({[&](const auto& choice) { editor->activateScale(choice); },
                               [&](const ScaleChoice& choice) { editor->addScale(choice); },
                               [&](const ScaleChoice& choice) { editor->removeScale(choice); }});
    picker.setPalette(editor->score().scales);
    EXPECT_EQ(picker.title(), localized("scores.scale.choose"));
    const auto revision = editor->draft().revision;
    // Tonics count in semitones from C, so this is Dorian on D.
    const ScaleChoice dorian{"dorian", 2};
    editor->addScale(dorian);
    EXPECT_EQ(editor->draft().revision, revision + 1);
    // Called without an argument, choiceWithID() gives the active choice, or nothing if none is
    // active.
    EXPECT_EQ(editor->score().scales.choiceWithID(), dorian);
    picker.setPalette(editor->score().scales);
    EXPECT_EQ(picker.title(), ScalePaletteNames::choiceTitle(dorian));
    picker.open();
    ASSERT_NE(picker.popover(), nullptr);
    EXPECT_EQ(picker.popover()->tonic(), 2) << "the catalogue starts on the active tonic";
    const auto row = std::find_if(picker.popover()->scaleRows().begin(), picker.popover()->scaleRows().end(),
                                  [](const auto& entry) { return entry.second == "dorian"; });
    ASSERT_NE(row, picker.popover()->scaleRows().end());
    // Dorian on D is in the palette already, so the catalogue dims its row.
    EXPECT_TRUE(row->first->isDimmed());
    // Choosing none ends the active scale but leaves it in the palette, from which it is removed
    // in a step of its own below.
    picker.popover()->noneButton()->click();
    EXPECT_EQ(editor->draft().revision, revision + 2);
    EXPECT_FALSE(editor->score().scales.choiceWithID());
    editor->activateScale(std::nullopt);
    EXPECT_EQ(editor->draft().revision, revision + 2) << "nothing changed, nothing recorded";
    editor->removeScale(dorian);
    EXPECT_EQ(editor->draft().revision, revision + 3);
    EXPECT_TRUE(editor->score().scales.choices().empty());
}

// The popover in its sections: the palette's rows 4 points apart over a divider, which only a
// palette with choices has; the tonic grid marks the current tonic; a scale row keeps its
// formula apart from its name. The picker speaks its active choice as its value.
TEST_F(ScorePanelsTest, ScalePalettePopoverShowsItsSections)
{
    // The choice added last becomes the active one, so the palette starts with major on tonic 8.
    ScalePalette palette;
    for (const ScaleChoice& choice : {ScaleChoice{"dorian", 2}, ScaleChoice{"major", 8}})
        palette.add(choice);
    struct Case {
        const char* name;
        ScalePalette palette;
        // The cell expected to be marked: the active choice's tonic, or 0 when the palette has
        // none.
        int tonic;
    };
    for (const Case& c : {Case{"two choices", palette, 8}, Case{"empty", ScalePalette(), 0}}) {
        ScalePalettePicker picker({[](const auto&) {}, [](const ScaleChoice&) {}, [](const ScaleChoice&) {}});
        picker.setPalette(c.palette);
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(&picker);
        EXPECT_EQ(spoken->text(QAccessible::Value),
                  c.palette.choiceWithID() ? ScalePaletteNames::choiceTitle(*c.palette.choiceWithID())
                                           : localized("scores.scale.none"))
            << c.name;
        EXPECT_TRUE(spoken->text(QAccessible::Description).isEmpty()) << c.name;
        picker.open();
        ScalePaletteChoices& choices = *picker.popover();
        QCoreApplication::processEvents();
        EXPECT_EQ(choices.divider() != nullptr, !c.palette.choices().empty()) << c.name;
        ASSERT_EQ(choices.tonicCells().size(), 12u);
        for (std::size_t i = 0; i < 12; ++i) {
            // Checked for all 12 cells, so a second marked tonic fails as surely as a missing one.
            EXPECT_EQ(choices.tonicCells()[i]->isCurrent(), static_cast<int>(i) == c.tonic)
                << c.name << " " << i;
            EXPECT_EQ(QAccessible::queryAccessibleInterface(choices.tonicCells()[i])->state().selected,
                      static_cast<int>(i) == c.tonic);
        }
        const auto& [row, id] = choices.scaleRows().front();
        const Scale& scale = *Scale::withID(id);
        EXPECT_EQ(row->text(), QString::fromStdString(scaleDisplayName(scale))) << "the name alone";
        EXPECT_EQ(row->formula(), ScalePaletteNames::formulaText(scale.formula));
        // An empty palette has no rows or divider to measure, so its case ends here.
        if (c.palette.choices().empty()) {
            picker.popover()->close();
            continue;
        }
        const auto rows = choices.choiceRows();
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_TRUE(rows[1]->isActive());
        const QRect first = rows[0]->geometry();
        const int rowHeight =
            std::max(rows[0]->height(), choices.findChildren<PaletteSymbolButton*>()[0]->height());
        EXPECT_EQ(rows[1]->geometry().center().y() - first.center().y(), rowHeight + 4)
            << "rows 4 points apart";
        const int dividerTop = choices.divider()->geometry().top();
        // The divider lies after the palette's part, which ends with the none button, and before
        // the tonic grid.
        EXPECT_GT(dividerTop, choices.noneButton()->geometry().bottom());
        EXPECT_LT(dividerTop, choices.tonicCells()[0]->geometry().top());
        picker.popover()->close();
    }
}

// The popups of the editor lie on a page of their own colour: each draws an edge of its own,
// so the pixel on its border differs from the one just inside it, in both appearances.
TEST(EditorPopupsTest, EachPopupShowsItsEdgeAgainstThePage)
{
    // Holds functions that make the popups rather than the popups themselves, so every one is
    // built after the appearance it is tested in has been applied.
    const std::vector<std::pair<const char*, std::function<std::unique_ptr<QWidget>()>>> popups = {
        {"dropdown list",
         [] {
             return std::make_unique<ScoreDropdownList>(
                 std::vector<ScoreDropdown::Option>{{QVariant(0), QStringLiteral("Intro"), std::nullopt},
                                                    {QVariant(1), QStringLiteral("Verse"), std::nullopt}},
                 std::nullopt, 150, [](std::size_t) {});
         }},
        {"link choices", [] { return std::make_unique<LinkChoices>(NoteLink::none, [](NoteLink) {}); }},
        {"scale palette choices",
         [] {
             return std::make_unique<ScalePaletteChoices>(ScalePalette(), ScalePaletteChoices::Actions{});
         }},
    };
    BrandAppearance::setAdaptive(true);
    for (const auto mode : {BrandAppearance::Mode::light, BrandAppearance::Mode::dark}) {
        BrandAppearance::apply(mode);
        for (const auto& [name, make] : popups) {
            const std::unique_ptr<QWidget> popup = make();
            popup->show();
            const QImage image = popup->grab().toImage();
            // Probes the middle of an edge, since a rounded corner would leave the border pixel
            // outside the frame.
            const int middle = image.height() / 2;
            // Pixel 0 lies on the border and pixel 3 just inside it; equal colours would mean that
            // the popup runs into the page without an edge.
            EXPECT_NE(image.pixelColor(0, middle), image.pixelColor(3, middle)) << name << " left edge";
            EXPECT_NE(image.pixelColor(image.width() / 2, 0), image.pixelColor(image.width() / 2, 3))
                << name << " top edge";
        }
    }
    BrandAppearance::setAdaptive(false);
}

} // namespace
} // namespace qv
