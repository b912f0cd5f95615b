/*
 * Checks the playback controls as a user meets them: the timeline strip on its own, then a reader
 * window with its playback bar and notation. The strip tests feed it mouse events and
 * accessibility actions, and read back its signals, its state and its painted pixels or paths. The
 * window tests run a real ScorePlayer on a fake scheduler, so time passes only when a test
 * advances it. Player and windows share one ScorePlayheadClock, through which the moving playhead
 * reaches the views. Ownership matters here: a player takes over the scheduler and time it is
 * given, and windows and players are destroyed in a chosen order.
 */
#include "OfflinePlayerFixture.h"

#include "../Notation/RecordingPaintDevice.h"
#include "../Scores/ScoreFixtures.h"

#include "Notation/ScoreView.h"
#include "ScorePlayer/ScorePlaybackBar.h"
#include "ScorePlayer/ScoreTimeline.h"
#include "ScoreReader/ScoreReaderWindow.h"
#include "Shell/Localization/LocalizedFormat.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenDesign/BrandColor.h"
#include "QuorvalenDesign/BrandType.h"
#include "QuorvalenDesign/ContinuousCorners.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QImage>
#include <QLabel>
#include <QPainterPath>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace qv {
namespace {

// Pixels of a widget's image close to a colour.
int pixelsNear(const QImage& image, const QColor& color)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The three channel differences are summed before the comparison, whose result adds 0
            // or 1. A pixel off by 13 in each channel, 39 in total, still counts.
            count += std::abs(c.red() - color.red()) + std::abs(c.green() - color.green())
                         + std::abs(c.blue() - color.blue())
                     < 40;
        }
    }
    return count;
}

TEST(ScoreTimelineTest, TheLaneChoosesTheRegionAndTheRulerMovesThePlayhead)
{
    ScorePlayheadClock clock;
    ScoreTimeline timeline(clock);
    timeline.resize(800, ScoreTimeline::stripHeight);
    // Eight seconds over 800 points make 100 points a second. At 120 beats a minute a measure
    // lasts 2 s, so it is 200 points wide.
    timeline.setScale(TimelineScale(8, Tempo(120, TimeSignature())));
    std::vector<std::optional<PlaybackRegion>> regions;
    std::vector<double> playheads;
    QObject::connect(&timeline, &ScoreTimeline::regionChanged,
                     [&](auto region) { regions.push_back(region); });
    QObject::connect(&timeline, &ScoreTimeline::playheadMoved, [&](double t) { playheads.push_back(t); });

    QTest::mousePress(&timeline, Qt::LeftButton, {}, QPoint(110, 5));
    QTest::mouseMove(&timeline, QPoint(200, 5));
    ASSERT_TRUE(timeline.sketch());
    // While the button is down the choice is just a sketch; the region is reported once, on
    // release.
    EXPECT_NEAR(timeline.sketch()->second, 2.0, 1e-9);
    QTest::mouseRelease(&timeline, Qt::LeftButton, {}, QPoint(260, 5));
    EXPECT_FALSE(timeline.sketch());
    ASSERT_EQ(regions.size(), 1u);
    // The drag ran from 1.1 s to 2.6 s, and its edges were snapped to 1 and 3.
    EXPECT_EQ(regions[0], (PlaybackRegion{1, 3}));

    // A click that moves less than 3 points clears it.
    QTest::mousePress(&timeline, Qt::LeftButton, {}, QPoint(300, 5));
    QTest::mouseRelease(&timeline, Qt::LeftButton, {}, QPoint(302, 5));
    EXPECT_EQ(regions.back(), std::nullopt);

    // A click on the ruler seeks there; a drag beyond the end stops at the end.
    QTest::mousePress(&timeline, Qt::LeftButton, {}, QPoint(400, 25));
    QTest::mouseMove(&timeline, QPoint(900, 25));
    QTest::mouseRelease(&timeline, Qt::LeftButton, {}, QPoint(900, 25));
    // Press and drag give one report each, and the release at the same point adds no third. The
    // drag to x = 900 would be 9 s and is held at 8.
    ASSERT_EQ(playheads.size(), 2u);
    EXPECT_DOUBLE_EQ(playheads[0], 4);
    EXPECT_DOUBLE_EQ(playheads[1], 8);
    // Seeking on the ruler does not touch the region, so the last report is still the cleared one.
    EXPECT_TRUE(regions.back() == std::nullopt);

    // The playhead follows the clock while it plays, the stopped playhead otherwise.
    const QColor brass = BrandColor::brass().color(&timeline);
    timeline.setPlayhead(2);
    // Finds the playhead by colour: the first column with more than 5 brass pixels among the 10
    // rows from y = 20, which lie in the ruler. No match gives -1, which fails the comparison.
    const auto columnOf = [&](const QImage& image) {
        for (int x = 0; x < image.width(); ++x)
            if (pixelsNear(image.copy(x, 20, 1, 10), brass) > 5)
                return x;
        return -1;
    };
    EXPECT_NEAR(columnOf(timeline.grab().toImage()), 200, 1);
    clock.setPosition(6);
    // From here the clock's 6 s wins over the stopped playhead, which is still at 2.
    clock.setPlaying(true);
    EXPECT_NEAR(columnOf(timeline.grab().toImage()), 600, 1);
}

