/*
 * Uses the fretboard as a player would, by clicks on the neck, the range button and accessibility
 * actions, and reads the outcome from the controller. A click becomes a string and fret, and the
 * controller then re-pitches the one selected note or enters a new one at the cursor; in return
 * the neck draws the mark, scale and caption the controller works out. Strings count from 0 at the
 * top (G, D, A, E), fret 0 is the open string and times are in seconds. Most tests click through
 * centreOf, so its agreement with positionAt underlies the rest.
 */
#include "ScoreEditorFixtures.h"

#include "ScoreEditor/FretboardEntry.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Localization/NoteNaming.h"

#include "QuorvalenDesign/BrandChoice.h"
#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenModels/Theory/Scale.h"
#include "QuorvalenModels/Transcribing/TabFingering.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QImage>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::makeScore;

class FretboardEntryTest : public test::ScoreEditorTest {
protected:
    // Opens four quarters of 0.5 s at 0, 0.5, 1 and 1.5 s, all on MIDI pitch 40. toolWindows
    // selects the editor window's behaviour, where entry inserts, over the embedded one, where it
    // overwrites. The widget gets its hinted size so that clicks meet a neck of known geometry.
    void open(bool toolWindows)
    {
        editor = std::make_unique<ScoreEditorController>(
            ScoreEditorController::Services{library(), clipboard, &player}, makeScore("Neck", 4),
            std::nullopt, std::set<Uuid>{}, false, toolWindows);
        ids = noteIDs(*editor);
        entry = std::make_unique<FretboardEntry>(*editor);
        entry->resize(entry->sizeHint());
    }
    // Sends a real mouse click to the centre of a position, so mouse handling and hit testing take
    // part. The fret has to be in the range the neck is showing.
    void tap(std::int64_t string, std::int64_t fret)
    {
        QTest::mouseClick(entry.get(), Qt::LeftButton, Qt::NoModifier,
                          entry->centreOf(string, fret).toPoint());
    }
    // Finds a note by its start, with a small tolerance because onsets are sums of floating-point
    // lengths, and gives null if none starts there. The pointer leads into the score, so don't
    // keep it across an edit.
    const TranscribedNote* noteAt(double onset) const
    {
        for (const TranscribedNote& note : editor->score().notes)
            if (std::abs(note.onset() - onset) < 1e-9)
                return &note;
        return nullptr;
    }

    std::unique_ptr<ScoreEditorController> editor;
    std::unique_ptr<FretboardEntry> entry;
    // Identifiers in score order as they were at opening; notes entered later are not added.
    std::vector<Uuid> ids;
};

TEST_F(FretboardEntryTest, ClickedPositionsMapToStringsAndFrets)
{
    open(true);
    struct Case {
        std::int64_t string;
        std::int64_t fret;
    };
    // Covers open strings, the outer strings and the last fret: a position turned into a point
    // must turn back into itself.
    for (const Case& c : std::vector<Case>{{0, 0}, {3, 0}, {1, 5}, {2, 12}, {3, 24}})
        EXPECT_EQ(entry->positionAt(entry->centreOf(c.string, c.fret)), (std::pair{c.string, c.fret}));
    // The upper edge of the first string's row and the right edge of the 24th fret; the misses
    // below are measured from these. Rows are 34 points high.
    const double top = FretboardEntry::captionHeight + FretboardEntry::headerGap;
    const double right = FretboardEntry::gutter + entry->fretWidth() * 24;
    struct Miss {
        QPointF point;
        std::optional<std::pair<std::int64_t, std::int64_t>> position;
        const char* why;
    };
    // The edges are not symmetric. Two points above the rows is already a miss, while 6 points
    // below the last row still counts as the lowest string. At top + 34 the first two strings,
    // centred 17 points either way, are equally near and the upper one wins. The right edge is
    // exclusive: right - 1 is fret 24, right is nothing.
    for (const Miss& m : std::vector<Miss>{
             {{100, 2}, std::nullopt, "the caption is more than a string away from the top string"},
             {{20, top - 2},
              std::nullopt,
              "the header row over the open strings, within a string of the top"},
             {{20, top + 4 * 34 + 6}, std::pair<std::int64_t, std::int64_t>{3, 0}, "the fret-number band"},
             {{right - 1, top + 34},
              std::pair<std::int64_t, std::int64_t>{0, 24},
              "between two strings, the upper"},
             {{right, top + 17}, std::nullopt, "the right edge of the neck"}})
        EXPECT_EQ(entry->positionAt(m.point), m.position) << m.why;
}

