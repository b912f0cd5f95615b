#include "../Scores/ScoreFixtures.h"

#include "Notation/MusicTermNames.h"
#include "ScorePanels/SpokenTexts.h"
#include "ScoreReader/ReaderSpoken.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenModels/Draft/ScoreDraft.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TranscribedNote spokenNote(double onset, std::int64_t midi)
{
    TranscribedNote::Fields f;
    f.id = Uuid::random();
    f.midiNote = midi;
    f.onset = onset;
    f.duration = 0.5;
    return TranscribedNote(f);
}

// 4/4 at 120: a note at 0, a chord of two at 1 (stored high first), a note on the bar line.
Score spokenScore()
{
    Score score = test::makeScore("Spoken", 0);
    score.notes = {spokenNote(0, 40), spokenNote(1, 45), spokenNote(1, 43), spokenNote(2 - 1e-10, 38)};
    return score;
}

TEST(ReaderSpokenTest, TheValueNamesTheNoteAtThePlayhead)
{
    const Score score = spokenScore();
    const QString start = localized("a11y.score.start");
    struct Case {
        std::optional<double> written;
        std::optional<std::int64_t> midi;
    };
    for (const Case& c : {Case{std::nullopt, std::nullopt}, Case{-0.5, std::nullopt}, Case{0 - 5e-7, 40},
                          Case{0.9, 40}, Case{1, 45}, Case{5, 38}}) {
        const TranscribedNote* note = ReaderSpoken::currentNote(score, c.written);
        EXPECT_EQ(note ? std::optional<std::int64_t>(note->midiNote()) : std::nullopt, c.midi)
            << c.written.value_or(-99);
        if (!c.midi) {
            EXPECT_EQ(ReaderSpoken::value(score, c.written), start);
        }
    }
    // A note starting on a bar line, up to 1e-9 s early, counts in the new measure.
    EXPECT_EQ(ReaderSpoken::measureOf(score, 2 - 1e-10), 2);
    // Spoken as the editor speaks a note: pitch, written value, measure.
    EXPECT_EQ(ReaderSpoken::value(score, 3),
              SpokenTexts::describePitch(score.notes[3]) + QStringLiteral(", ")
                  + QString::fromStdString(
                      MusicTermNames::durationName(NotatedDuration(RhythmicValue::quarter), false))
                  + QStringLiteral(", ") + localizedFormat("a11y.timeline.measure", {std::int64_t(2)}));
}

TEST(ReaderSpokenTest, StepsStayWithinTheNotesAndStepBackPastAChord)
{
    const Score score = spokenScore();
    struct Case {
        std::optional<double> written;
        int step;
        double target;
    };
    for (const Case& c :
         {Case{std::nullopt, +1, 0}, Case{std::nullopt, -1, 0}, Case{0, -1, 0}, Case{0, +1, 1},
          Case{1, +1, 2 - 1e-10}, Case{5, +1, 2 - 1e-10}, Case{1, -1, 0}, Case{2 - 1e-10, -1, 1}}) {
        EXPECT_EQ(ReaderSpoken::stepTarget(score, c.written, c.step), c.target)
            << c.written.value_or(-99) << " " << c.step;
    }
    EXPECT_EQ(ReaderSpoken::stepTarget(test::makeScore("Empty", 0), 0, 1), std::nullopt);
}

TEST(ReaderSpokenTest, AClickSnapsToTheNoteOrTheBeatBeforeIt)
{
    // Notes at 0 (0.5 s), a chord at 1, a note from just before 2; nothing sounds at 0.7.
    const Score score = spokenScore();
    struct Case {
        double clicked;
        double snapped;
    };
    for (const Case& c :
         {Case{0.2, 0}, Case{0.7, 0.5}, Case{1.3, 1}, Case{2.2, 2 - 1e-10}, Case{9, 2.5 - 1e-10}}) {
        EXPECT_DOUBLE_EQ(ReaderSpoken::snapToNotes(score, c.clicked), c.snapped) << c.clicked;
    }
}

TEST(ReaderSpokenTest, AClickWhereNotesOverlapSnapsAsTheEditorsCursorDoes)
{
    // A note held from 0 to 2 s under a short one at 1: a click at 1.2 lands on the held note,
    // where the editor's cursor would go for the same time.
    Score score = test::makeScore("Held", 0);
    score.notes = {spokenNote(0, 40).withDuration(2), spokenNote(1, 45)};
    EXPECT_DOUBLE_EQ(ReaderSpoken::snapToNotes(score, 1.2), 0);
    EXPECT_DOUBLE_EQ(ReaderSpoken::snapToNotes(score, 1.2),
                     ScoreDraft(score, NotatedDuration(RhythmicValue::quarter)).placeCursor(1.2));
}

} // namespace
} // namespace qv