TEST(ScoreTimelineTest, TheStripHasContinuousCornersAndMeasureNumbersOfEvenWidth)
{
    ScorePlayheadClock clock;
    ScoreTimeline timeline(clock);
    timeline.resize(800, ScoreTimeline::stripHeight);
    timeline.setScale(TimelineScale(8, Tempo(120, TimeSignature())));
    timeline.setRegion(PlaybackRegion{2, 4});
    test::RecordingPaintDevice device(timeline.size());
    timeline.render(&device);
    // The ruler takes the height left under the lane and the gap, so the expected shapes follow
    // the strip's own constants.
    const double ruler = ScoreTimeline::laneHeight + ScoreTimeline::gap;
    const double rulerHeight = ScoreTimeline::stripHeight - ruler;
    // The lane's track and highlight, the ruler's frame and its region.
    for (const QPainterPath& shape :
         {continuousRoundedRect(QRectF(0, 0, 800, ScoreTimeline::laneHeight), 3),
          continuousRoundedRect(QRectF(200, 0, 200, ScoreTimeline::laneHeight), 3),
          continuousRoundedRect(QRectF(0, ruler, 800, rulerHeight), 4.5),
          continuousRoundedRect(QRectF(200, ruler, 200, rulerHeight), 3)})
        EXPECT_EQ(std::count(device.paths().begin(), device.paths().end(), shape), 1)
            << shape.boundingRect().x() << "," << shape.boundingRect().y();
    // Four measures of 200 points: every one is numbered, each digit as wide as the others.
    ASSERT_EQ(device.textFamilies().size(), 4);
    for (const QString& family : device.textFamilies())
        EXPECT_EQ(family, QString::fromLatin1(BrandType::tabularDigitsFamily));
}

TEST(ScoreTimelineTest, AssistiveTechnologyStepsThePlayheadAndShapesTheRegion)
{
    ScorePlayheadClock clock;
    ScoreTimeline timeline(clock);
    timeline.setScale(TimelineScale(8, Tempo(120, TimeSignature())));
    // Inside the second measure, which runs from 2 to 4 s, so that the steps below show how a
    // position between bar lines is treated.
    timeline.setPlayhead(2.5);
    // Two elements: the region lane with its three actions, then the adjustable ruler.
    QAccessibleInterface* strip = QAccessible::queryAccessibleInterface(&timeline);
    ASSERT_EQ(strip->childCount(), 2);
    QAccessibleInterface* lane = strip->child(0);
    QAccessibleInterface* ruler = strip->child(1);
    EXPECT_EQ(lane->text(QAccessible::Name), localized("a11y.timeline.region"));
    EXPECT_EQ(lane->text(QAccessible::Value), localized("a11y.timeline.region.none"));
    EXPECT_EQ(ruler->text(QAccessible::Name), localized("a11y.timeline.playhead"));
    EXPECT_EQ(ruler->role(), QAccessible::Slider);
    const QStringList actions = lane->actionInterface()->actionNames();
    ASSERT_EQ(actions.size(), 3);
    lane->actionInterface()->doAction(actions[0]);
    // The first action selects the measure under the playhead, the second extends the region by a
    // measure and the third clears it.
    EXPECT_EQ(timeline.region(), (PlaybackRegion{2, 4}));
    lane->actionInterface()->doAction(actions[1]);
    EXPECT_EQ(timeline.region(), (PlaybackRegion{2, 6}));
    // The value is spoken in measures counted from 1: 2 to 6 s covers measures 2 and 3.
    EXPECT_EQ(lane->text(QAccessible::Value),
              localizedFormat("a11y.timeline.region.range", {std::int64_t(2), std::int64_t(3)}));
    lane->actionInterface()->doAction(actions[2]);
    EXPECT_FALSE(timeline.region());
    QAccessibleActionInterface* steps = ruler->actionInterface();
    steps->doAction(QAccessibleActionInterface::decreaseAction());
    // A step back from within a measure goes to its start, 2.5 to 2. From a bar line it goes a
    // whole measure back, 2 to 0.
    EXPECT_DOUBLE_EQ(timeline.playhead(), 2);
    steps->doAction(QAccessibleActionInterface::decreaseAction());
    EXPECT_DOUBLE_EQ(timeline.playhead(), 0);
    steps->doAction(QAccessibleActionInterface::increaseAction());
    EXPECT_DOUBLE_EQ(timeline.playhead(), 2);
    EXPECT_EQ(ruler->text(QAccessible::Value), localizedFormat("a11y.timeline.measure", {std::int64_t(2)}));
}