TEST_F(FretboardEntryTest, NeckDrawsMarkersStringsAndTheSelectedNote)
{
    open(true);
    EXPECT_EQ(entry->sizeHint().height(), 178)
        << "the header row, 6 points, four strings and the fret numbers";
    EXPECT_EQ(FretboardEntry::stringThickness(0), 1.4);
    EXPECT_EQ(FretboardEntry::stringThickness(5), 3.2) << "rows past the table keep the thickest";
    entry->resize(entry->sizeHint());
    QImage drawn(entry->size(), QImage::Format_ARGB32);
    // Starts from full transparency, so a pixel the neck did not paint can be told from one it
    // did.
    drawn.fill(Qt::transparent);
    entry->render(&drawn);
    // Half-way down the four rows, between the second and third strings, so samples here touch
    // neither of them.
    const double middle = FretboardEntry::captionHeight + FretboardEntry::headerGap + 2 * 34;
    const auto at = [&drawn](QPointF point) { return drawn.pixelColor(point.toPoint()); };
    // Bare neck colour, taken in the middle of fret 2. Fret n is centred n - 0.5 fret widths after
    // the gutter, hence 4.5 for fret 5, 3.5 for fret 4 and 11.5 for fret 12.
    const QColor neck = at({FretboardEntry::gutter + entry->fretWidth() * 1.5, middle - 8});
    EXPECT_NE(at({FretboardEntry::gutter + entry->fretWidth() * 4.5, middle}), neck) << "the dot of fret 5";
    EXPECT_EQ(at({FretboardEntry::gutter + entry->fretWidth() * 3.5, middle - 8}), neck)
        << "no dot on fret 4";
    // The marks of fret 12 lie off the centre line: 0.8 of a row is 27 points up, past the string
    // that runs 17 points above the middle.
    EXPECT_NE(at({FretboardEntry::gutter + entry->fretWidth() * 11.5, middle - 0.8 * 34}), neck) << "fret 12";
    EXPECT_NE(at(entry->centreOf(0, 0)), QColor(Qt::transparent)) << "an open-string badge";
}

// The width left after the 46-point gutter is shared by 24 frets and held between 26 and 44. So
// 766 gives 720 / 24 = 30, 200 would give about 6 and is raised to 26, and 5000 would give about
// 206 and is cut to 44. A width of 0 yields the widest fret, not the narrowest.
TEST_F(FretboardEntryTest, FretWidthFitsTheAvailableWidth)
{
    EXPECT_EQ(FretboardEntry::fretWidthFor(0), 44);
    EXPECT_EQ(FretboardEntry::fretWidthFor(46 + 24 * 30), 30);
    EXPECT_EQ(FretboardEntry::fretWidthFor(200), 26);
    EXPECT_EQ(FretboardEntry::fretWidthFor(5000), 44);
}

