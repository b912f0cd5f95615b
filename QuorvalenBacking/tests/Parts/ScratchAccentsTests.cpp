/*
 * Checks which sixteenths of a bar the scratch part accents, by style, bar number and place in the
 * phrase. A style has a list of accent sets; a phrase picks one, may go on to the next in its
 * second half, and may gain sixteenth 15 in its last bar. The tests map a bar's accents back to an
 * index in that list to see which set was chosen.
 */
#include "QuorvalenBacking/Parts/ScratchAccents.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qv {
namespace {

SongAnalysis::Bar phrasePlace(std::int64_t phraseBar, std::int64_t phraseLength)
{
    SongAnalysis::Bar bar;
    bar.phraseBar = phraseBar;
    bar.phraseLength = phraseLength;
    return bar;
}

// Needs a style that has sets, as the optional is dereferenced unchecked. Returns the number of
// sets when nothing matches.
std::size_t setIndex(StyleKind style, const ScratchAccents& accents)
{
    const auto sets = *scratchAccentSets(style);
    // The accents are looked up unchanged first, because a set may hold 15 itself; only if that
    // fails is 15 taken out and the search repeated.
    ScratchAccents without = accents;
    const auto found = std::find(sets.begin(), sets.end(), accents);
    if (found != sets.end()) {
        return static_cast<std::size_t>(found - sets.begin());
    }
    without.erase(15);
    return static_cast<std::size_t>(std::find(sets.begin(), sets.end(), without) - sets.begin());
}

TEST(ScratchAccentsTest, OnlyDiscoAndFunkHaveAccentSets)
{
    EXPECT_FALSE(scratchAccentSets(StyleKind::soul).has_value());
    EXPECT_FALSE(scratchAccentSets(std::nullopt).has_value());
    EXPECT_FALSE(styleScratchAccents(StyleKind::soul, 0, std::nullopt).has_value());
    const auto discoSets = scratchAccentSets(StyleKind::disco);
    ASSERT_TRUE(discoSets.has_value());
    for (const ScratchAccents& set : *discoSets) {
        // Counting sixteenths from 0, these are the offbeat eighths. With at most six accents a
        // set has room for two more.
        for (const int offBeat : {2, 6, 10, 14}) {
            EXPECT_TRUE(set.contains(offBeat));
        }
        EXPECT_LE(set.size(), 6u);
    }
}

// Without an analysed bar, phrases are four bars counted from bar 0, so bars 0 and 1 share a set,
// as do 2 and 3. No bar gains sixteenth 15 here.
TEST(ScratchAccentsTest, APhraseKeepsItsSetAndMayMoveOnInItsSecondHalf)
{
    for (const StyleKind style : {StyleKind::funk, StyleKind::disco}) {
        for (std::int64_t phrase = 0; phrase <= 60; phrase += 4) {
            std::vector<ScratchAccents> bars;
            for (std::int64_t b = 0; b < 4; ++b) {
                bars.push_back(*styleScratchAccents(style, phrase + b, std::nullopt));
            }
            EXPECT_EQ(bars[0], bars[1]) << styleID(style) << phrase;
            EXPECT_EQ(bars[2], bars[3]) << styleID(style) << phrase;
            const std::size_t first = setIndex(style, bars[0]);
            const std::size_t second = setIndex(style, bars[2]);
            // The next set wraps round: after index 5 comes (5 + 1) % 6 = 0.
            EXPECT_TRUE(second == first || second == (first + 1) % 6) << styleID(style) << phrase;
            // Catches accents that match no set, which would otherwise pass the line above when
            // both halves are unknown.
            EXPECT_LT(first, 6u);
        }
    }
}

TEST(ScratchAccentsTest, ThePhrasesLastBarAccentsItsLastSixteenth)
{
    bool someSetGainedIt = false;
    for (std::int64_t start = 0; start < 64; start += 2) {
        // A two-bar phrase: only its second bar may move on, and it gains the last sixteenth.
        const auto first = *styleScratchAccents(StyleKind::disco, start, phrasePlace(0, 2));
        const auto last = *styleScratchAccents(StyleKind::disco, start + 1, phrasePlace(1, 2));
        EXPECT_FALSE(first.contains(15));
        EXPECT_TRUE(last.contains(15));
        // The first bar lacks 15 and the last has it, so equal indexes mean the same set with 15
        // added. At least one of the 32 phrases must show this, since the others may have moved
        // on.
        someSetGainedIt =
            someSetGainedIt || setIndex(StyleKind::disco, last) == setIndex(StyleKind::disco, first);
    }
    EXPECT_TRUE(someSetGainedIt);
    // A phrase length of 0 counts as 1: every bar is its own first half, and none is last.
    EXPECT_FALSE(styleScratchAccents(StyleKind::disco, 5, phrasePlace(0, 0))->contains(15));
    // Funk's set 1 already ends on the last sixteenth and stays as it is.
    EXPECT_EQ((*scratchAccentSets(StyleKind::funk))[1], (ScratchAccents{1, 4, 7, 10, 12, 15}));
}

} // namespace
} // namespace qv
