/*
 * Checks that chord text written by displayText parses back to an equal chord. Suffixes come from
 * combining the parser's own tokens, first exhaustively for short runs and then at random for
 * longer ones, and lastly from the list of named symbols. Combinations the parser rejects are
 * skipped, so a counter guards against a run that tests almost nothing.
 */
#include "MusicTheory/Chord.h"
#include "MusicTheory/ChordParser.h"
#include "MusicTheory/NotationCore.h"

#include "NoteText.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace qv {
namespace {

// The display text of every symbol the parser reads must read back as the same chord, or a
// chart would show one chord and play another.
void expectDisplayReadsBack(const std::string& suffix, int& checked)
{
    // The slash bass makes each case cover the bass text as well as the suffix.
    const auto chord = Chord::parse("C" + suffix + "/E");
    if (!chord) {
        return;
    }
    ++checked;
    const std::string shown = displayText(*chord, NotationSystem::anglo);
    const auto reread = Chord::parse(shown);
    // A fatal assertion leaves this helper only, not the test that called it, which is why the
    // callers look at HasFailure() themselves.
    ASSERT_TRUE(reread) << "C" << suffix << " shown as " << shown;
    EXPECT_EQ(*reread, *chord) << "C" << suffix << " shown as " << shown;
}

TEST(ChordDisplayRoundTrip, EverySymbolOfUpToThreeTokensReadsBack)
{
    const auto tokens = ChordParser::suffixTokens();
    int checked = 0;
    expectDisplayReadsBack("", checked);
    for (const auto& first : tokens) {
        for (const auto& second : tokens) {
            const std::string two = std::string(first.text) + std::string(second.text);
            expectDisplayReadsBack(two, checked);
            for (const auto& third : tokens) {
                expectDisplayReadsBack(two + std::string(third.text), checked);
                // Stops at the first failure; otherwise one fault could print many thousands of
                // messages.
                if (HasFailure()) {
                    return;
                }
            }
        }
    }
    // With 66 tokens there are 66 * 66 * 66 = 287496 triples, and more than 100000 of the tried
    // texts must parse.
    EXPECT_GT(checked, 100000);
}

TEST(ChordDisplayRoundTrip, LongerRandomSymbolsReadBack)
{
    const auto tokens = ChordParser::suffixTokens();
    // The fixed seed repeats the same symbols from run to run, so a failure can be reproduced.
    std::mt19937 random(41);
    std::uniform_int_distribution<std::size_t> pick(0, tokens.size() - 1);
    std::uniform_int_distribution<int> length(4, 8);
    int checked = 0;
    for (int round = 0; round < 100000 && !HasFailure(); ++round) {
        std::string suffix;
        for (int count = length(random); count > 0; --count) {
            suffix += tokens[pick(random)].text;
        }
        expectDisplayReadsBack(suffix, checked);
    }
    // The floor is much lower here because it counts only the random texts that the parser
    // accepts.
    EXPECT_GT(checked, 5000);
}

TEST(ChordDisplayRoundTrip, NamedSymbolsReadBack)
{
    for (const ChordSymbol& symbol : ChordSymbol::all()) {
        // A root with a flat checks that the accidental and the suffix after it are split in the
        // right place.
        const Chord chord{test::note("E♭"), symbol, std::nullopt};
        const auto reread = Chord::parse(displayText(chord, NotationSystem::anglo));
        ASSERT_TRUE(reread) << displayText(chord, NotationSystem::anglo);
        EXPECT_EQ(*reread, chord) << displayText(chord, NotationSystem::anglo);
    }
    // Pins the exact text, including that a typed # is shown as ♯.
    EXPECT_EQ(displayText(*Chord::parse("Cmaj9#11"), NotationSystem::anglo), "Cmaj9♯11");
}

} // namespace
} // namespace qv
