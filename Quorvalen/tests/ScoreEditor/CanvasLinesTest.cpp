#include "../Notation/RecordingPaintDevice.h"
#include "ScoreEditorFixtures.h"

#include "Notation/SectionChip.h"
#include "Notation/StaffDrawing.h"
#include "QuorvalenModels/Engraving/StaffMetrics.h"
#include "ScoreEditor/ScoreEditorCanvas.h"
#include "ScorePanels/MarkHelpTexts.h"
#include "Shell/Help/QuickHelp.h"

#include "Shell/Localization/Localizer.h"
#include "TestSupport/QtTestSupport.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace qv {
namespace {

// Chromatic quarter notes on the A string, so that spellings and accidentals vary.
Score chromaticScore(int notes)
{
    ScoreContent content;
    content.title = "Lines";
    content.tempo = Tempo(120, TimeSignature());
    for (int i = 0; i < notes; ++i) {
        TranscribedNote::Fields note;
        note.id = Uuid::random();
        note.midiNote = 33 + i % 12;
        note.onset = i * 0.5;
        note.duration = 0.5;
        note.velocity = 0.8f;
        content.notes.emplace_back(note);
    }
    return Score(Uuid::random(), std::move(content));
}

QImage drawn(ScoreEditorCanvas& canvas)
{
    QImage image(canvas.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    canvas.render(&painter);
    return image;
}

class CanvasLinesTest : public test::ScoreEditorTest {};

// After each edit the canvas keeps the lines the edit leaves alone, and what it shows is
// exactly what a canvas laying the whole score out afresh shows.
TEST_F(CanvasLinesTest, LayingOutTheChangedLinesEqualsAFullLayout)
{
    struct Case {
        const char* name;
        std::function<void(ScoreEditorController&)> edit;
        bool keepsSome; // the edit leaves lines before it (or around it) alone
    };
    const auto at = [](ScoreEditorController& editor, std::size_t index) {
        return editor.score().notes[index].id();
    };
    const std::vector<Case> cases = {
        {"overwrite in the middle",
         [](ScoreEditorController& e) {
             e.placeCursor(24.0);
             e.applyDraftEdit([](ScoreDraft& d) { d.enterNote(1, 5, false); });
         },
         true},
        {"insert in the middle, later notes move",
         [](ScoreEditorController& e) {
             e.placeCursor(24.0);
             e.applyDraftEdit([](ScoreDraft& d) { d.enterNote(2, 3, true); });
         },
         true},
        {"delete near the start closing the gap",
         [&](ScoreEditorController& e) { e.deleteSelectedNote(at(e, 3), true); }, false},
        {"a note one semitone higher",
         [&](ScoreEditorController& e) {
             e.setSelection({at(e, 40)});
             e.shiftSelectionPitch(1);
         },
         true},
        {"the same pitch on another string",
         [&](ScoreEditorController& e) {
             e.setSelection({at(e, 40)}); // C#2, fourth fret of the A string
             e.fretboardTap(3, 9);
         },
         true},
        {"a note added at the end",
         [](ScoreEditorController& e) {
             e.moveCursorToEnd();
             e.applyDraftEdit([](ScoreDraft& d) { d.enterNote(3, 0, false); });
         },
         true},
        {"an edit undone",
         [](ScoreEditorController& e) {
             e.placeCursor(10.0);
             e.applyDraftEdit([](ScoreDraft& d) { d.enterNote(1, 2, false); });
             e.undo();
         },
         true},
        {"tempo: every line again", [](ScoreEditorController& e) { e.setTempo(90); }, false},
        {"five strings: every line again",
         [](ScoreEditorController& e) { e.chooseTuning(Tuning::fiveString()); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto editor = open(chromaticScore(96));
        ScoreEditorCanvas edited(*editor);
        edited.resize(900, 400);
        edited.relayout();
        const std::size_t linesBefore = edited.lines().size();
        ASSERT_GT(linesBefore, 4U);
        c.edit(*editor);

        ScoreEditorCanvas fresh(*editor);
        fresh.resize(900, 400);
        fresh.relayout();
        EXPECT_EQ(fresh.keptLines(), 0U);
        ASSERT_EQ(edited.lines().size(), fresh.lines().size());
        if (c.keepsSome) {
            EXPECT_GT(edited.keptLines(), 0U);
        }
        EXPECT_LT(edited.keptLines(), edited.lines().size()) << "the edited line is laid out again";
        // A canvas outside a scroll area keeps the height it grew to: both take their own.
        ASSERT_EQ(edited.minimumHeight(), fresh.minimumHeight());
        edited.resize(900, edited.minimumHeight());
        fresh.resize(900, fresh.minimumHeight());
        EXPECT_TRUE(drawn(edited) == drawn(fresh));
    }
}

// A repaint of the part in sight draws the measure numbers of the lines there, not those of
// every line of a long score.
TEST_F(CanvasLinesTest, ARepaintDrawsTheMeasureNumbersOfTheLinesInSightOnly)
{
    auto editor = open(chromaticScore(96));
    ScoreEditorCanvas canvas(*editor);
    canvas.resize(900, 400);
    canvas.relayout();
    canvas.resize(900, canvas.minimumHeight());
    ASSERT_GT(canvas.lines().size(), 4U);
    const auto numbersDrawn = [&canvas](const QRect& shown) {
        test::RecordingPaintDevice device(canvas.size());
        QPainter painter(&device);
        canvas.render(&painter, shown.topLeft(), QRegion(shown));
        painter.end();
        int count = 0;
        for (int measure = 20; measure <= 24; ++measure) {
            count +=
                static_cast<int>(test::linesWith(device.lines(), QStringLiteral("text \"%1\"").arg(measure)));
        }
        return count;
    };
    EXPECT_GE(numbersDrawn(canvas.rect()), 5) << "the whole canvas numbers its last measures";
    EXPECT_EQ(numbersDrawn(QRect(0, 0, canvas.width(), 200)), 0) << "the first lines alone";
}

// Drums stand once, on the staff when one is shown; a staff over a tablature leaves the
// technique marks to the tablature.
TEST_F(CanvasLinesTest, EachDisplayDrawsTheDrumsOnceAndTheBothDisplayDropsTheStaffsTechniqueBand)
{
    Score score = chromaticScore(16);
    score.drums = {GrooveHit{0, GroovePiece::snare, false}, GrooveHit{1, GroovePiece::kick, false}};
    score.notes[0] = score.notes[0].withTechniques(PlayingTechniques::slap);
    auto editor = open(score);
    ScoreEditorCanvas canvas(*editor);
    canvas.resize(900, 400);
    // Shown: a hidden canvas lays its lines out only once it shows.
    canvas.show();
    struct Case {
        TranscriptionDisplay display;
        bool staffDrums;
        bool tabDrums;
        bool band;
    };
    double staffWithBand = 0;
    double staffWithoutBand = 0;
    for (const Case& c : {Case{TranscriptionDisplay::staff, true, true, true},
                          Case{TranscriptionDisplay::tab, true, true, true},
                          Case{TranscriptionDisplay::both, true, false, false}}) {
        SCOPED_TRACE(static_cast<int>(c.display));
        canvas.setDisplay(c.display);
        ASSERT_FALSE(canvas.lines().empty());
        const ScoreView::Line& first = canvas.lines().front();
        EXPECT_EQ(!first.staff.drums.empty(), c.staffDrums);
        EXPECT_EQ(!first.tab.drums.empty(), c.tabDrums);
        EXPECT_EQ(first.staff.showsTechniqueBand, c.band);
        (c.band ? staffWithBand : staffWithoutBand) = StaffDrawing::size(first.staff).height();
        // Which lines are drawn: a staff only where the display shows one, and so its drums.
        int staves = 0;
        for (const auto& band : canvas.bands())
            staves += band.line == 0 && band.kind == CanvasLineGeometry::Kind::staff;
        EXPECT_EQ(staves, c.display == TranscriptionDisplay::tab ? 0 : 1);
    }
    EXPECT_LT(staffWithoutBand, staffWithBand) << "the band's room goes with it";
}

// The planner fits the measures of a line into the width; the lines then keep the standard
// spacing, a full line as much as the last one, and are not stretched to the edge.
TEST_F(CanvasLinesTest, LinesKeepTheStandardSpacing)
{
    auto editor = open(chromaticScore(48));
    ScoreEditorCanvas canvas(*editor);
    canvas.resize(900, 400);
    canvas.relayout();
    ASSERT_GT(canvas.lines().size(), 1U);
    for (const ScoreView::Line& line : canvas.lines()) {
        EXPECT_EQ(line.staff.metrics.pixelsPerSecond, StaffMetrics::standard().pixelsPerSecond);
        EXPECT_EQ(line.tab.metrics.pixelsPerSecond, TabMetrics::standard().pixelsPerSecond);
    }
}

// The strings of a new score are chosen once its canvas shows: the fresh draft starts at
// revision 0 again, and the canvas still lays its lines out on the chosen strings.
TEST_F(CanvasLinesTest, ChoosingTheStringsOfANewScoreRedrawsItsLines)
{
    auto editor = open(chromaticScore(0));
    ScoreEditorCanvas canvas(*editor);
    canvas.resize(900, 400);
    canvas.show();
    ASSERT_FALSE(canvas.lines().empty());
    ASSERT_EQ(canvas.lines().front().tab.tuning.strings.size(), 4U);
    editor->chooseStrings(Tuning::fiveString());
    ASSERT_EQ(editor->draft().revision, 0);
    EXPECT_EQ(canvas.lines().front().tab.tuning.strings.size(), 5U);
}

// From the top of a line: its measure strip, the section and ending bands under it, then
// the notation. The pointer over a strip or a line names it to the quick help.
TEST_F(CanvasLinesTest, SectionBandsStandUnderTheMeasureStripAndThePointerNamesWhatItIsOver)
{
    Score score = chromaticScore(32);
    score.sections = ScoreSections({{"Verse", 1, 2}, {"Chorus", 3}});
    auto editor = open(score);
    ScoreEditorCanvas canvas(*editor);
    canvas.resize(900, 400);
    canvas.relayout();
    ASSERT_FALSE(canvas.sectionBands().placed().empty());
    ASSERT_FALSE(canvas.extras().lines().empty());
    const QRectF strip = canvas.extras().lines().front().strip;
    const QPointF bands = canvas.sectionBands().placed().front().origin;
    EXPECT_GE(bands.y(), strip.bottom());
    ASSERT_FALSE(canvas.bands().empty());
    EXPECT_GE(canvas.bands().front().rect.top(), bands.y() + SectionBands::bandHeight);

    QuickHelp& help = QuickHelp::shared();
    help.setPanelShown(true);
    const auto hoverAt = [&canvas](QPointF point) {
        QMouseEvent move(QEvent::MouseMove, point, canvas.mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&canvas, &move);
    };
    hoverAt(strip.center());
    EXPECT_EQ(help.shownTopic(), QStringLiteral("guide.partitions.select.bar"));
    hoverAt(canvas.bands().front().rect.center());
    EXPECT_EQ(help.shownTopic(), QStringLiteral("guide.partitions.select.note"));
    hoverAt(strip.center());
    EXPECT_EQ(help.shownTopic(), QStringLiteral("guide.partitions.select.bar")) << "the line was left";
    help.setPanelShown(false);
}

// A secondary click on a measure cell offers the signatures from that measure on: the one in
// force wears the check mark and every other is a plain text.
TEST_F(CanvasLinesTest, TheMeasureCellsMenuMarksOnlyTheSignatureInForce)
{
    Score score = chromaticScore(12);
    score.tempo = Tempo(120, TimeSignature(6, RhythmicValue::eighth));
    auto editor = open(score);
    ScoreEditorCanvas canvas(*editor);
    canvas.resize(900, 400);
    canvas.show();
    canvas.relayout();
    ASSERT_FALSE(canvas.extras().lines().empty());
    const CanvasExtras::Line& line = canvas.extras().lines().front();
    ASSERT_GE(line.cells.size(), 2u);
    const QPointF cell(line.cells[1].x + 4, line.strip.center().y());
    QStringList checkable;
    QStringList offered;
    QString title;
    QTimer::singleShot(0, &canvas, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr)
            return;
        if (!menu->actions().isEmpty() && menu->actions().front()->menu() != nullptr) {
            title = menu->actions().front()->text();
            for (const QAction* action : menu->actions().front()->menu()->actions()) {
                offered << action->text();
                if (action->isCheckable())
                    checkable << action->text()
                                     + (action->isChecked() ? QStringLiteral(" checked") : QString());
            }
        }
        menu->close();
    });
    QMouseEvent press(QEvent::MouseButtonPress, cell, canvas.mapToGlobal(cell), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(&canvas, &press);
    EXPECT_EQ(title, localizedFormat("scores.signature.fromMeasure.menu", {line.cells[1].measure}));
    EXPECT_EQ(offered.size(), static_cast<qsizetype>(TimeSignature::common().size()));
    EXPECT_EQ(checkable.join(QStringLiteral(", ")).toStdString(), "6/8 checked");
}

// Assistive technology reads the song form over the lines: each chip by its name and
// passes, and each line's ending band as one element saying its pass numbers.
TEST_F(CanvasLinesTest, TheSectionChipsAndTheEndingBandAreSpoken)
{
    Score score = chromaticScore(32);
    ScoreSections::Section verse{"Verse", 1, 2};
    verse.endings = std::vector<ScoreSections::Ending>{{3, 3, {1}}, {4, 4, {2}}};
    score.sections = ScoreSections({verse, {"Chorus", 5}});
    auto editor = open(score);
    ScoreEditorCanvas canvas(*editor);
    canvas.resize(1400, 400);
    canvas.relayout();
    ASSERT_EQ(canvas.sectionBands().placed().size(), 1u) << "one line holds both sections";
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(&canvas);
    ASSERT_NE(spoken, nullptr);
    QStringList texts;
    for (int i = 0; i < spoken->childCount(); ++i) {
        QAccessibleInterface* child = spoken->child(i);
        if (child->role() == QAccessible::StaticText) {
            texts << child->text(QAccessible::Name);
            EXPECT_FALSE(child->rect().isEmpty()) << child->text(QAccessible::Name).toStdString();
        }
    }
    // The chips are heard as written, not in the capitals they show.
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Verse \u00D72"), QStringLiteral("Chorus"),
                                  QStringLiteral("1. 2.")}));
}