// Checks how the neck fits a room: all 24 frets if they can be at least 26 wide, otherwise a
// window of 12; a floating panel shows all of them and scales the whole drawing.
TEST_F(FretboardEntryTest, NarrowPlacesShowATwelveFretWindowAndPanelsZoom)
{
    open(true);
    struct Case {
        const char* name;
        QSizeF room;
        bool floating;
        bool spreads;
        double fretWidth;
        double zoom;
    };
    // All frets need 46 + 24 * 26 = 670 points. At 669 the 12-fret window takes over, where 623 /
    // 12 is about 52 and is cut to 44. When floating, the fret width stays at 42.75 and the zoom
    // alone changes: 1100 by 240 gives min(1.17, 1) = 1, 550 wide gives 0.5, and so does 103 high.
    for (const Case& c :
         std::vector<Case>{{"room for 24 narrow frets", {46 + 24 * 26, 200}, false, true, 26, 1},
                           {"one point less", {46 + 24 * 26 - 1, 200}, false, false, 44, 1},
                           {"a narrow window fits its 12 frets", {46 + 12 * 30, 200}, false, false, 30, 1},
                           // A floating body zooms by min(height / 206, width / 1100).
                           {"floating, room to spare in height", {1100, 240}, true, true, 42.75, 1},
                           {"floating, half as wide", {550, 240}, true, true, 42.75, 0.5},
                           {"floating, half as high", {1100, 103}, true, true, 42.75, 0.5}}) {
        SCOPED_TRACE(c.name);
        entry->fitTo(c.room, c.floating);
        EXPECT_EQ(entry->spreadsAllFrets(), c.spreads);
        EXPECT_DOUBLE_EQ(entry->fretWidth(), c.fretWidth);
        EXPECT_DOUBLE_EQ(entry->zoom(), c.zoom);
        // The range button is there to move the window, so it goes away when nothing is left out.
        EXPECT_EQ(entry->rangeButton()->isVisibleTo(entry.get()), !c.spreads);
        // These positions stay within fret 12, so they are on show in the windowed cases too.
        for (const auto& position :
             {std::pair<std::int64_t, std::int64_t>{1, 5}, std::pair<std::int64_t, std::int64_t>{3, 0},
              std::pair<std::int64_t, std::int64_t>{0, 12}}) {
            EXPECT_EQ(entry->positionAt(entry->centreOf(position.first, position.second)), position)
                << "a click lands where the neck draws, zoom included";
        }
    }
}

TEST_F(FretboardEntryTest, TheRangeButtonMovesTheWindowToTheUpperFrets)
{
    open(true);
    // With one note selected, the later tap in the upper range re-pitches it, and its pitch can be
    // read back from the selection.
    editor->setSelection({ids[1]});
    // Room for twelve frets of 40 points, too little for all 24, so the neck shows a window and
    // its range button.
    entry->fitTo({46 + 12 * 40, 200}, false);
    entry->resize(entry->sizeHint());
    // Reads the range as assistive technology gets it, from the button's accessible value.
    const auto rangeText = [&] {
        return QAccessible::queryAccessibleInterface(entry->rangeButton())->text(QAccessible::Value);
    };
    EXPECT_EQ(rangeText(), QStringLiteral("1\u201312"));
    // One point inside the right edge is still fret 12, the last of the lower window.
    EXPECT_EQ(entry->positionAt({46 + 12 * 40 - 1, entry->centreOf(0, 0).y()}),
              (std::pair<std::int64_t, std::int64_t>{0, 12}));
    // Tells whether the line at the neck's left edge is brass. The sample is 8 points below a
    // string's centre to keep clear of the string, and the three colour channels may differ by
    // less than 24 in total, which allows for blending at the line's edges.
    const auto nutDrawn = [&] {
        QImage drawn(entry->size(), QImage::Format_ARGB32);
        drawn.fill(Qt::transparent);
        entry->render(&drawn);
        const QColor line = drawn.pixelColor(QPoint(46, int(entry->centreOf(1, 0).y()) + 8));
        const QColor brass = BrandColor::brass().color(ColorScheme::dark);
        return std::abs(line.red() - brass.red()) + std::abs(line.green() - brass.green())
                   + std::abs(line.blue() - brass.blue())
               < 24;
    };
    EXPECT_TRUE(nutDrawn());
    QTest::mouseClick(entry->rangeButton(), Qt::LeftButton);
    EXPECT_EQ(entry->firstFret(), 13);
    EXPECT_EQ(rangeText(), QStringLiteral("13\u201324"));
    EXPECT_FALSE(nutDrawn()) << "the window's first line is an ordinary fret";
    EXPECT_EQ(entry->positionAt(entry->centreOf(2, 13)), (std::pair<std::int64_t, std::int64_t>{2, 13}));
    // Four points past the gutter, in the first column, which now stands for fret 13 instead of
    // fret 1.
    EXPECT_EQ(entry->positionAt({50, entry->centreOf(2, 0).y()}),
              (std::pair<std::int64_t, std::int64_t>{2, 13}));
    tap(2, 15); // A string, fifteenth fret: C3
    EXPECT_EQ(editor->singleSelectedNote()->midiNote(), 48);
    // The button toggles: a second click brings back the lower frets.
    QTest::mouseClick(entry->rangeButton(), Qt::LeftButton);
    EXPECT_EQ(entry->firstFret(), 1);
}

