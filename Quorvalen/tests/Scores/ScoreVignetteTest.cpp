#include "ScoreFixtures.h"

#include "Scores/ScoreVignette.h"
#include "Scores/ScoreVignetteCache.h"

#include "QuorvalenDesign/BrandColor.h"
#include "TestSupport/QtTestSupport.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace qv {
namespace {

using test::makeScore;
using Key = ScoreVignetteCache::Key;
using Shown = ScoreVignetteCache::Shown;

// Draws a page image and counts the renders.
struct CountingRenderer {
    std::shared_ptr<int> renders = std::make_shared<int>(0);
    ScoreVignetteCache::Renderer function() const
    {
        return [renders = renders](const Score&, const ScoreVignetteCache::Shown&, qreal width) {
            ++*renders;
            return ScoreVignetteCache::Drawing([side = int(width)] {
                QImage page(side, side, QImage::Format_ARGB32);
                page.fill(Qt::black);
                return std::optional<QImage>(page);
            });
        };
    }
};

TEST(ScoreVignetteCacheTest, TheKeyTellsScoresDatesDisplaysAndDrumsApartAndTheCacheDropsTheLeastRecentlyUsed)
{
    Score score = makeScore("Groove");
    score.drums = {GrooveHit{0, GroovePiece::kick, false}};
    Score saved = score;
    saved.modified += std::chrono::seconds(1);
    const Key key = Key::of(score, Shown{});
    EXPECT_EQ(key, Key::of(score, Shown{}));
    for (const Key& other :
         {Key::of(saved, Shown{}), Key::of(score, Shown{TranscriptionDisplay::tab}),
          Key::of(score, Shown{TranscriptionDisplay::both, false}), Key::of(makeScore("Groove"), Shown{})})
        EXPECT_NE(key, other);
    const Score drumless = makeScore("Walk");
    EXPECT_EQ(Key::of(drumless, Shown{TranscriptionDisplay::both, false}), Key::of(drumless, Shown{}))
        << "without drum hits the drums choice draws the same page";

    CountingRenderer renderer;
    ScoreVignetteCache cache(2);
    const Score a = makeScore("A");
    const Score b = makeScore("B");
    const Score c = makeScore("C");
    for (const Score* each : {&a, &b})
        cache.render(*each, Key::of(*each, Shown{}), renderer.function(), 100);
    EXPECT_TRUE(cache.cached(Key::of(a, Shown{}))); // a is now the most recent
    cache.render(c, Key::of(c, Shown{}), renderer.function(), 100);
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_TRUE(cache.cached(Key::of(a, Shown{})));
    EXPECT_FALSE(cache.cached(Key::of(b, Shown{})));

    const Score empty = makeScore("Empty", 0);
    EXPECT_FALSE(cache.render(empty, Key::of(empty, Shown{}), renderer.function(), 100));
    EXPECT_EQ(*renderer.renders, 3);
}

TEST(ScoreVignetteTest, RendersOnceAfterThePauseAndNotAtAllWhenGoneBefore)
{
    CountingRenderer renderer;
    ScoreVignetteCache cache;
    const Score score = makeScore("Groove");
    {
        ScoreVignette gone(makeScore("Gone"), Shown{}, 180, cache, renderer.function());
        EXPECT_TRUE(gone.isRenderPending());
    }
    // The pause of a later vignette ends after the one that went would have: the one render is
    // the later vignette's.
    ScoreVignette first(score, Shown{}, 180, cache, renderer.function());
    EXPECT_TRUE(QTest::qWaitFor([&] { return first.image().has_value(); }, test::patientMilliseconds));
    EXPECT_EQ(*renderer.renders, 1);
    ScoreVignette second(score, Shown{}, 180, cache, renderer.function());
    EXPECT_TRUE(second.image().has_value());
    EXPECT_FALSE(second.isRenderPending());
    EXPECT_EQ(*renderer.renders, 1);

    // A new display keeps the old image until the new one arrives.
    second.setScore(score, Shown{TranscriptionDisplay::tab});
    EXPECT_TRUE(second.image().has_value());
    EXPECT_TRUE(second.isRenderPending());
}

// After a save the library makes its cards again: the card shows the page of the last save
// until the new one comes, never the page of another notation, nor any page once emptied.
TEST(ScoreVignetteTest, ACardMadeAgainAfterASaveShowsThePreviousPageUntilTheNewOne)
{
    CountingRenderer renderer;
    ScoreVignetteCache cache;
    const Score score = makeScore("Groove");
    ASSERT_TRUE(cache.render(score, Key::of(score, Shown{}), renderer.function(), 180));
    Score saved = score;
    saved.modified += std::chrono::seconds(1);

    ScoreVignette rebuilt(saved, Shown{}, 180, cache, renderer.function());
    EXPECT_TRUE(rebuilt.image().has_value());
    EXPECT_TRUE(rebuilt.isRenderPending());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !rebuilt.isRenderPending(); }, test::patientMilliseconds));
    EXPECT_EQ(*renderer.renders, 2);
    EXPECT_TRUE(cache.cached(Key::of(saved, Shown{})));

    ScoreVignette otherNotation(saved, Shown{TranscriptionDisplay::tab}, 180, cache, renderer.function());
    EXPECT_FALSE(otherNotation.image().has_value());
    Score emptied = saved;
    emptied.notes.clear();
    emptied.modified += std::chrono::seconds(1);
    ScoreVignette empty(emptied, Shown{}, 180, cache, renderer.function());
    EXPECT_FALSE(empty.image().has_value());
    EXPECT_FALSE(empty.isRenderPending());
}

