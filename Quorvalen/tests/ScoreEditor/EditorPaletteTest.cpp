/*
 * Checks how the palette's keys, readout and layout follow the editor they are built on, and how
 * the editor's commands change either a selected note or the figure kept for the next entry. The
 * selection decides which of the two a command reaches, so the tests set it before they act.
 * Palettes are built over the fixture's editor and then watched while the editor changes, which
 * shows that they keep up without being rebuilt. An unchanged draft revision serves as the sign
 * that a command left the score alone. Tests about positions settle the layout first and compare
 * coordinates afterwards.
 */
#include "ScoreEditorFixtures.h"

#include "Notation/MusicTermNames.h"
#include "ScoreEditor/EditorPalette.h"
#include "ScoreEditor/PaletteTexts.h"
#include "ScorePanels/NoteLinkPickers.h"
#include "ScorePickers/ArticulationPicker.h"
#include "ScorePickers/BendPicker.h"
#include "ScorePickers/NoteKeyPickers.h"
#include "ScoreWidgets/PaletteRubric.h"
#include "Shell/Localization/LocalizedNames.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/WarningLine.h"

#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "TestSupport/QtTestSupport.h"

#include <QAccessible>
#include <QApplication>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QTest>

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::makeScore;

// GoogleTest builds a new fixture for each test, so edits made to the score in one test never
// reach another. Palettes are locals of the test bodies and hold the editor by reference; they are
// gone before the fixture releases the editor.
class EditorPaletteTest : public test::ScoreEditorTest {
protected:
    void SetUp() override
    {
        // Four quarter notes at 120 bpm under 4/4.
        editor = openStored(makeScore("Palette", 4));
        // Taken once, in score order, so an index names a note of the score as opened. After an
        // entry or a deletion, ids[n] need not be the id at notes[n] any more.
        ids = noteIDs(*editor);
    }
    std::set<Uuid> notes(std::initializer_list<int> indices) const { return pick(ids, indices); }
    void setInputFigure(NotatedDuration figure)
    {
        // With a single note selected, a figure key changes that note and leaves the input figure
        // as it was. Emptying the selection first makes the figure land in draft().figure, where
        // the tests look for it.
        editor->setSelection({});
        editor->applyFigure(figure);
    }
    // A rest left in place of the second note, selected alone.
    Uuid selectRest()
    {
        editor->deleteSelectedNote(ids[1], false);
        // The rest takes the deleted note's place in the list, so it is found at index 1. Its id
        // is read from the score, since nothing here relies on it being the deleted note's id.
        const TranscribedNote& rest = editor->score().notes[1];
        EXPECT_TRUE(rest.isRest());
        editor->setSelection({rest.id()});
        return rest.id();
    }
    // Turns a value into the index of its key, which works because the keys stand in the same
    // order as the list of values. A value the list lacks gives values.size(), one past the last
    // key, so pass only values that the list holds.
    static int key(RhythmicValue value, const std::vector<RhythmicValue>& values)
    {
        return static_cast<int>(std::find(values.begin(), values.end(), value) - values.begin());
    }

    std::unique_ptr<ScoreEditorController> editor;
    std::vector<Uuid> ids;
};

TEST_F(EditorPaletteTest, InputFigureKeysFollowTheirRules)
{
    const Tuplet triplet(3, 2);
    // One key press: the input figure before it, the press, and the figure expected after it. A
    // figure is written as value, dots and group, so {eighth, 1, triplet} is a dotted eighth in a
    // 3:2 group and omitted parts mean no dots and no group.
    struct Case {
        const char* name;
        NotatedDuration before;
        std::function<void(ScoreEditorController&)> press;
        NotatedDuration after;
    };
    // The dot keys set a number of dots and do not add to it: from two dots, pressing one leaves
    // 1, not 3, and pressing two again leaves 0. The group lambdas capture triplet by reference,
    // so it must be declared before the table and live as long.
    const std::vector<Case> cases = {
        {"figure keeps dots and group",
         {RhythmicValue::eighth, 1, triplet},
         [](ScoreEditorController& e) { e.chooseFigure(RhythmicValue::quarter); },
         {RhythmicValue::quarter, 1, triplet}},
        {"one dot on",
         {RhythmicValue::half},
         [](ScoreEditorController& e) { e.toggleDots(1); },
         {RhythmicValue::half, 1}},
        {"lit two-dot key removes the dots",
         {RhythmicValue::half, 2},
         [](ScoreEditorController& e) { e.toggleDots(2); },
         {RhythmicValue::half, 0}},
        {"one dot replaces two",
         {RhythmicValue::half, 2},
         [](ScoreEditorController& e) { e.toggleDots(1); },
         {RhythmicValue::half, 1}},
        {"group key sets the group",
         {RhythmicValue::eighth},
         [&](ScoreEditorController& e) { e.toggleGroup(triplet); },
         {RhythmicValue::eighth, 0, triplet}},
        {"lit group key takes it off",
         {RhythmicValue::eighth, 1, triplet},
         [&](ScoreEditorController& e) { e.toggleGroup(triplet); },
         {RhythmicValue::eighth, 1}},
    };
    for (const Case& c : cases) {
        setInputFigure(c.before);
        // Read after the input figure is set, so that the comparison covers the press alone.
        const std::int64_t revision = editor->draft().revision;
        c.press(*editor);
        EXPECT_EQ(editor->draft().figure, c.after) << c.name;
        EXPECT_EQ(editor->draft().revision, revision) << c.name << ": the score is untouched";
    }
}

