#include "Arrangement/ArrangerTiming.h"
#include "Arrangement/DrumTimeline.h"

#include "QuorvalenBacking/Chart/ChartUnfolding.h"
#include "QuorvalenBacking/Drums/GrooveAnalysis.h"

#include "Arrangement/ArrangerFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qv {
namespace {

/// A library of one short and one long fill, each a run of toms and a crash landing.
DrumFillLibrary tomFills()
{
    const auto fill = [](std::int64_t beats) {
        LibraryFill f;
        f.beats = beats;
        f.division = 240;
        for (std::int64_t t = 0; t < beats * 240; t += 120) {
            f.roll.push_back(DrumHit::struck(t, 45, DrumVoice::tomMid, 100));
        }
        f.landing = {DrumHit::struck(0, 49, DrumVoice::crash, 100),
                     DrumHit::struck(0, 36, DrumVoice::kick, 100)};
        f.snareMedian = 100;
        f.name = beats == 2 ? "short.mid" : "long.mid";
        return f;
    };
    return {{fill(2)}, {fill(4)}};
}

struct Laid {
    DrumTimeline timeline;
    std::int64_t division;
};

Laid lay(std::string_view text, const DrumFillLibrary* fills)
{
    const auto& rock = test::styleInputs("rock");
    const auto played = unfold(test::chartOf(text)).bars;
    DrumGrooves grooves(rock.take, nullptr, false);
    return {
        layDrums(played, sectionPhraseEnds(played), 0, grooves, fills, snareMedianVelocity(rock.take.hits)),
        rock.take.division};
}

std::vector<DrumHit> between(const DrumTimeline& t, std::int64_t from, std::int64_t to)
{
    std::vector<DrumHit> hits;
    std::copy_if(t.hits.begin(), t.hits.end(), std::back_inserter(hits),
                 [&](const DrumHit& h) { return h.tick >= from && h.tick < to; });
    return hits;
}

TEST(DrumTimelineTest, AFillMarkPlaysALibraryFillThatLandsOnTheNextBar)
{
    const DrumFillLibrary fills = tomFills();
    const auto [t, division] = lay("| C | F Break | G | C |", &fills);
    ASSERT_EQ(t.bars.size(), 4U);
    // The marked bar plays a fill, and so does the song's last bar, which ends its phrase.
    EXPECT_EQ(t.fills, (std::vector<bool>{false, true, false, true}));
    const std::int64_t bar = 4 * division;
    // The short fill takes the last two beats of the marked bar: toms every eighth there.
    const auto roll = between(t, bar + 2 * division, 2 * bar);
    EXPECT_EQ(std::count_if(roll.begin(), roll.end(),
                            [](const DrumHit& h) { return h.voice == DrumVoice::tomMid; }),
              4);
    // The next bar starts on the landing alone: one crash, no second one for the fill mark.
    const auto landing = between(t, 2 * bar, 2 * bar + 1);
    EXPECT_EQ(std::count_if(landing.begin(), landing.end(),
                            [](const DrumHit& h) { return h.voice == DrumVoice::crash; }),
              1);
}

TEST(DrumTimelineTest, AStopSwallowsTheLandingAndOffBarsAreSilent)
{
    const DrumFillLibrary fills = tomFills();
    const auto [t, division] = lay("| [A] C | F Break | G Stop | [B:off] C | C | [C] F |", &fills);
    const std::int64_t bar = 4 * division;
    // Only the stop's kick and crash: the fill's landing is dropped.
    const auto stop = between(t, 2 * bar, 3 * bar);
    ASSERT_EQ(stop.size(), 2U);
    EXPECT_EQ(stop[0].velocity, 115);
    EXPECT_EQ(stop[1].velocity, 110);
    EXPECT_TRUE(between(t, 3 * bar, 5 * bar).empty());
    EXPECT_EQ(t.bars[2].drumBar, 0);
    EXPECT_EQ(t.bars[3].drumBar, 0);
    // Silent bars keep their length.
    EXPECT_EQ(t.endTick, 6 * bar);
}

TEST(DrumTimelineTest, PhraseEndsWithoutTheTakesOwnFillsTakeLongLibraryFills)
{
    const DrumFillLibrary fills = tomFills();
    const auto withLibrary =
        lay("| [A] C | F | G | C | C | F | G | C | [B] F | F | F | F | F | F | F | F |", &fills);
    const auto without =
        lay("| [A] C | F | G | C | C | F | G | C | [B] F | F | F | F | F | F | F | F |", nullptr);
    const std::int64_t bar = 4 * withLibrary.division;
    const bool takeHasFills = !GrooveAnalysis::analyze(test::styleInputs("rock").take).fillBars.empty();
    const auto toms = [&](const DrumTimeline& t) {
        const auto hits = between(t, 4 * bar, 8 * bar);
        return std::count_if(hits.begin(), hits.end(),
                             [](const DrumHit& h) { return h.voice == DrumVoice::tomMid; });
    };
    // The eighth bar ends the phrase: with a take of its own fills it plays those, else the
    // library's long fill over the whole bar.
    EXPECT_EQ(toms(withLibrary.timeline) == 8, !takeHasFills);
    EXPECT_TRUE(withLibrary.timeline.fills[7]);
    EXPECT_EQ(without.timeline.bars.size(), 16U);
}

} // namespace
} // namespace qv
