#include "QuorvalenBacking/Guitar/GuitarPhraseTouches.h"
#include "QuorvalenBacking/Parts/StableRandom.h"

#include <gtest/gtest.h>

#include <functional>

namespace qv {
namespace {

using GuitarVoicer::ghostScratch;
using GuitarVoicer::phraseTouches;
using Kind = GuitarInstrument::Kind;

GuitarHit stroke(double beat, Kind kind = Kind::tenue)
{
    GuitarHit hit;
    hit.beat = beat;
    hit.length = 0.45;
    hit.velocity = 0.6;
    hit.kind = kind;
    hit.style = GuitarVoicer::Style::full;
    hit.seventh = true;
    return hit;
}

std::vector<GuitarHit> strokes(std::initializer_list<double> beats)
{
    std::vector<GuitarHit> hits;
    for (const double beat : beats)
        hits.push_back(stroke(beat));
    return hits;
}

SongAnalysis::Bar place(std::int64_t phraseBar, std::int64_t phraseLength)
{
    SongAnalysis::Bar bar;
    bar.phraseBar = phraseBar;
    bar.phraseLength = phraseLength;
    return bar;
}

// The first bar from 0 on whose draw under `key` passes `test`.
std::int64_t barWhere(std::int64_t key, const std::function<bool(double)>& test)
{
    std::int64_t bar = 0;
    while (!test(stableRandom({bar, key})))
        ++bar;
    return bar;
}

const std::optional<ChordTones> cMajor = ChordTones::make("C");

TEST(GuitarPhraseTouchesTest, WithoutAnAnalysisOrWithOneStrokeNothingChangesNotEvenTheOrder)
{
    const auto unsorted = strokes({2, 0, 3});
    EXPECT_EQ(phraseTouches(unsorted, 3, std::nullopt, {0}, 4, cMajor), unsorted);
    const auto single = strokes({3.4});
    for (std::int64_t bar = 0; bar < 40; ++bar)
        EXPECT_EQ(phraseTouches(single, bar, place(3, 4), {0}, 4, cMajor), single);
}

TEST(GuitarPhraseTouchesTest, APhrasesLastBarHoldsEndsOnAGhostScratchOrStaysByItsDraw)
{
    const auto hits = strokes({2, 0, 3, 1});
    const auto sorted = strokes({0, 1, 2, 3});
    GuitarHit held = stroke(2);
    held.length = 1.9;
    const auto holdBar = barWhere(83, [](double r) { return r < 0.3; });
    const auto ghostBar = barWhere(83, [](double r) { return r >= 0.3 && r < 0.7; });
    const auto plainBar = barWhere(83, [](double r) { return r >= 0.7; });
    EXPECT_EQ(phraseTouches(hits, holdBar, place(3, 4), {0}, 4, cMajor),
              (std::vector{stroke(0), stroke(1), held}));
    // A chord change after beat 2, or a held chord before the last change, holds nothing.
    EXPECT_EQ(phraseTouches(hits, holdBar, place(3, 4), {0, 3}, 4, cMajor), sorted);
    EXPECT_EQ(phraseTouches(strokes({0, 1, 3}), holdBar, place(3, 4), {0, 1.5}, 4, cMajor),
              strokes({0, 1, 3}));
    // Every stroke early: nothing to cut.
    EXPECT_EQ(phraseTouches(strokes({0, 2}), holdBar, place(3, 4), {0}, 4, cMajor), strokes({0, 2}));

    auto scratched = sorted;
    scratched.push_back(ghostScratch(4));
    EXPECT_EQ(phraseTouches(hits, ghostBar, place(3, 4), {0}, 4, cMajor), scratched);
    EXPECT_EQ(phraseTouches(hits, plainBar, place(3, 4), {0}, 4, cMajor), sorted);
}

TEST(GuitarPhraseTouchesTest, TheGhostScratchReplacesASustainedStrokeNearItOrFindsRoom)
{
    const auto ghostBar = barWhere(83, [](double r) { return r >= 0.3 && r < 0.7; });
    const struct {
        std::vector<GuitarHit> hits;
        std::vector<GuitarHit> expected;
    } cases[] = {
        // A sustained stroke at 3.4 in a bar of three gives way to the scratch.
        {strokes({0, 2, 3.4}), {stroke(0), stroke(2), ghostScratch(4)}},
        // Only two strokes, or a muted one, stay.
        {strokes({0, 3.4}), strokes({0, 3.4})},
        {{stroke(0), stroke(2), stroke(3.4, Kind::etouffee)},
         {stroke(0), stroke(2), stroke(3.4, Kind::etouffee)}},
        // With none near 3.5, a stroke after 3.2 leaves no room; one at 3.0 does.
        {strokes({0, 3.25}), strokes({0, 3.25})},
        {strokes({0, 3}), {stroke(0), stroke(3), ghostScratch(4)}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(phraseTouches(c.hits, ghostBar, place(3, 4), {0}, 4, cMajor), c.expected)
            << c.hits.back().beat;
    // The scratch sits half a beat before the bar line of a three-beat bar.
    EXPECT_EQ(ghostScratch(3).beat, 2.5);
}

TEST(GuitarPhraseTouchesTest, ALongPhrasesMiddleBarMayTakeAGhostScratch)
{
    const auto scratchBar = barWhere(83, [](double r) { return r < 0.35; });
    const auto plainBar = barWhere(83, [](double r) { return r >= 0.35; });
    auto scratched = strokes({0, 2});
    scratched.push_back(ghostScratch(4));
    EXPECT_EQ(phraseTouches(strokes({0, 2}), scratchBar, place(3, 8), {0}, 4, cMajor), scratched);
    EXPECT_EQ(phraseTouches(strokes({0, 2}), plainBar, place(3, 8), {0}, 4, cMajor), strokes({0, 2}));
}

TEST(GuitarPhraseTouchesTest, OneBarOfAPhraseMayTurnAPlainTriadIntoASuspension)
{
    // A phrase of four whose chosen bar is not its last, with the chance drawn.
    std::int64_t start = 0;
    std::int64_t chosen = 0;
    for (;; ++start) {
        chosen = static_cast<std::int64_t>(4 * stableRandom({start, 82})) % 4;
        if (chosen != 3 && stableRandom({start, 84}) < 0.6)
            break;
    }
    const auto hits = strokes({0, 1, 2, 3});
    auto suspended = hits;
    suspended[1].suspended = true;
    suspended[1].seventh = false;
    EXPECT_EQ(phraseTouches(hits, start + chosen, place(chosen, 4), {0}, 4, cMajor), suspended);
    // The stroke is cut before the one that resolves it.
    auto close = strokes({0, 1, 1.5});
    auto closeSuspended = close;
    closeSuspended[1].suspended = true;
    closeSuspended[1].seventh = false;
    closeSuspended[1].length = 0.45;
    EXPECT_EQ(phraseTouches(close, start + chosen, place(chosen, 4), {0}, 4, cMajor), closeSuspended);
    close[2].length = 0.2;
    close[1].length = 0.9;
    closeSuspended = close;
    closeSuspended[1].suspended = true;
    closeSuspended[1].seventh = false;
    closeSuspended[1].length = 0.9 * 0.5;
    EXPECT_EQ(phraseTouches(close, start + chosen, place(chosen, 4), {0}, 4, cMajor), closeSuspended);

    // Another bar of the phrase, a second chord, a suspended or eleventh chord, a seventh
    // chord's fifth missing: no turn.
    const std::int64_t other = (chosen + 1) % 3;
    EXPECT_EQ(phraseTouches(hits, start + other, place(other, 4), {0}, 4, cMajor), hits);
    EXPECT_EQ(phraseTouches(hits, start + chosen, place(chosen, 4), {0, 2}, 4, cMajor), hits);
    for (const char* symbol : {"Csus4", "C11", "Cm7b5", "C7sus"})
        EXPECT_EQ(phraseTouches(hits, start + chosen, place(chosen, 4), {0}, 4, ChordTones::make(symbol)),
                  hits)
            << symbol;
    EXPECT_EQ(phraseTouches(hits, start + chosen, place(chosen, 4), {0}, 4, std::nullopt), hits);
    // A muted stroke never suspends.
    auto muted = hits;
    muted[2].kind = Kind::etouffee;
    muted[3].kind = Kind::etouffee;
    EXPECT_EQ(phraseTouches(muted, start + chosen, place(chosen, 4), {0}, 4, cMajor), muted);
}

TEST(GuitarPhraseTouchesTest, APhraseLengthOfZeroCountsAsOneBar)
{
    // With one bar, the suspension bar is always position 0; position 0 of a zero-length phrase
    // is not its last bar (0 ≠ −1).
    const auto start = barWhere(84, [](double r) { return r < 0.6; });
    const auto hits = strokes({0, 1, 2, 3});
    auto suspended = hits;
    suspended[1].suspended = true;
    suspended[1].seventh = false;
    EXPECT_EQ(phraseTouches(hits, start, place(0, 0), {0}, 4, cMajor), suspended);
}

} // namespace
} // namespace qv