TEST_F(EditorPaletteTest, KeysShowAndRefigureTheSingleSelectedNote)
{
    EditorPalette palette(*editor);
    // The input figure is made an eighth while the notes are quarters. With two different values
    // the checks can tell whether the keys show the selected note or the input figure.
    setInputFigure({RhythmicValue::eighth});
    editor->setSelection(notes({2}));
    EXPECT_EQ(editor->shownFigure().value(), RhythmicValue::quarter);
    const auto& figures = EditorPalette::figureValues();
    EXPECT_TRUE(palette.figureKeys()[key(RhythmicValue::quarter, figures)]->isOn());
    EXPECT_FALSE(palette.figureKeys()[key(RhythmicValue::eighth, figures)]->isOn());

    // The same command that sets the input figure with nothing selected now goes to the selected
    // note. The palette is older than this change, so a lit half key also proves that it listens
    // to the editor.
    editor->chooseFigure(RhythmicValue::half);
    EXPECT_EQ(editor->draft().figureOfNote(ids[2])->value(), RhythmicValue::half);
    EXPECT_EQ(editor->draft().figure, NotatedDuration(RhythmicValue::eighth)) << "the input figure stays";
    EXPECT_EQ(editor->selection(), notes({2}));
    EXPECT_TRUE(palette.figureKeys()[key(RhythmicValue::half, figures)]->isOn());
}

// The note keys show the figure as it would be entered: with a dotted input figure every one
// of them is drawn and named dotted.
TEST_F(EditorPaletteTest, NoteKeysShowTheInputFiguresDots)
{
    EditorPalette palette(*editor);
    setInputFigure({RhythmicValue::quarter});
    // Pictures of the same key widgets without a dot, in key order, to compare with the dotted
    // ones below.
    std::vector<QImage> plain;
    for (PaletteKey* figure : palette.figureKeys())
        plain.push_back(figure->grab().toImage());
    // The value stays a quarter, so the same key is lit in both rounds. A difference between two
    // pictures therefore comes from the dot and not from the key being lit.
    setInputFigure({RhythmicValue::quarter, 1});
    const auto& values = EditorPalette::figureValues();
    for (std::size_t index = 0; index < values.size(); ++index) {
        SCOPED_TRACE(index);
        PaletteKey& figure = *palette.figureKeys()[index];
        EXPECT_EQ(figure.accessibleName(), QString::fromStdString(MusicTermNames::durationName(
                                               NotatedDuration(values[index], 1), false)));
        EXPECT_NE(figure.grab().toImage(), plain[index]) << "the dot is drawn";
    }
}

TEST_F(EditorPaletteTest, SelectedRestLightsItsRestKeyAndNoFigureKey)
{
    EditorPalette palette(*editor);
    selectRest();
    ASSERT_TRUE(editor->selectedRest());
    for (PaletteKey* figure : palette.figureKeys())
        EXPECT_FALSE(figure->isOn());
    const auto& rests = EditorPalette::restValues();
    EXPECT_TRUE(palette.restKeys()[key(RhythmicValue::quarter, rests)]->isOn());
    // Both sides are lowered because the readout may capitalise the name differently from the
    // table.
    EXPECT_EQ(palette.readoutName()->text().toLower(), localized("rest.quarter").toLower());

    // A rest key re-figures the selected rest instead of entering one.
    const std::size_t count = editor->score().notes.size();
    // A copy of the id, not a reference into the selection, so it still names the rest after the
    // command has changed the score.
    const Uuid rest = *editor->selection().begin();
    editor->chooseRest(RhythmicValue::eighth);
    EXPECT_EQ(editor->draft().figureOfNote(rest)->value(), RhythmicValue::eighth);
    // The count is bounded from below only. An eighth in place of a quarter leaves half a beat
    // over, and a further rest filling it would be allowed, while losing a note would not.
    EXPECT_GE(editor->score().notes.size(), count);
}

