/*
 * Opens a stored score in an editor controller, builds the timeline strip on it and checks the
 * link both ways: regions set on the controller reach the strip, and clicks on the ruler or on a
 * song passage come back as transport state. The fixture's player carries a playing flag that the
 * tests read, or set themselves to stand in the middle of playback.
 */
#include "ScoreEditorFixtures.h"

#include "Notation/ScorePlayheadClock.h"
#include "ScoreEditor/EditorTimelineStrip.h"
#include "ScorePlayer/ScoreTimeline.h"
#include "ScoreSections/SongStrip.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::makeScore;

class EditorTimelineStripTest : public test::ScoreEditorTest {
protected:
    void SetUp() override
    {
        // Sixteen quarters at 120 bpm: four measures of 2 s.
        editor = openStored(makeScore("Timeline", 16));
        strip = std::make_unique<EditorTimelineStrip>(*editor, clock);
        strip->resize(400, 40);
        strip->show();
    }

    // Members are destroyed in reverse order, so the strip goes before the controller and the
    // clock it was built on; keep it declared last.
    ScorePlayheadClock clock;
    std::unique_ptr<ScoreEditorController> editor;
    std::unique_ptr<EditorTimelineStrip> strip;
};

TEST_F(EditorTimelineStripTest, ShowsThePlayedLengthCursorAndRegion)
{
    // Sixteen quarters of 0.5 s each make 8 s.
    EXPECT_DOUBLE_EQ(strip->timeline()->scale().total(), 8);
    editor->setRegion(PlaybackRegion{2, 4});
    EXPECT_EQ(strip->timeline()->region(), (PlaybackRegion{2, 4}));
}

TEST_F(EditorTimelineStripTest, SeekingWhilePlayingStopsAndShowsThePlayhead)
{
    editor->togglePlayback();
    ASSERT_TRUE(player.playing);
    const QRect ruler = strip->timeline()->rulerRect();
    QTest::mouseClick(strip->timeline(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(ruler.center().x(), ruler.center().y()));
    EXPECT_FALSE(player.playing);
    EXPECT_TRUE(editor->transport().showsPlayhead);
    // The middle of an 8 s ruler is about 4 s; the tolerance is a little over one quarter note.
    EXPECT_NEAR(editor->transport().playhead, 4, 0.6);
    EXPECT_DOUBLE_EQ(strip->timeline()->playhead(), editor->transport().playhead);
}

TEST_F(EditorTimelineStripTest, PickingAPassageKeepsLoopingAndJumpsToItsStart)
{
    editor->setRegion(PlaybackRegion{0, 2});
    editor->toggleLoop();
    ASSERT_TRUE(editor->transport().looping);
    // Sets the flag directly, so that selectRegion has a running player to stop.
    player.playing = true;
    editor->selectRegion(PlaybackRegion{4, 6});
    EXPECT_FALSE(player.playing);
    EXPECT_TRUE(editor->transport().looping);
    EXPECT_EQ(editor->transport().region, (PlaybackRegion{4, 6}));
    EXPECT_EQ(editor->transport().playhead, 4);
    EXPECT_TRUE(editor->transport().showsPlayhead);
}

// The song strip stands over the timeline only for a score with a song form; a click on a
// passage picks it as the region, from its start.
TEST_F(EditorTimelineStripTest, TheSongStripShowsTheSongFormAndItsPassagePicksTheRegion)
{
    EXPECT_FALSE(strip->songStrip()->isVisibleTo(strip.get())) << "no section, no repeat";
    Score formed = makeScore("Form", 16);
    formed.sections = ScoreSections({{"Verse", 1, 2}, {"Chorus", 3}});
    auto withForm = openStored(formed);
    EditorTimelineStrip shown(*withForm, clock);
    shown.resize(400, 80);
    shown.show();
    ASSERT_TRUE(shown.songStrip()->isVisibleTo(&shown));
    ASSERT_EQ(shown.songStrip()->shownPassages().size(), 2U);
    // Lets pending layout work finish before chipRect is asked where to click.
    QApplication::processEvents();
    QTest::mouseClick(shown.songStrip(), Qt::LeftButton, Qt::NoModifier,
                      shown.songStrip()->chipRect(1).center().toPoint());
    const SongStrip::Passage& chorus = shown.songStrip()->shownPassages()[1];
    ASSERT_TRUE(withForm->transport().region.has_value());
    // Compared with the start the strip itself reports for its second passage, so the picked
    // region and the shown chip must agree.
    EXPECT_DOUBLE_EQ(withForm->transport().region->start, chorus.start);
    EXPECT_DOUBLE_EQ(withForm->transport().playhead, chorus.start);
    EXPECT_TRUE(withForm->transport().showsPlayhead);
}

TEST_F(EditorTimelineStripTest, RewindGoesToTheRegionStart)
{
    // The region starts away from 0, so a rewind to the start of the score would fail here.
    editor->setRegion(PlaybackRegion{4, 8});
    editor->rewind();
    EXPECT_EQ(editor->transport().playhead, 4);
    EXPECT_TRUE(editor->transport().showsPlayhead);
}

} // namespace
} // namespace qv
