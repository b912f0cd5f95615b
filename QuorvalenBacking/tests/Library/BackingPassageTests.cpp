/*
 * Checks how a chord chart is cut into the passages that are played, and how section names are
 * coloured and shortened. Without a form, the passages follow the chart's blocks in order. With
 * one, they follow the form's entries, each looking up its block by label. The number of times a
 * passage plays comes from the repeat marks in its block.
 */
#include "SongFixtures.h"

#include <cstdint>
#include <utility>

#include "QuorvalenBacking/Library/BackingPassage.h"

namespace qv {
namespace {

using test::chartFromText;

TEST(BackingPassage, ChartsWithoutBars)
{
    EXPECT_TRUE(BackingPassage::makePassages(ChordChart{}).empty());
    ChordChart formOnly;
    formOnly.form = std::vector<std::string>{"A", "B"};
    // Form entries without a matching block still become passages, played once.
    const auto passages = BackingPassage::makePassages(formOnly);
    ASSERT_EQ(passages.size(), 2u);
    EXPECT_FALSE(passages[0].block);
    EXPECT_EQ(passages[1].times, 1);
}

TEST(BackingPassage, BlocksWithoutFormAndFormEntriesSharingBlocks)
{
    ChordChart chart = chartFromText("| C | G | [A] | F | C | [B] |: Am | Dm :| [A] | E |");
    const auto straight = BackingPassage::makePassages(chart);
    ASSERT_EQ(straight.size(), 4u);
    EXPECT_FALSE(straight[0].label);
    EXPECT_EQ(straight[2].label, "B");
    EXPECT_EQ(straight[2].times, 2);

    chart.form = std::vector<std::string>{"A", "B", "A", "Coda"};
    // Both A entries take the first block with that label, which starts at bar 2 after C and G,
    // and not the later one holding E. The unlabelled opening drops out because no entry names it.
    const auto played = BackingPassage::makePassages(chart);
    ASSERT_EQ(played.size(), 4u);
    EXPECT_EQ(played[2].id, 2);
    EXPECT_EQ(played[0].block, played[2].block);
    EXPECT_EQ(played[0].block->first, 2);
    EXPECT_EQ(played[1].times, 2);
    EXPECT_EQ(played[3].label, "Coda");
    EXPECT_FALSE(played[3].block);
}

TEST(BackingPassage, TimesFollowTheSectionsRepeatChoice)
{
    // Marks that the repeat menu shows as custom play once, whatever endings they hold.
    const std::pair<const char*, std::int64_t> cases[] = {
        {"[A] C | D |", 1},
        {"[A] |: C | D :|4", 4},
        {"[A] |: C | F | 1. G :| 2. C |", 2},
        {"[A] |: C | 1. D :| 2. E | 3. F |", 1},
        {"[A] C | 1. D | 2. E |", 1},
        {"[A] C | |: D :|", 1},
    };
    for (const auto& [text, times] : cases)
        EXPECT_EQ(BackingPassage::makePassages(chartFromText(text)).front().times, times) << text;
}

TEST(BackingPassage, SectionNamesAndColours)
{
    // Matching is case-sensitive, and a number is ignored only if it is a whole word: "Verse 2"
    // gets the verse colour, "Verse 2b" does not.
    const std::vector<std::pair<std::optional<std::string>, std::string_view>> cases{
        {std::nullopt, "text.tertiary"},
        {"Intro", "text.secondary"},
        {"Verse 2", "music.muted"},
        {"verse", "text.tertiary"},
        {"Verse 2b", "text.tertiary"},
        {"Chorus 3", "music"},
        {"C", "warning"},
        {"Bridge", "brass"},
        {"Pre-chorus", "text.tertiary"}};
    for (const auto& [name, token] : cases) {
        EXPECT_EQ(sectionColorToken(name), token) << name.value_or("none");
    }
    // A name is shortened when it is one word followed by one integer, with an optional single
    // sign. The integer must fit 64 signed bits: 9223372036854775807 is the largest that does, so
    // the 20-digit number stays part of the name.
    const std::pair<const char*, const char*> baseNames[] = {
        {"Verse 2", "Verse"},
        {"Verse 2 3", "Verse 2 3"},
        {"  Verse   2 ", "Verse"},
        {"Verse +2", "Verse"},
        {"Verse -7", "Verse"},
        {"Verse 9223372036854775807", "Verse"},
        {"Verse 99999999999999999999", "Verse 99999999999999999999"},
        {"Verse +", "Verse +"},
        {"Verse -", "Verse -"},
        {"Verse +-2", "Verse +-2"},
        {"Solo B", "Solo B"},
        {"Chorus", "Chorus"},
    };
    for (const auto& [name, base] : baseNames)
        EXPECT_EQ(sectionBaseName(name), base) << name;
}

} // namespace
} // namespace qv