TEST_F(EditorPaletteTest, RestKeyWithANoteSelectedEntersARestAtTheCursor)
{
    // The dot is there to show that a rest key changes the value alone: from a dotted eighth, the
    // quarter rest key makes the input figure a dotted quarter.
    setInputFigure({RhythmicValue::eighth, 1});
    editor->setSelection(notes({0}));
    const std::size_t count = editor->score().notes.size();
    // Saved before the press because entering may move the cursor. The new rest is then looked up
    // by an exact match of its onset with this value, with no tolerance, so the onset must be
    // taken over unrounded.
    const double cursor = editor->draft().cursor;
    editor->chooseRest(RhythmicValue::quarter);
    EXPECT_EQ(editor->draft().figure, NotatedDuration(RhythmicValue::quarter, 1));
    ASSERT_EQ(editor->score().notes.size(), count + 1);
    const auto rest = std::find_if(editor->score().notes.begin(), editor->score().notes.end(),
                                   [&](const TranscribedNote& note) { return note.onset() == cursor; });
    ASSERT_NE(rest, editor->score().notes.end());
    EXPECT_TRUE(rest->isRest());
    EXPECT_EQ(editor->selection(), notes({0}));
}

// The refusal line is led by the painted warning triangle and takes room only while it has
// something to say: without it the playing section follows the durations at once.
TEST_F(EditorPaletteTest, GroupRefusalIsShownAndClearedBySuccess)
{
    EditorPalette palette(*editor);
    palette.resize(EditorPalette::columnWidth, 1200);
    palette.show();
    // As in the editor, the palette stands at its own height, with no spare room to share out.
    const auto playingTop = [&] {
        // Showing or hiding the refusal line only marks the layout as out of date. Activating it
        // and then adjusting the size makes the positions current before y() is read.
        palette.layout()->activate();
        palette.adjustSize();
        return palette.playSection()->y();
    };
    const auto followsDurations = [&] {
        const int top = playingTop();
        // QRect::bottom() is the last row inside the rectangle, hence the added 1. A section at y
        // 10 and 50 high has its bottom at 59, so with a spacing of 8 the next one starts at 68.
        return top == palette.durationSection()->geometry().bottom() + 1 + palette.layout()->spacing();
    };
    EXPECT_TRUE(followsDurations()) << "no room kept for a refusal not shown";
    // The second note is left out, so the two selected notes are not neighbours and the group must
    // be refused.
    editor->setSelection(notes({0, 2}));
    const std::int64_t revision = editor->draft().revision;
    editor->toggleGroup(Tuplet(3, 2));
    ASSERT_TRUE(editor->groupRefusal());
    EXPECT_EQ(editor->groupRefusal()->kind, ScoreDraft::TupletRefusal::Kind::notConsecutive);
    EXPECT_EQ(editor->draft().revision, revision);
    EXPECT_FALSE(palette.refusalLine()->isHidden());
    EXPECT_EQ(palette.refusalLine()->text(), localized("scores.group.notConsecutive"));
    EXPECT_GT(playingTop(), palette.refusalLine()->geometry().bottom())
        << "the line stands above the playing";
    const QImage line = palette.refusalLine()->grab().toImage();
    const QColor warning = BrandColor::warning().color(palette.refusalLine());
    // Counts pixels near the warning hue in the columns from "from" up to, but not including,
    // "to". The saturation limit is needed because grey has no hue, which Qt reports as -1, and
    // that could fall within 12 of a reddish warning colour.
    const auto warningPixels = [&](int from, int to) {
        int count = 0;
        for (int y = 0; y < line.height(); ++y)
            for (int x = from; x < to; ++x)
                count += qAbs(line.pixelColor(x, y).hue() - warning.hue()) < 12
                         && line.pixelColor(x, y).saturation() > 80;
        return count;
    };
    // The strip ends 4 pixels before the text's margin, so the edges of letters cannot be counted
    // as the triangle. Asking for more than 10 pixels keeps a few stray ones from passing.
    EXPECT_GT(warningPixels(0, palette.refusalLine()->contentsMargins().left() - 4), 10)
        << "the triangle before the text";

    // Three neighbouring quarters can form a 3:2 group, so this attempt succeeds and has to take
    // the earlier refusal away with it.
    editor->setSelection(notes({0, 1, 2}));
    editor->toggleGroup(Tuplet(3, 2));
    EXPECT_FALSE(editor->groupRefusal());
    EXPECT_EQ(editor->shownTuplet(), Tuplet(3, 2));
    EXPECT_TRUE(palette.refusalLine()->isHidden());
    EXPECT_TRUE(followsDurations());
    EXPECT_TRUE(palette.groupKeys()[1]->isOn());

    // A refused string change, the longest text the line shows, wraps whole above the playing.
    const auto refusal = editor->restringRefusal(ids[0], 0);
    ASSERT_TRUE(refusal);
    // A move refusal shares the line with group refusals, so the same widget is checked here with
    // a longer text.
    editor->setMoveRefusal(refusal);
    EXPECT_EQ(palette.refusalLine()->text(), *refusal);
    EXPECT_GT(playingTop(), palette.refusalLine()->geometry().bottom());
    // heightForWidth gives the height the wrapped text needs at the present width. Were it more
    // than the actual height, the last lines would be cut off.
    EXPECT_LE(palette.refusalLine()->heightForWidth(palette.refusalLine()->width()),
              palette.refusalLine()->height())
        << "the whole text fits";
}