// Every mark over a line is heard on its own, where it stands, as its tooltip explains it;
// the band around them is no element.
TEST_F(CanvasLinesTest, EachMarkOverALineIsAnElementOfItsOwn)
{
    Score score = chromaticScore(32);
    score.marks = ScoreMarks(ScoreMarks::ByMeasure{{1, ScoreMarks::Mark{.rehearsal = "A", .segno = true}},
                                                   {2, ScoreMarks::Mark{.repeatEnd = 3}}});
    auto editor = open(score);
    ScoreEditorCanvas canvas(*editor);
    canvas.resize(1400, 400);
    canvas.relayout();
    ASSERT_TRUE(canvas.extras().lines().front().marks.has_value());
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(&canvas);
    ASSERT_NE(spoken, nullptr);
    QStringList texts;
    std::vector<QRect> rects;
    for (int i = 0; i < spoken->childCount(); ++i) {
        QAccessibleInterface* child = spoken->child(i);
        if (child->role() == QAccessible::StaticText) {
            texts << child->text(QAccessible::Name);
            rects.push_back(child->rect());
        }
    }
    EXPECT_EQ(texts, (QStringList{MarkHelpTexts::rehearsal("A"), localized("scores.marks.help.segno"),
                                  MarkHelpTexts::repeatEnd(3)}));
    ASSERT_EQ(rects.size(), 3u);
    for (std::size_t i = 0; i < rects.size(); ++i) {
        EXPECT_FALSE(rects[i].isEmpty()) << i;
        EXPECT_LT(rects[i].width(), canvas.width() / 4) << "a mark's own area, not the band's: " << i;
    }
    EXPECT_LT(rects[0].left(), rects[1].left());
    EXPECT_LT(rects[1].left(), rects[2].left());
}