TEST_F(FretboardEntryTest, TapEntersAtTheCursorInsertingOrOverwriting)
{
    struct Case {
        const char* name;
        bool toolWindows;
        double endAfter;
    };
    for (const Case& c :
         {Case{"editor window inserts", true, 2.5}, Case{"embedded editor overwrites", false, 2.0}}) {
        open(c.toolWindows);
        editor->placeCursor(0.5);
        // The player is shared by both cases, so what the first one sounded has to be cleared
        // before the second is checked.
        player.previews.clear();
        tap(2, 3); // A string, third fret: C2
        const TranscribedNote* entered = noteAt(0.5);
        ASSERT_NE(entered, nullptr) << c.name;
        // The notes already in the score have pitch 40, so 36 (open A at 33, plus 3 frets) shows
        // that the note found is the entered one.
        EXPECT_EQ(entered->midiNote(), 36) << c.name;
        EXPECT_EQ(entered->position()->string, 2) << c.name;
        // The tapped string becomes the one for further entry.
        EXPECT_EQ(editor->entryString(), 2) << c.name;
        EXPECT_DOUBLE_EQ(editor->draft().endOfScore(), c.endAfter) << c.name;
        EXPECT_EQ(player.previews, std::vector<Uuid>{entered->id()}) << c.name << ": the note sounds";
    }
}

// The label above the neck names in advance what a tap will do: place without a selection, retune
// with a note selected, replace with a rest. The score keeps its number of notes in the last two
// cases.
TEST_F(FretboardEntryTest, TapRetunesTheSelectedNoteOrFillsTheSelectedRest)
{
    open(true);
    EXPECT_EQ(editor->fretboardLabelKey(), "scores.place");
    editor->setSelection({ids[1]});
    EXPECT_EQ(editor->fretboardLabelKey(), "scores.retune");
    const std::size_t count = editor->score().notes.size();
    tap(0, 2); // G string, second fret
    EXPECT_EQ(editor->score().notes.size(), count);
    // Open G is 43, and two frets up make 45.
    EXPECT_EQ(editor->singleSelectedNote()->midiNote(), 45);

    // Passing false leaves a rest in the note's place instead of closing the gap.
    editor->deleteSelectedNote(ids[1], false);
    // Found by its start time, so the test does not assume that the rest keeps the deleted note's
    // identifier.
    const Uuid rest = noteAt(0.5)->id();
    editor->setSelection({rest});
    EXPECT_EQ(editor->fretboardLabelKey(), "scores.replace");
    tap(3, 0);
    EXPECT_FALSE(noteAt(0.5)->isRest());
    EXPECT_EQ(noteAt(0.5)->midiNote(), 28);
}