TEST_F(EditorPaletteTest, BeatsTextsCountInTheOpeningBeat)
{
    Score sixEight = makeScore("Six", 0);
    // The beat of this score is an eighth, so a quarter lasts two beats here and one beat in
    // four-four.
    sixEight.tempo = Tempo(120, TimeSignature(6, RhythmicValue::eighth));
    const Score fourFour = makeScore("Four", 0);
    struct Case {
        const Score* score;
        NotatedDuration figure;
        const char* text;
    };
    // Beats are the figure's length divided by the score's beat. In four-four a dotted eighth is
    // 0.5 plus 0.25, or 0.75 beats. Exactly 1 takes the singular, while fractions below it take
    // the plural.
    const std::vector<Case> cases = {
        {&sixEight, {RhythmicValue::quarter}, "2 beats"},
        {&fourFour, {RhythmicValue::eighth}, "0.5 beats"},
        {&fourFour, {RhythmicValue::half}, "2 beats"},
        {&fourFour, {RhythmicValue::eighth, 1}, "0.75 beats"},
        {&fourFour, {RhythmicValue::quarter}, "1 beat"},
    };
    // The words and their plurals are the English table's whatever language the tests run in;
    // the count takes the app language's decimal mark.
    const Localizer english({{"en", Localizer::readTable(QStringLiteral(":/l10n/en.json"))}}, {"en"});
    for (const Case& c : cases) {
        // The expected texts are written with a point, which is replaced by the app language's
        // mark: where that is a comma, "0.5 beats" is expected as "0,5 beats".
        EXPECT_EQ(PaletteTexts::beats(PaletteTexts::beatsOf(c.figure, *c.score), english),
                  QString::fromUtf8(c.text).replace(QLatin1Char('.'), decimalMark()));
    }
    // No localizer is passed on either side, so both follow the language of the run, unlike the
    // table above.
    EXPECT_TRUE(PaletteTexts::restKeyHelp({RhythmicValue::quarter}, sixEight)
                    .endsWith(QStringLiteral(" \u00B7 ") + PaletteTexts::beats(2)));

    // The readout's count keeps its place as the figure changes.
    EditorPalette palette(*editor);
    // Equal widths for two texts of the same length but different digits mean that the font's
    // digits share one width. With proportional digits the count would shift as it changes.
    const QFontMetricsF metrics(palette.readoutBeats()->font());
    EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("0.25")),
              metrics.horizontalAdvance(QStringLiteral("8.88")));
}