TEST(ScoreVignetteTest, AScoreWithoutNotesShowsTheEmptyTextAndRendersNothing)
{
    CountingRenderer renderer;
    ScoreVignetteCache cache;
    ScoreVignette vignette(makeScore("Empty", 0), Shown{}, 180, cache, renderer.function());
    EXPECT_FALSE(vignette.isRenderPending());
    const QImage shown = test::renderWidget(vignette);
    // The faint text is drawn in the middle of the page.
    bool hasText = false;
    for (int x = 0; x < shown.width() && !hasText; ++x) {
        for (int y = int(0.42 * shown.height()); y < int(0.55 * shown.height()) && !hasText; ++y)
            hasText = shown.pixelColor(x, y).lightnessF() < 0.6;
    }
    EXPECT_TRUE(hasText);
    EXPECT_EQ(*renderer.renders, 0);
}

// The page is cut along its fold and the gold flap lies over whatever the engraving puts in
// the top right corner.
TEST(ScoreVignetteTest, TheFoldsFlapCoversThePageImageInTheCorner)
{
    CountingRenderer renderer;
    ScoreVignetteCache cache;
    const Score score = makeScore("Corner");
    ASSERT_TRUE(cache.render(score, Key::of(score, Shown{}), renderer.function(), 180));
    ScoreVignette vignette(score, Shown{}, 180, cache, renderer.function());
    ASSERT_TRUE(vignette.image().has_value());
    const QImage shown = test::renderWidget(vignette);
    const QColor flap = BrandColor::music().color(&vignette);
    // Inside the flap (the corner's 25.2 points) and inside the image's box, which starts 14.4
    // points down and ends 10.8 points before the right edge.
    EXPECT_TRUE(test::colorsClose(shown.pixel(160, 22), flap.rgb(), 10)) << "the flap";
    EXPECT_EQ(shown.pixelColor(100, 100), QColor(Qt::black)) << "the page image";
}

TEST(ScoreMeasureLengthTest, EveryUnitHasALengthDownToTheHundredTwentyEighth)
{
    EXPECT_EQ(TimeSignature(4, RhythmicValue::oneHundredTwentyEighth).unit(),
              RhythmicValue::oneHundredTwentyEighth);
    for (const RhythmicValue unit : allRhythmicValues) {
        const Tempo tempo(60, TimeSignature(4, unit));
        if (tempo.signature().unit() != unit)
            continue; // not a unit of signatures
        EXPECT_DOUBLE_EQ(tempo.secondsPerMeasure(), 4 * rawValue(unit) / 64.0) << rawValue(unit);
    }
}

} // namespace
} // namespace qv
