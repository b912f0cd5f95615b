#include "../Notation/RecordingPaintDevice.h"
#include "ScoreEditorFixtures.h"

#include "ScoreEditor/ScoreEditorCanvas.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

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

} // namespace
} // namespace qv