TEST_F(EditorPaletteTest, KeyGridsAndRowsKeepTheirShape)
{
    EditorPalette palette(*editor);
    palette.resize(palette.sizeHint());
    palette.show();
    ASSERT_EQ(palette.figureKeys().size(), 9u);
    ASSERT_EQ(palette.groupKeys().size(), 6u);
    // Five keys of 34 and the four gaps of 8 between them: 170 + 32 = 202.
    EXPECT_EQ(palette.width(), 202);
    const int firstRow = palette.figureKeys()[0]->y();
    // Compares two truths, so it checks both directions: keys 0 to 4 must be on the first row and
    // keys 5 to 8 must not.
    for (int index = 0; index < 9; ++index)
        EXPECT_EQ(palette.figureKeys()[static_cast<std::size_t>(index)]->y() == firstRow, index < 5) << index;
    EXPECT_EQ(palette.figureKeys()[1]->x() - palette.figureKeys()[0]->x(), 42) << "34-point keys 8 apart";
    // The sixth group key starts a new row under the first, so this grid also has five columns.
    EXPECT_EQ(palette.groupKeys()[5]->x(), palette.groupKeys()[0]->x());
    // The dynamics picker lays its keys over the same columns: each stands where the figure
    // key of its place stands, counted from its grid's first key.
    const auto* dynamics = palette.findChild<DynamicPicker*>();
    ASSERT_NE(dynamics, nullptr);
    // Starts at 1 because the first key's distance from itself is zero in both grids.
    for (std::size_t index = 1; index < 5; ++index)
        EXPECT_EQ(dynamics->keys()[index]->x() - dynamics->keys()[0]->x(),
                  palette.figureKeys()[index]->x() - palette.figureKeys()[0]->x())
            << index;
}

TEST_F(EditorPaletteTest, PlayingPickersStandInTheirOrder)
{
    EditorPalette palette(*editor);
    palette.resize(EditorPalette::columnWidth, 1600);
    palette.show();
    // The pickers need not share a parent, and y() counts from the parent, so their tops are
    // mapped into the palette before they are compared. A missing picker is reported as a failure
    // and gives 0 instead of being dereferenced.
    const auto top = [&](QWidget* picker) {
        EXPECT_NE(picker, nullptr);
        return picker ? picker->mapTo(&palette, QPoint()).y() : 0;
    };
    const std::vector<int> tops{top(palette.findChild<TechniquePicker*>()),
                                top(palette.findChild<ArticulationPicker*>()),
                                top(palette.linkPicker()),
                                top(palette.findChild<BendPicker*>()),
                                top(palette.gracePicker()),
                                top(palette.findChild<DynamicPicker*>())};
    // is_sorted accepts equal neighbours and adjacent_find looks for them, so together they demand
    // strictly growing tops. Tops of 10, 40, 40 are sorted but still fail.
    EXPECT_TRUE(std::is_sorted(tops.begin(), tops.end())
                && std::adjacent_find(tops.begin(), tops.end()) == tops.end())
        << "techniques, articulation, link, bend, grace, dynamic";
    EXPECT_TRUE(test::spokenInOrder(palette, {palette.findChild<TechniquePicker*>(),
                                              palette.findChild<ArticulationPicker*>(), palette.linkPicker(),
                                              palette.findChild<BendPicker*>(), palette.gracePicker(),
                                              palette.findChild<DynamicPicker*>()}))
        << "a screen reader meets them in the order they stand";
}