// Assistive technology reads the canvas line by line, as the lines stand: a line's measure
// cells, the bands under them (marks, or the song form), then its lyric fields, and only
// then the next line.
TEST_F(CanvasLinesTest, TheCanvasIsReadLineByLine)
{
    struct Case {
        const char* name;
        std::function<void(Score&)> dress;
    };
    const Case cases[] = {
        {"song form",
         [](Score& score) {
             score.sections = ScoreSections({{"Verse", 1, 2}, {"Chorus", 3}});
         }},
        {"rehearsal marks",
         [](Score& score) {
             score.marks = ScoreMarks(ScoreMarks::ByMeasure{{1, ScoreMarks::Mark{.rehearsal = "A"}},
                                                            {5, ScoreMarks::Mark{.rehearsal = "B"}}});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Score score = chromaticScore(32);
        c.dress(score);
        auto editor = open(score);
        QScrollArea area;
        auto* canvas = new ScoreEditorCanvas(*editor);
        area.setWidget(canvas);
        area.setWidgetResizable(true);
        area.resize(700, 900);
        area.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !canvas->findChildren<QLineEdit*>().isEmpty(); },
                                    test::patientMilliseconds));
        const auto& lines = canvas->extras().lines();
        ASSERT_GE(lines.size(), 2u);
        const auto lineOf = [&](QAccessibleInterface* child) {
            const int top = canvas->mapFromGlobal(child->rect().topLeft()).y();
            std::size_t line = 0;
            while (line + 1 < lines.size() && lines[line + 1].strip.top() <= top)
                ++line;
            return line;
        };
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(canvas);
        ASSERT_NE(spoken, nullptr);
        std::vector<std::string> kinds(lines.size());
        std::vector<std::size_t> read;
        std::string names;
        for (int i = 0; i < spoken->childCount(); ++i) {
            QAccessibleInterface* child = spoken->child(i);
            ASSERT_NE(child, nullptr);
            EXPECT_EQ(spoken->indexOfChild(child), i);
            const std::size_t line = lineOf(child);
            read.push_back(line);
            names += std::to_string(line) + ' ' + child->text(QAccessible::Name).toStdString() + "; ";
            const char kind = child->role() == QAccessible::Button         ? 'M'
                              : child->role() == QAccessible::EditableText ? 'L'
                                                                           : 'B';
            if (kinds[line].empty() || kinds[line].back() != kind)
                kinds[line] += kind;
        }
        EXPECT_TRUE(std::is_sorted(read.begin(), read.end())) << names;
        EXPECT_EQ(kinds.front(), "MBL") << "cells, then the bands under them, then the lyric fields";
    }
}