class ScorePlaybackWindowTest : public test::OfflinePlayerFixture {
protected:
    // The player now owns the fixture's scheduler and time; the fixture's pointers remain for
    // driving them. The base class is built first and destroyed last, so the clock outlives the
    // player.
    ScorePlayer player = makePlayer(library);
    // Declared before the library, which takes its clock while being constructed.
    test::SteppingClock steps;
    ScoreLibrary scores{folder / "Partitions", std::nullopt, steps.clock()};
};

TEST_F(ScorePlaybackWindowTest, SpacePlaysTheScoreWithAPlayheadOverTheNotation)
{
    const Score score = test::makeScore("Groove", 8);
    const Score other = test::makeScore("Ballad", 4);
    ASSERT_TRUE(scores.save(score));
    ASSERT_TRUE(scores.save(other));
    const auto open = [this](const Score& shown) {
        return new ScoreReaderWindow(scores, shown.id(),
                                     [](const Score& s, QWidget* parent) {
                                         auto* view = new ScoreView(parent);
                                         view->setScore(s);
                                         return view;
                                     },
                                     {&player, &clock});
    };
    auto* window = open(score);
    std::unique_ptr<ScoreReaderWindow> otherWindow(open(other));
    // The unique_ptr owns this window, so it must not also delete itself on closing. The first
    // window keeps that behaviour and is held by a plain pointer.
    otherWindow->setAttribute(Qt::WA_DeleteOnClose, false);
    window->resize(900, 600);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    auto* view = qobject_cast<ScoreView*>(window->notation());
    ASSERT_NE(view, nullptr);
    ASSERT_NE(window->playbackBar(), nullptr);
    // Taken before playback starts, as the picture that later ones are compared with.
    const QImage still = view->viewport()->grab().toImage();
    const auto changedPixels = [&] {
        const QImage now = view->viewport()->grab().toImage();
        int count = 0;
        for (int y = 0; y < still.height(); ++y)
            for (int x = 0; x < still.width(); ++x)
                count += now.pixel(x, y) != still.pixel(x, y);
        return count;
    };

    QTest::keyClick(window, Qt::Key_Space);
    ASSERT_TRUE(player.isPlaying());
    EXPECT_EQ(player.playingID(), score.id());
    // The player schedules the start a little ahead, so the lead has to pass before the score's
    // own time reaches 1 s.
    advance(ScorePlayer::lead + 1.0);
    EXPECT_NEAR(clock.position(), 1.0, 0.04);
    // The moving playhead has to be visible over the notation, not just present in the clock.
    EXPECT_GT(changedPixels(), 100);
    // The other score's window shows no playhead.
    EXPECT_FALSE(qobject_cast<ScoreView*>(otherWindow->notation())->shownPlayhead());

    // Space again pauses where the player was; the moving mark gives way to the still
    // playhead there.
    QTest::keyClick(window, Qt::Key_Space);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_NEAR(window->playbackBar()->playback().playhead, 1.0, 0.04);
    EXPECT_NEAR(window->playbackBar()->timeline().playhead(), 1.0, 0.04);
    // Stops the test here if there is no cursor, since the next line dereferences it.
    ASSERT_TRUE(view->lines().front().tab.cursorTime.has_value());
    EXPECT_NEAR(*view->lines().front().tab.cursorTime, 1.0, 0.04);
    EXPECT_GT(changedPixels(), 0);

    // Closing the window stops its score.
    QTest::keyClick(window, Qt::Key_Space);
    // Makes sure there is something for the closing window to stop.
    ASSERT_TRUE(player.isPlaying());
    window->close();
    // Closing only posts the deletion, and no event loop runs here to carry it out. Sending it by
    // hand destroys the window, so its pointer must not be used afterwards.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(ScorePlaybackWindowTest, TheWindowTellsWhyNothingPlays)
{
    BassSampleLibrary missing{folder / "no-recordings"};
    // The first scheduler and time belong to the fixture's player. A second player needs its own
    // pair, or both would delete the same objects.
    scheduler = new test::FakeScheduler;
    time = new test::OfflinePlayerTime(*scheduler);
    ScorePlayer silent = makePlayer(missing);
    const Score score = test::makeScore("Groove", 4);
    ASSERT_TRUE(scores.save(score));
    // Declared after the player it points to, so it is destroyed before it.
    ScoreReaderWindow window(scores, score.id(), {}, {&silent, &clock});
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.show();
    window.playbackBar()->togglePlayback();
    // The message does not appear at once: it is still hidden right after the start and has to be
    // there once 4.1 s of fake time have passed.
    EXPECT_FALSE(window.playbackBar()->errorLabel().isVisible());
    scheduler->advance(4.1);
    EXPECT_TRUE(window.playbackBar()->errorLabel().isVisible());
    QLabel& line = window.playbackBar()->errorLabel();
    EXPECT_EQ(line.text(), localized("scores.play.noSamples"));
    // The warning triangle leads the text, in the warning colour.
    const QImage drawn = line.grab().toImage();
    const QColor warning = BrandColor::warning().color(&line);
    int symbolPixels = 0;
    const auto scale = drawn.devicePixelRatio();
    // The symbol is looked for in the top left 14 by 16 points, scaled to image pixels and cut off
    // at the image's height.
    for (int y = 0; y < std::min(drawn.height(), int(16 * scale)); ++y)
        for (int x = 0; x < int(14 * scale); ++x) {
            const QColor pixel = drawn.pixelColor(x, y);
            // Hue alone is not enough, because it means little in nearly grey pixels; the
            // saturation limit leaves those out.
            symbolPixels += std::abs(pixel.hue() - warning.hue()) < 12 && pixel.saturation() > 80 ? 1 : 0;
        }
    EXPECT_GT(symbolPixels, 6);
}

TEST_F(ScorePlaybackWindowTest, AWindowOpenWhenThePlayerGoesClosesWithoutIt)
{
    // A fresh pair again, which dies with the short-lived player; both pointers dangle after the
    // reset below.
    scheduler = new test::FakeScheduler;
    time = new test::OfflinePlayerTime(*scheduler);
    auto shortLived =
        std::make_unique<ScorePlayer>(ScorePlayer::Dependencies{hostService,
                                                                library,
                                                                clock,
                                                                nullptr,
                                                                std::unique_ptr<Scheduler>(scheduler),
                                                                std::unique_ptr<ScorePlayerTime>(time),
                                                                {}});
    const Score score = test::makeScore("Groove", 4);
    ASSERT_TRUE(scores.save(score));
    auto window = std::make_unique<ScoreReaderWindow>(scores, score.id(), ScoreReaderWindow::NotationView{},
                                                      ScoreReaderWindow::Playback{shortLived.get(), &clock});
    window->playbackBar()->togglePlayback();
    // The player has to go in the middle of playing, so that the window still has a running score
    // when it is destroyed.
    ASSERT_TRUE(shortLived->isPlaying());
    // As when the application quits: the audio services go first.
    shortLived.reset();
    // The window outlives its player here, and its destructor must get by without calling it.
    window.reset();
}

} // namespace
} // namespace qv