// The articulation and link popovers' cells stand in the design's choice frame: the chosen
// one on a faint accent fill, the others in a rim of text at 0.3.
TEST_F(EditorPaletteTest, PopoverChoiceCellsWearTheChoiceFrame)
{
    EditorPalette palette(*editor);
    editor->setSelection(notes({0}));
    auto* articulation = palette.findChild<ArticulationPicker*>();
    ASSERT_NE(articulation, nullptr);
    articulation->openPopover();
    ASSERT_NE(articulation->popover(), nullptr);
    // Cells are picked by their place in this list: first no attack, then the accent. The pointers
    // are still used after the link popover opens, so opening it must not destroy these cells.
    const QList<QAbstractButton*> attacks = articulation->popover()->findChildren<QAbstractButton*>();
    palette.linkPicker()->open();
    ASSERT_NE(palette.linkPicker()->choices(), nullptr);
    const LinkChoices& links = *palette.linkPicker()->choices();
    ASSERT_GE(attacks.size(), 2);
    struct Case {
        const char* name;
        QAbstractButton* cell;
        bool chosen;
    };
    // The selected note carries no attack and no link, so in both popovers the "none" cell is the
    // chosen one.
    const std::vector<Case> cases{{"attack none", attacks[0], true},
                                  {"attack accent", attacks[1], false},
                                  {"link none", links.button(NoteLink::none), true},
                                  {"link legato", links.button(NoteLink::legato), false}};
    // Colours read back from a faint pixel lose a little to rounding.
    const auto sameHue = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) <= 4 && std::abs(a.green() - b.green()) <= 4
               && std::abs(a.blue() - b.blue()) <= 4;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.cell, nullptr);
        QImage image(c.cell->size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        // DrawChildren without DrawWindowBackground leaves the widget's background unpainted. On a
        // transparent image the alpha read back is then the cell's own paint, which is what the
        // checks below measure.
        c.cell->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        // The middle row keeps clear of the corners. Column 0 there is the rim, and column 3 lies
        // past it in the fill.
        const int middle = image.height() / 2;
        const QColor rim = image.pixelColor(0, middle);
        const QColor inside = image.pixelColor(3, middle);
        if (c.chosen) {
            EXPECT_TRUE(sameHue(rim, BrandColor::accent().color(c.cell)));
            EXPECT_EQ(rim.alpha(), 255);
            EXPECT_NEAR(inside.alphaF(), 0.12, 0.02);
        } else {
            EXPECT_TRUE(sameHue(rim, BrandColor::text().color(c.cell)));
            EXPECT_NEAR(rim.alphaF(), 0.3, 0.02);
            EXPECT_EQ(inside.alpha(), 0);
        }
    }
}

// The hint stands only while no sounding note is selected; hidden, it leaves no gap above
// the playing keys.
TEST_F(EditorPaletteTest, PlayingHintTakesNoRoomWhileNotesAreSelected)
{
    EditorPalette palette(*editor);
    palette.resize(EditorPalette::columnWidth, 1200);
    palette.show();
    // The first row of playing keys, under the hint.
    QWidget* keys = palette.playHint()->parentWidget()->layout()->itemAt(1)->widget();
    ASSERT_NE(keys, nullptr);
    const auto keysTop = [&] {
        palette.layout()->activate();
        palette.adjustSize();
        // Layouts nested inside the sections settle through posted events, so these are handled
        // before the position is read.
        QApplication::processEvents();
        return keys->y();
    };
    const int withHint = keysTop();
    // Measured while the hint is still shown, because the selection below hides it.
    const int hintRoom = palette.playHint()->height();
    ASSERT_GT(hintRoom, 0);
    editor->setSelection(notes({0}));
    ASSERT_TRUE(palette.playHint()->isHidden());
    // The keys must rise by at least the hint's height, and may rise further if the spacing goes
    // too. With the keys at 60 and a hint 30 high, they must end at 30 or above.
    EXPECT_LE(keysTop(), withHint - hintRoom);
    editor->setSelection({});
    EXPECT_EQ(keysTop(), withHint);
}

TEST_F(EditorPaletteTest, MuteKeyMutesTheNoteOrEntersADeadNote)
{
    EditorPalette palette(*editor);
    // Nothing selected: a dead note on the entry string at the cursor.
    const std::size_t count = editor->score().notes.size();
    EXPECT_TRUE(palette.muteKey()->isEnabled());
    EXPECT_FALSE(palette.playHint()->isHidden());
    QTest::mouseClick(palette.muteKey(), Qt::LeftButton);
    ASSERT_EQ(editor->score().notes.size(), count + 1);
    // The opening score has no muted note, so the first muted one found is the note just entered.
    const auto dead = std::find_if(editor->score().notes.begin(), editor->score().notes.end(),
                                   [](const TranscribedNote& note) { return note.isMuted(); });
    ASSERT_NE(dead, editor->score().notes.end());
    ASSERT_TRUE(dead->position());
    EXPECT_EQ(dead->position()->string, editor->entryString());

    // One sounding note: muted and back.
    editor->setSelection(notes({0}));
    EXPECT_TRUE(palette.playHint()->isHidden());
    // Reads the key as a screen reader would: it must be a button, and its selected state must
    // follow the mute. The interface may be null, so that is checked first.
    const auto spokenSelected = [&] {
        QAccessibleInterface* key = QAccessible::queryAccessibleInterface(palette.muteKey());
        return key != nullptr && key->role() == QAccessible::Button && key->state().selected;
    };
    palette.muteKey()->click();
    EXPECT_TRUE(editor->singleSelectedNote()->isMuted());
    EXPECT_TRUE(palette.muteKey()->isOn());
    EXPECT_TRUE(spokenSelected());
    palette.muteKey()->click();
    EXPECT_FALSE(editor->singleSelectedNote()->isMuted());
    EXPECT_FALSE(palette.muteKey()->isOn());
    EXPECT_FALSE(spokenSelected());

    // A single rest: shown faded and not pressable.
    selectRest();
    EXPECT_FALSE(palette.muteKey()->isEnabled());
    EXPECT_DOUBLE_EQ(palette.muteKey()->shownOpacity(), 0.4) << "dimmer than a key out of use";
    EXPECT_FALSE(palette.playHint()->isHidden()) << "only rests selected";
    const std::int64_t revision = editor->draft().revision;
    // Calls the editor directly, since a disabled key ignores clicks. The unchanged revision shows
    // that the editor itself declines to mute a rest and does not depend on the key for that.
    editor->toggleMute();
    EXPECT_EQ(editor->draft().revision, revision);
}

