/*
 * Checks both directions of the bridge between scores and backing songs, with real libraries in a
 * temporary folder. One button turns a score into a song with its own bass line, the other turns a
 * song into a score; each asks what to do when a link already exists, and the answer decides
 * between a copy, a replacement and nothing. Most checks press the button in code with scripted
 * answers, while one test clicks through the real message box. The steps within a test build on
 * each other, since every press changes the stored songs, scores and links that the next one
 * finds.
 */
#include "Backing/BackingSongLibrary.h"
#include "BackingLibrary/BridgeButtons.h"
#include "Scores/ScoreLibrary.h"

#include "Shell/Localization/Localizer.h"

#include "QuorvalenBacking/Chart/ChartText.h"

#include "QuorvalenDesign/Symbols.h"

#include <TestSupport/TemporaryFolder.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QMessageBox>
#include <QPoint>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace qv {
namespace {

using Strings = std::vector<std::string>;

// Stands in for the message boxes: it returns the preset answer at once and records the titles
// asked about, so an empty list proves that no question came up. The answer stays in force until a
// test changes it, and starts as cancel.
class ScriptedBridgeDialogs : public BridgeDialogs {
public:
    Answer askLinked(const QString& linkedTitle, const QString&) override
    {
        asked.push_back(linkedTitle.toStdString());
        return answer;
    }
    void refuseEditing() override { ++refusals; }

    Strings asked;
    Answer answer = Answer::cancel;
    int refusals = 0;
};

// Builds a score with chords in measures 1 and 2 and a single note. The tempo of 92.5 lies halfway
// between two whole numbers, so it shows how the song's tempo is rounded. Each call makes a new
// id, so two scores from here never count as the same one.
Score chordScore(const std::string& title, TimeSignature signature = TimeSignature::fourFour())
{
    ScoreContent content;
    content.title = title;
    content.tempo = Tempo(92.5, std::move(signature));
    content.keySignature = KeySignature(-3, true);
    content.grid.setChord("Cm7", 1, 1);
    content.grid.setChord("F7", 2, 3);
    TranscribedNote::Fields note;
    note.id = Uuid::random();
    note.midiNote = 36;
    note.duration = 1;
    content.notes.emplace_back(note);
    return Score(Uuid::random(), std::move(content));
}

// The base class provides the folder, so it exists before the libraries open their subfolders.
// Scores and bass lines are kept in separate libraries, which lets a test count the bass lines
// apart from the scores.
class BackingScoreBridgeTest : public test::TemporaryFolderTest {
protected:
    BackingSongLibrary songs{folder / "Grilles"};
    ScoreLibrary scores{folder / "Partitions"};
    ScoreLibrary bassLines{folder / "Lignes"};
};

TEST_F(BackingScoreBridgeTest, AScoreBecomesALinkedSongPlayingItsOwnBassLine)
{
    // The button takes ownership below; this plain pointer is kept to change the answers and read
    // the records, and is valid only while the button lives.
    auto* dialogs = new ScriptedBridgeDialogs;
    ScoreToBackTrackButton button(
        songs, bassLines,
        [] {
            return bridge::Band{"funk", "organ"};
        },
        std::unique_ptr<BridgeDialogs>(dialogs));
    // An empty title, so that the song has to take its fallback name, which the later question
    // then shows too.
    const Score score = chordScore("");
    button.setScore(score);
    ASSERT_TRUE(button.isEnabled());
    std::vector<BackingSong> made;
    QObject::connect(&button, &ScoreToBackTrackButton::songMade,
                     [&](const BackingSong& song) { made.push_back(song); });

    const auto first = button.press();
    ASSERT_TRUE(first);
    EXPECT_TRUE(dialogs->asked.empty());
    EXPECT_EQ(made.size(), 1u);
    EXPECT_EQ(first->title, "Untitled Song");
    EXPECT_EQ(first->style, "funk");
    EXPECT_EQ(first->keys, "organ");
    EXPECT_EQ(first->tempo, 93) << "the score's 92.5 to the nearest whole number, halves away from zero";
    EXPECT_EQ(first->linkedScoreID, score.id());
    EXPECT_EQ(first->bassMode(), BassMode::custom);
    ASSERT_TRUE(first->bassLineID);
    const Score* line = bassLines.score(*first->bassLineID);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->notes.size(), 1u);

    // A copy made while the first song holds the link carries none.
    dialogs->answer = BridgeDialogs::Answer::copy;
    const auto copy = button.press();
    ASSERT_TRUE(copy);
    EXPECT_EQ(dialogs->asked, Strings{"Untitled Song"});
    EXPECT_FALSE(copy->linkedScoreID);
    // The lookup by score id still finds the first song, although the copy came from the same
    // score.
    EXPECT_EQ(bridge::linkedSong(score.id(), songs.songs())->id, first->id);

    dialogs->answer = BridgeDialogs::Answer::replace;
    const auto replaced = button.press();
    ASSERT_TRUE(replaced);
    EXPECT_EQ(replaced->id, first->id);
    EXPECT_EQ(replaced->bassLineID, first->bassLineID);
    // Two bass lines for three successful presses: one for the first song and one for the copy.
    // The replacement rewrote the first song's line under its old id instead of adding a third.
    EXPECT_EQ(bassLines.scores().size(), 2u);
    EXPECT_EQ(songs.songs().size(), 2u);