// Only a selection of exactly one note re-pitches: two notes leave the choice to the cursor,
// a stale identifier changes nothing, and a shown playhead moves the cursor to the start of
// the note it stands in before the new note goes in.
TEST_F(FretboardEntryTest, WhatATapDoesWithoutASingleSelectedNote)
{
    struct Case {
        const char* name;
        bool twoSelected;
        bool staleSelection;
        std::optional<double> playhead;
        std::optional<double> enteredAt; // none: the score stays as it was
    };
    // A playhead at 1.25 s stands in the note that runs from 1.0 to 1.5 s, so the new note goes in
    // at 1.0, not at 1.25 and not at the cursor's 0.5.
    for (const Case& c : {Case{"two selected", true, false, std::nullopt, 0.5},
                          Case{"stale selection", false, true, std::nullopt, std::nullopt},
                          Case{"playhead inside a note", false, false, 1.25, 1.0}}) {
        SCOPED_TRACE(c.name);
        open(true);
        editor->placeCursor(0.5);
        if (c.twoSelected)
            editor->setSelection({ids[0], ids[3]});
        // A fresh random identifier matches no note, so something is selected by name but nothing
        // in the score.
        if (c.staleSelection)
            editor->setSelection({Uuid::random()});
        if (c.playhead)
            editor->movePlayhead(*c.playhead);
        const std::size_t count = editor->score().notes.size();
        // An unchanged revision shows that no edit was made at all, which comparing pitches alone
        // could not.
        const std::int64_t revision = editor->draft().revision;
        tap(1, 7); // D string, seventh fret: A2
        if (!c.enteredAt) {
            EXPECT_EQ(editor->draft().revision, revision);
            EXPECT_FALSE(editor->draft().canUndo());
            for (const TranscribedNote& note : editor->score().notes) {
                EXPECT_EQ(note.midiNote(), 40);
            }
            continue;
        }
        const TranscribedNote* entered = noteAt(*c.enteredAt);
        ASSERT_NE(entered, nullptr);
        EXPECT_EQ(entered->midiNote(), 45);
        // The window editor inserts, so the score grows by one; a re-pitched note would leave the
        // count as it was.
        EXPECT_EQ(editor->score().notes.size(), count + 1) << "inserted, not re-pitched";
    }
}