TEST_F(EditorPaletteTest, PreviewSoundsOnlyANoteOfThisScoreWhenThePlayerIsFree)
{
    // playingThisScore has three states: empty for an idle player, true when this score is playing
    // and false when a different one is. unknownID replaces the id with a random one that belongs
    // to no note here.
    struct Case {
        const char* name;
        std::optional<int> note;
        bool unknownID;
        std::optional<bool> playingThisScore;
        bool sounds;
    };
    const std::vector<Case> cases = {
        {"idle player", 0, false, std::nullopt, true},
        {"no id", std::nullopt, false, std::nullopt, false},
        {"id not in the score", std::nullopt, true, std::nullopt, false},
        {"this score plays", 0, false, true, true},
        {"another window's score plays", 0, false, false, false},
    };
    for (const Case& c : cases) {
        // The player is shared by all the cases, so its record is emptied first; otherwise a
        // preview from an earlier case would be counted again.
        player.previews.clear();
        player.playing = c.playingThisScore.has_value();
        player.playingID = c.playingThisScore ? std::optional<Uuid>(*c.playingThisScore ? editor->score().id()
                                                                                        : Uuid::random())
                                              : std::nullopt;
        std::optional<Uuid> id;
        if (c.note)
            id = ids[static_cast<std::size_t>(*c.note)];
        if (c.unknownID)
            id = Uuid::random();
        editor->previewNoteWithID(id);
        EXPECT_EQ(player.previews.size(), c.sounds ? 1u : 0u) << c.name;
    }
}

TEST_F(EditorPaletteTest, FoldedSectionsStayFoldedInTheNextPalette)
{
    const QString path = QString::fromStdString((folder / "defaults.json").string());
    {
        // The store is declared before the palette that points to it, so it outlives the palette.
        // Both end with this block, and only what reached the file can carry over to the next
        // palette.
        DefaultsStore defaults(path);
        EditorPalette palette(*editor, &defaults);
        EXPECT_TRUE(palette.durationSection()->isOpen());
        EXPECT_TRUE(palette.playSection()->isOpen());
        QTest::mouseClick(palette.durationSection()->header(), Qt::LeftButton);
        EXPECT_FALSE(palette.durationSection()->isOpen());
        // The palette is never shown in this test, so isVisible() would be false for any key.
        // isVisibleTo() asks whether the key would appear if the palette did, which depends on the
        // folding alone.
        EXPECT_FALSE(palette.figureKeys().front()->isVisibleTo(&palette));
        EXPECT_TRUE(palette.muteKey()->isVisibleTo(&palette));
    }
    // As after a restart: a new store read from the same file.
    DefaultsStore reread(path);
    EditorPalette palette(*editor, &reread);
    EXPECT_FALSE(palette.durationSection()->isOpen());
    EXPECT_FALSE(palette.figureKeys().front()->isVisibleTo(&palette));
    EXPECT_TRUE(palette.playSection()->isOpen());
    palette.durationSection()->header()->click();
    EXPECT_TRUE(palette.figureKeys().front()->isVisibleTo(&palette));
    // Opening the section again is stored as well, as true under the section's own key, so the
    // unfolded state is remembered just like the folded one.
    EXPECT_EQ(reread.boolean("scores.palette.duration"), true);
}

} // namespace
} // namespace qv