    dialogs->answer = BridgeDialogs::Answer::cancel;
    EXPECT_FALSE(button.press());
    EXPECT_EQ(songs.songs().size(), 2u);
}

struct Asked {
    QString title;
    // The answers' texts as they stand, left to right.
    QStringList offered;
};

// Once the button's question shows, keeps what it asks and answers it with the button of that
// text. The watch belongs to `owner`, so that a question never asked leaves nothing running.
void answerWhenAsked(QObject& owner, const QString& answer, Asked& asked)
{
    // Polls instead of firing once, because the question opens only after this function has
    // returned and the caller has clicked the button.
    auto* watch = new QTimer(&owner);
    QObject::connect(watch, &QTimer::timeout, watch, [watch, answer, &asked] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr)
            return;
        // Stopped before the answer is clicked, so one watch answers one question and cannot touch
        // the next.
        watch->stop();
        asked.title = box->text();
        QList<QAbstractButton*> buttons = box->buttons();
        // The box's list need not follow the order on screen, so the buttons are sorted by their
        // left edge. Mapping to the box puts them in the same coordinates even if their parents
        // differ.
        std::sort(buttons.begin(), buttons.end(), [box](QAbstractButton* a, QAbstractButton* b) {
            return a->mapTo(box, QPoint()).x() < b->mapTo(box, QPoint()).x();
        });
        asked.offered.clear();
        for (QAbstractButton* button : buttons)
            asked.offered.append(button->text());
        // The text must match exactly: with the watch stopped, an answer that matches no button
        // would leave the question open.
        for (QAbstractButton* button : buttons) {
            if (button->text() == answer)
                button->click();
        }
    });
    watch->start(10);
}

TEST_F(BackingScoreBridgeTest, TheBackTrackButtonAsksItsQuestionWhenClickedAndDoesAsAnswered)
{
    // No dialogs are passed here, so the button asks with its own message box.
    ScoreToBackTrackButton button(songs, bassLines, [] { return bridge::Band{"funk", "organ"}; });
    const Score score = chordScore("Groove");
    button.setScore(score);
    button.show();
    EXPECT_EQ(button.symbol(), "play.square.stack");
    EXPECT_TRUE(Symbols::has(button.symbol())) << "drawn by the app itself";
    std::vector<BackingSong> made;
    QObject::connect(&button, &ScoreToBackTrackButton::songMade,
                     [&](const BackingSong& song) { made.push_back(song); });

    QTest::mouseClick(&button, Qt::LeftButton);
    ASSERT_EQ(made.size(), 1u) << "no song holds the link yet: nothing to ask";
    const Uuid first = made[0].id;

    // The totals expected after an answer, not the increase. From one song and one signal, a copy
    // gives 2 and 2; a replacement keeps 2 songs but signals again, giving 3; a cancel changes
    // neither.
    struct Step {
        const char* answer;
        std::size_t songs;
        std::size_t made;
    };
    for (const Step& step :
         {Step{"bridge.copy", 2, 2}, Step{"bridge.replace", 2, 3}, Step{"bridge.cancel", 2, 3}}) {
        Asked asked;
        // Has to be set up before the click, because the click does not return until the question
        // has been answered. That also keeps `asked` alive for as long as the watch writes to it.
        answerWhenAsked(button, localized(step.answer), asked);
        QTest::mouseClick(&button, Qt::LeftButton);
        EXPECT_EQ(asked.title, localizedFormat("bridge.linked.title", {std::string("Groove")}))
            << step.answer;
        EXPECT_EQ(
            asked.offered.join(QStringLiteral(" | ")).toStdString(),
            (QStringList{localized("bridge.replace"), localized("bridge.copy"), localized("bridge.cancel")})
                .join(QStringLiteral(" | "))
                .toStdString())
            << step.answer;
        EXPECT_EQ(songs.songs().size(), step.songs) << step.answer;
        ASSERT_EQ(made.size(), step.made) << step.answer;
    }
    EXPECT_FALSE(made[1].linkedScoreID) << "the copy";
    EXPECT_EQ(made[2].id, first) << "the replaced song";
}

