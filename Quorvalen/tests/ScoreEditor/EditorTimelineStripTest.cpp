#include "ScoreEditorFixtures.h"

#include "Notation/ScorePlayheadClock.h"
#include "ScoreEditor/EditorTimelineStrip.h"
#include "ScorePlayer/ScoreTimeline.h"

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

    ScorePlayheadClock clock;
    std::unique_ptr<ScoreEditorController> editor;
    std::unique_ptr<EditorTimelineStrip> strip;
};

TEST_F(EditorTimelineStripTest, ShowsThePlayedLengthCursorAndRegion)
{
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
    EXPECT_NEAR(editor->transport().playhead, 4, 0.6);
    EXPECT_DOUBLE_EQ(strip->timeline()->playhead(), editor->transport().playhead);
}

TEST_F(EditorTimelineStripTest, PickingAPassageKeepsLoopingAndJumpsToItsStart)
{
    editor->setRegion(PlaybackRegion{0, 2});
    editor->toggleLoop();
    ASSERT_TRUE(editor->transport().looping);
    player.playing = true;
    editor->selectRegion(PlaybackRegion{4, 6});
    EXPECT_FALSE(player.playing);
    EXPECT_TRUE(editor->transport().looping);
    EXPECT_EQ(editor->transport().region, (PlaybackRegion{4, 6}));
    EXPECT_EQ(editor->transport().playhead, 4);
    EXPECT_TRUE(editor->transport().showsPlayhead);
}

TEST_F(EditorTimelineStripTest, RewindGoesToTheRegionStart)
{
    editor->setRegion(PlaybackRegion{4, 8});
    editor->rewind();
    EXPECT_EQ(editor->transport().playhead, 4);
    EXPECT_TRUE(editor->transport().showsPlayhead);
}

} // namespace
} // namespace qv