// In its scroll area, the canvas of a long score has lyric fields for the slots near the
// part in view only, and the others once they scroll into view; Return in a field reaches
// the next slot's field even when it was not made yet.
TEST_F(CanvasLinesTest, ALongScoreMakesTheLyricFieldsNearThePartInView)
{
    auto editor = open(chromaticScore(2000));
    QScrollArea area;
    auto* canvas = new ScoreEditorCanvas(*editor);
    area.setWidget(canvas);
    area.setWidgetResizable(true);
    area.resize(1000, 600);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    const std::int64_t measures = editor->measureCount();
    ASSERT_GE(measures, 500);
    const auto fieldsOf = [&](std::int64_t measure) {
        std::vector<QLineEdit*> found;
        for (QLineEdit* field : canvas->findChildren<QLineEdit*>()) {
            if (field->toolTip() == localizedFormat("scores.lyrics.lane.measure", {measure}))
                found.push_back(field);
        }
        return found;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return fieldsOf(1).size() == 2; }, test::patientMilliseconds));
    const std::size_t made = canvas->findChildren<QLineEdit*>().size();
    EXPECT_LT(made, std::size_t(measures)) << "far fewer than two fields a measure";
    EXPECT_TRUE(fieldsOf(measures).empty());

    area.verticalScrollBar()->setValue(area.verticalScrollBar()->maximum());
    EXPECT_TRUE(QTest::qWaitFor([&] { return fieldsOf(measures).size() == 2; }, test::patientMilliseconds))
        << "the last measure's fields come with it";
    EXPECT_TRUE(QTest::qWaitFor([&] { return fieldsOf(1).empty(); }, test::patientMilliseconds))
        << "those scrolled far away go";

    QLineEdit* typedIn = fieldsOf(measures - 1).front();
    typedIn->setFocus();
    area.verticalScrollBar()->setValue(0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return fieldsOf(1).size() == 2; }, test::patientMilliseconds));
    EXPECT_EQ(fieldsOf(measures - 1), std::vector<QLineEdit*>{typedIn}) << "the field being typed in stays";

    // Return in the last field made near the top moves on to a slot whose field was not made.
    QLineEdit* lastNearTop = nullptr;
    std::pair<std::int64_t, std::int64_t> lastSlot{0, 0};
    for (std::int64_t measure = 1; measure < measures - 1; ++measure) {
        for (std::int64_t row = 0; row < 2; ++row) {
            for (QLineEdit* field : fieldsOf(measure)) {
                if (field->accessibleName() == localizedFormat("a11y.lyrics.slot", {measure, row + 1})) {
                    lastNearTop = field;
                    lastSlot = {measure, row};
                }
            }
        }
    }
    ASSERT_NE(lastNearTop, nullptr);
    const auto next = lastSlot.second == 0 ? std::pair{lastSlot.first, std::int64_t{1}}
                                           : std::pair{lastSlot.first + 1, std::int64_t{0}};
    const QString nextName = localizedFormat("a11y.lyrics.slot", {next.first, next.second + 1});
    for (QLineEdit* field : fieldsOf(next.first))
        ASSERT_NE(field->accessibleName(), nextName) << "the next slot has no field yet";
    lastNearTop->setFocus();
    QTest::keyClick(lastNearTop, Qt::Key_Return);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const auto* focused = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            return focused != nullptr && focused->accessibleName() == nextName;
        },
        test::patientMilliseconds));
}

} // namespace
} // namespace qv