TEST_F(BackingScoreBridgeTest, ScoresTheBandCannotPlayDisableTheButtonWithTheReason)
{
    // The band callback is left empty, as no press in this test gets as far as making a song.
    ScoreToBackTrackButton button(songs, bassLines, {}, std::make_unique<ScriptedBridgeDialogs>());
    ScoreContent empty;
    const std::pair<Score, const char*> cases[] = {
        {Score(Uuid::random(), empty), "This score has no chord symbols."},
        {chordScore("Odd", TimeSignature(5, RhythmicValue::thirtySecond)),
         "The band cannot play this score’s time signature."},
    };
    for (const auto& [score, tip] : cases) {
        button.setScore(score);
        EXPECT_FALSE(button.isEnabled()) << tip;
        EXPECT_EQ(button.toolTip().toStdString(), tip);
        // Pressing in code is refused as well, so the rule does not rest on the disabled look
        // alone.
        EXPECT_FALSE(button.press());
    }
    EXPECT_TRUE(songs.songs().empty());
    EXPECT_TRUE(bassLines.scores().empty());

    // A score longer than the backing plays still becomes a song, and says what it leaves out.
    Score longer = chordScore("Long", TimeSignature::fourFour());
    // Measure 5000 lies past the 4000 bars kept, so this one chord is dropped while those in
    // measures 1 and 2 stay. That is the count of 1 in the tip.
    longer.grid.setChord("G", 5000, 1);
    button.setScore(longer);
    EXPECT_TRUE(button.isEnabled());
    EXPECT_TRUE(button.toolTip().endsWith(
        QStringLiteral("The chart keeps the first 4000 bars: 1 chords of later measures were left out.")))
        << button.toolTip().toStdString();
}

TEST_F(BackingScoreBridgeTest, ASongBecomesAScoreAndRecordsItsLinkOnce)
{
    // Captured by reference, so an id added later in the test makes the button see that score as
    // open.
    std::set<Uuid> open;
    auto* dialogs = new ScriptedBridgeDialogs;
    BackingToScoresButton button(
        songs, scores, bassLines, [&](const Uuid& id) { return open.contains(id); },
        std::unique_ptr<BridgeDialogs>(dialogs));
    EXPECT_FALSE(button.isEnabled());
    EXPECT_EQ(button.toolTip(), QStringLiteral("Save the song first: only a saved song can become a score."));
    // The small plate of the backing screens' actions, dimmed while it cannot be used.
    EXPECT_EQ(button.sizeHint().height(), 22);
    const auto* dimming = qobject_cast<QGraphicsOpacityEffect*>(button.graphicsEffect());
    ASSERT_NE(dimming, nullptr);
    EXPECT_TRUE(dimming->isEnabled());
    EXPECT_DOUBLE_EQ(dimming->opacity(), 0.45);

    BackingSong song;
    song.id = Uuid::random();
    song.title = "Groove";
    song.chart = std::get<ChordChart>(parseChartText("| Em7 | A7 |", {}, Meter::fourFour));
    song.style = "funk";
    const BackingSong saved = *songs.save(song);
    // The stored song has two bars and the one playing has three, so the score's last measure
    // tells which of them was used.
    BackingSong playing = saved;
    playing.chart = std::get<ChordChart>(parseChartText("| Dm7 | G7 | C |", {}, Meter::fourFour));
    button.setSong({saved, playing});
    button.setTuningID("fiveString");
    ASSERT_TRUE(button.isEnabled());
    // The same effect object is switched off rather than removed, which is why the pointer taken
    // earlier is still good here.
    EXPECT_FALSE(dimming->isEnabled()) << "drawn at full opacity once it can be used";

    std::vector<BackingSong> linked;
    QObject::connect(&button, &BackingToScoresButton::linkRecorded,
                     [&](const BackingSong& stored) { linked.push_back(stored); });
    const auto first = button.press();
    ASSERT_TRUE(first);
    EXPECT_TRUE(dialogs->asked.empty());
    EXPECT_EQ(first->tuningID, "fiveString");
    EXPECT_EQ(first->grid.lastMeasure(), 3) << "the unsaved chart reaches the score";
    ASSERT_EQ(linked.size(), 1u);
    EXPECT_EQ(songs.songs().front().linkedScoreID, first->id());

    // A copy beside the linked score leaves the song linked to the first.
    dialogs->answer = BridgeDialogs::Answer::copy;
    const auto copy = button.press();
    ASSERT_TRUE(copy);
    EXPECT_NE(copy->id(), first->id());
    EXPECT_EQ(songs.songs().front().linkedScoreID, first->id());
    // Still one signal: the copy left the song's link alone, so there was nothing new to record.
    EXPECT_EQ(linked.size(), 1u);

    // Replacing keeps the linked score's id and creation date.
    dialogs->answer = BridgeDialogs::Answer::replace;
    const auto replaced = button.press();
    ASSERT_TRUE(replaced);
    EXPECT_EQ(replaced->id(), first->id());
    EXPECT_EQ(replaced->created, first->created);
    EXPECT_EQ(scores.scores().size(), 2u);

    // Never over a score open in an editor.
    open.insert(first->id());
    // The answer is still replace, and the only change is that the linked score is now open. The
    // press gives nothing and the refusal is shown once.
    EXPECT_FALSE(button.press());
    EXPECT_EQ(dialogs->refusals, 1);
    dialogs->answer = BridgeDialogs::Answer::cancel;
    EXPECT_FALSE(button.press());
    EXPECT_EQ(scores.scores().size(), 2u);
    // Four questions for five presses: the first had no link to ask about. The refused press is
    // among the four, so the user is asked before the open score is turned down.
    EXPECT_EQ(dialogs->asked, (Strings{"Groove", "Groove", "Groove", "Groove"}));
}

} // namespace
} // namespace qv