// The neck marks the single selected note where the fingering of the whole score puts it:
// a stored position that plays the pitch stays, anything else is placed by its neighbours.
TEST_F(FretboardEntryTest, MarkedPositionComesFromTheFingeringOfTheScore)
{
    Score score = makeScore("Neck", 0);
    // Appends a note or rest of 0.5 s right after the previous one, its onset taken from the
    // number of notes so far, and returns its identifier for selecting it later.
    const auto add = [&](std::int64_t midi, std::optional<TabPosition> position, bool rest = false) {
        TranscribedNote::Fields note;
        note.id = Uuid::random();
        note.midiNote = rest ? TranscribedNote::restPitch : midi;
        note.isRest = rest;
        note.onset = 0.5 * static_cast<double>(score.notes.size());
        note.duration = 0.5;
        note.position = position;
        score.notes.emplace_back(note);
        return note.id;
    };
    const Uuid stored = add(45, TabPosition{1, 7}); // A2 on the D string
    const Uuid unplaced = add(47, std::nullopt);    // B2 next to it
    const Uuid wrong = add(48, TabPosition{3, 1});  // C3 stored where it does not sound
    const Uuid rest = add(0, std::nullopt, true);
    const Uuid tooHigh = add(90, std::nullopt); // beyond the 24th fret of every string
    editor = std::make_unique<ScoreEditorController>(
        ScoreEditorController::Services{library(), clipboard, &player}, score, std::nullopt, std::set<Uuid>{},
        false, true);
    // The open strings' pitches, against which a marked position is checked to sound the wanted
    // pitch.
    const std::vector<int> open = editor->score().tuning().openNotes();
    struct Case {
        const char* name;
        std::set<Uuid> selection;
        std::optional<std::int64_t> sounds; // the marked place plays this pitch; none: no mark
        std::optional<TabPosition> exactly;
    };
    const std::vector<Case> cases = {
        {"stored position kept", {stored}, 45, TabPosition{1, 7}},
        {"no position: placed near its neighbour", {unplaced}, 47, std::nullopt},
        {"wrong position replaced", {wrong}, 48, std::nullopt},
        {"a rest", {rest}, std::nullopt, std::nullopt},
        {"unplayable", {tooHigh}, std::nullopt, std::nullopt},
        {"two notes", {stored, unplaced}, std::nullopt, std::nullopt},
        {"stale id", {Uuid::random()}, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editor->setSelection(c.selection);
        const std::optional<TabPosition> marked = editor->selectedNoteFretPosition();
        // No mark is expected for a rest, a pitch no string reaches (the top string ends at 43 +
        // 24 = 67), two notes or an unknown identifier.
        ASSERT_EQ(marked.has_value(), c.sounds.has_value());
        if (!marked)
            continue;
        EXPECT_TRUE(TabFingering::sounds(*marked, *c.sounds, open));
        EXPECT_LE(marked->fret, 24);
        // Where no exact place is given, reach decides. B2 (47) can be played at G 4, D 9 or A 14,
        // and only the first two are within 4 frets of the stored note's 7th. For C3 (48) these
        // are G 5 and D 10, while A 15 is too far.
        if (c.exactly)
            EXPECT_EQ(*marked, *c.exactly);
        else
            EXPECT_LE(std::abs(marked->fret - 7), 4) << "within reach of the hand at the 7th fret";
    }
}

// The neck follows the grid's chord under the cursor (or under the single selected note),
// counted in beats of the opening metre, and falls back to the score palette's scale.
TEST_F(FretboardEntryTest, ChordUnderTheCursorChoosesTheScaleAndCaption)
{
    // Its tonic, 5, differs from the 0 of C7 and the 9 of Am7, so the tonic alone tells whether
    // the chord or the palette supplied the scale.
    const ScaleChoice fallback{"major", 5};
    struct Case {
        const char* name;
        TimeSignature metre;
        std::vector<std::tuple<std::int64_t, std::int64_t, const char*>> chords;
        bool palette;
        double cursor;
        bool selectNoteAt4s; // the selected note's onset wins over the cursor
        std::optional<std::string> chord;
        std::optional<int> tonic; // of the highlighted scale
        bool captioned;
    };
    const TimeSignature common(4, RhythmicValue::quarter);
    const TimeSignature sixEight(6, RhythmicValue::eighth);
    // At 120 a quarter lasts 0.5 s, so in 4/4 measure 3 starts after 2 * 2 = 4 s. Under 6/8 the
    // beats are eighths of 0.25 s, which puts beat 4 at 3 * 0.25 = 0.75 s. A chord holds from its
    // start until the next one, and before the first there is none. An unreadable symbol is still
    // reported as the chord, but gives neither scale nor caption.
    const std::vector<Case> cases = {
        {"measure 3 starts at 4 s", common, {{1, 1, "C7"}, {3, 1, "Am7"}}, false, 4.0, false, "Am7", 9, true},
        {"just before measure 3", common, {{1, 1, "C7"}, {3, 1, "Am7"}}, false, 3.99, false, "C7", 0, true},
        {"the selected note decides", common, {{1, 1, "C7"}, {3, 1, "Am7"}}, false, 0, true, "Am7", 9, true},
        {"eighth beats under 6/8",
         sixEight,
         {{1, 1, "C7"}, {1, 4, "Am7"}},
         false,
         0.75,
         false,
         "Am7",
         9,
         true},
        {"an eighth beat earlier",
         sixEight,
         {{1, 1, "C7"}, {1, 4, "Am7"}},
         false,
         0.74,
         false,
         "C7",
         0,
         true},
        {"first chord comes later", common, {{2, 1, "C7"}}, true, 0.5, false, std::nullopt, 5, false},
        {"empty grid, palette scale", common, {}, true, 0, false, std::nullopt, 5, false},
        {"empty grid, no palette", common, {}, false, 0, false, std::nullopt, std::nullopt, false},
        {"unreadable chord", common, {{1, 1, "zz?"}}, true, 0, false, "zz?", 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Score score = makeScore("Neck", 0);
        score.tempo = Tempo(120, c.metre);
        std::vector<ChordEntry> entries;
        for (const auto& [measure, beat, symbol] : c.chords)
            entries.emplace_back(Uuid::random(), measure, beat, symbol);
        score.grid = HarmonicGrid(entries);
        if (c.palette)
            score.scales = ScalePalette::activating({fallback}, fallback.id());
        // One note at 4 s, the start of measure 3 in 4/4, so that selecting it can pull the chord
        // away from a cursor at 0.
        TranscribedNote::Fields note;
        note.id = Uuid::random();
        note.midiNote = 40;
        note.onset = 4.0;
        note.duration = 0.5;
        score.notes.emplace_back(note);
        editor = std::make_unique<ScoreEditorController>(
            ScoreEditorController::Services{library(), clipboard, &player}, score, std::nullopt,
            std::set<Uuid>{}, false, true);
        // Written straight into the draft, to set the cursor just before or exactly on a chord's
        // start.
        editor->applyDraftEdit([&](ScoreDraft& draft) { draft.cursor = c.cursor; });
        if (c.selectNoteAt4s)
            editor->setSelection({note.id});

        const std::optional<ChordEntry> chord = editor->chordAtCursor();
        EXPECT_EQ(chord ? std::optional(chord->symbol()) : std::nullopt, c.chord);
        const std::optional<ScaleChoice> scale = editor->fretboardScale();
        EXPECT_EQ(scale ? std::optional(scale->tonic) : std::nullopt, c.tonic);
        if (scale) {
            // The scale named must exist in the catalogue, since the marks below are checked
            // against it.
            EXPECT_NE(Scale::withID(scale->scaleID), nullptr);
        }
        const std::optional<QString> caption = editor->fretboardCaption();
        ASSERT_EQ(caption.has_value(), c.captioned);
        if (caption) {
            EXPECT_TRUE(caption->startsWith(QString::fromStdString(*c.chord) + QStringLiteral(" \u00B7 ")));
            // The separator takes three characters, so a longer caption means that something
            // follows it.
            EXPECT_GT(caption->size(), QString::fromStdString(*c.chord).size() + 3);
            FretboardEntry neck(*editor);
            EXPECT_EQ(neck.headerCaption(), *caption);
        }
        // The neck marks exactly the places of the highlighted scale, its roots apart.
        const std::vector<FretboardEntry::ScaleMark> marks = FretboardEntry(*editor).scaleMarks();
        EXPECT_EQ(marks.empty(), !scale);
        const std::vector<int>& open = editor->score().tuning().strings;
        for (const FretboardEntry::ScaleMark& mark : marks) {
            // The pitch class of a marked place is the open string plus the fret, modulo 12: the A
            // string's third fret is 33 + 3 = 36, class 0, which is the root of C7.
            const int pitchClass =
                (open[static_cast<std::size_t>(mark.string)] + static_cast<int>(mark.fret)) % 12;
            EXPECT_TRUE(Scale::withID(scale->scaleID)->contains(pitchClass, scale->tonic));
            EXPECT_EQ(mark.tonic, pitchClass == scale->tonic);
        }
        if (scale) {
            const auto roots =
                std::count_if(marks.begin(), marks.end(), [](const auto& mark) { return mark.tonic; });
            // Two octaves of frets pass any pitch class at least twice on a string, so four
            // strings give 8 roots or more. The count covers all 24 frets, whatever window the
            // neck shows.
            EXPECT_GE(roots, static_cast<long>(open.size() * 2))
                << "a root at least twice a string over 24 frets";
        }
    }
}

// Goes through the accessibility interface alone: increase and decrease walk along the entry
// string, two named actions change the string, and press enters the note, with the spoken value
// checked on the way.
TEST_F(FretboardEntryTest, AssistiveTechnologiesWalkTheEntryStringAndTap)
{
    open(true);
    QAccessibleInterface* neck = QAccessible::queryAccessibleInterface(entry.get());
    ASSERT_NE(neck, nullptr);
    QAccessibleActionInterface* actions = neck->actionInterface();
    ASSERT_NE(actions, nullptr);
    EXPECT_EQ(neck->text(QAccessible::Name), localized(editor->fretboardLabelKey()));
    // A four-string tuning: entry on the lowest string, E1 (MIDI 28).
    ASSERT_EQ(editor->entryString(), 3);
    // Builds the spoken name from pitch class and octave: MIDI 28 is class 4 in octave 1, since 28
    // = 12 * (1 + 1) + 4.
    const auto note = [](int pitchClass, int octave) {
        return localized("a11y.note." + std::to_string(pitchClass)) + QLatin1Char(' ')
               + QString::number(octave);
    };
    // The spoken string number counts from 1, so entry string 3 is read as 4; an open string has a
    // wording of its own, without a fret number.
    EXPECT_EQ(neck->text(QAccessible::Value),
              localizedFormat("a11y.score.string.open", {std::int64_t{4}}) + ", " + note(4, 1));
    actions->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(neck->text(QAccessible::Value),
              localizedFormat("a11y.score.string", {std::int64_t{4}, std::int64_t{1}}) + ", " + note(5, 1));
    // Forty steps are more than the neck has frets, so both loops run into an end and must stay
    // there.
    for (int step = 0; step < 40; ++step)
        actions->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_EQ(entry->spokenFret(), 24) << "the walk stops at the last fret";
    for (int step = 0; step < 40; ++step)
        actions->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_EQ(entry->spokenFret(), 0);

    // Changing string has no standard action, so these are called by their localized names.
    actions->doAction(localized("a11y.fretboard.string.lower"));
    EXPECT_EQ(editor->entryString(), 3) << "already the lowest string";
    actions->doAction(localized("a11y.fretboard.string.higher"));
    EXPECT_EQ(editor->entryString(), 2);
    actions->doAction(QAccessibleActionInterface::increaseAction());
    actions->doAction(QAccessibleActionInterface::increaseAction());
    const std::size_t before = editor->score().notes.size();
    actions->doAction(QAccessibleActionInterface::pressAction());
    // Nothing is selected, so the press adds a note instead of re-pitching one.
    ASSERT_EQ(editor->score().notes.size(), before + 1) << "a note entered at the cursor";
    EXPECT_EQ(editor->entryString(), 2) << "the press keeps the string";
}

TEST_F(FretboardEntryTest, TheHeadersCaptionIsReadAsTextBetweenTheRangeButtonAndTheAccessory)
{
    open(true);
    entry->setAccessory(new QPushButton(QStringLiteral("Scale")));
    entry->resize(600, entry->height()); // the 12-fret window, with its range button
    entry->show();
    // At 600 points the width is short of the 670 that 24 frets need.
    ASSERT_FALSE(entry->spreadsAllFrets());
    QAccessibleInterface* neck = QAccessible::queryAccessibleInterface(entry.get());
    // Lists the children's names in reading order and checks along the way that indexOfChild
    // agrees with child for every index.
    const auto names = [neck] {
        QStringList parts;
        for (int i = 0; i < neck->childCount(); ++i) {
            QAccessibleInterface* part = neck->child(i);
            EXPECT_EQ(neck->indexOfChild(part), i);
            parts << part->text(QAccessible::Name);
        }
        return parts;
    };
    const QString range = localized("a11y.fretboard.range");
    EXPECT_EQ(names(), (QStringList{range, QStringLiteral("Scale")})) << "no caption without a note in hand";

    // A selected note gives the header something to show, its pitch name here, as the score has
    // neither chords nor a scale.
    editor->setSelection({ids.front()});
    const QString note = QString::fromStdString(
        NoteNaming::pitchName(static_cast<int>(editor->singleSelectedNote()->midiNote())));
    // Asserted, not just expected: the lines below take child 1 to be the caption.
    ASSERT_EQ(names(), (QStringList{range, note, QStringLiteral("Scale")}));
    QAccessibleInterface* caption = neck->child(1);
    EXPECT_EQ(caption->role(), QAccessible::StaticText);
    EXPECT_EQ(caption->parent(), neck);
    EXPECT_TRUE(neck->rect().contains(caption->rect().center())) << "where the header shows it";
    // Accessible rectangles are in screen coordinates, so the two can be compared directly; the
    // caption lies to the right of the button, matching the reading order.
    EXPECT_GT(caption->rect().left(),
              QAccessible::queryAccessibleInterface(entry->rangeButton())->rect().right());
}

} // namespace
} // namespace qv
