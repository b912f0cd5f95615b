/*
 * Edits of whole sections are checked here together with the form, the optional list of section
 * names the chart plays through. Sections are addressed by block index; a block runs from one
 * labelled bar to the next, and bars in front of the first label make up an unnamed block 0. Since
 * renaming, merging or deleting a section can leave a form entry pointing nowhere, the table
 * compares both bars and form after each edit. Chart text writes a space inside a label as %20.
 */
#include "QuorvalenBacking/Editing/ChartSectionEdits.h"

#include "QuorvalenBacking/Editing/ChartFormEdits.h"

#include "TestSupport/ChartFixtures.h"

#include <gtest/gtest.h>

#include <functional>

namespace qv {
namespace {

using test::barsText;
using test::chartOf;
namespace edit = chartedit;
using Form = std::optional<std::vector<std::string>>;

struct SectionCase {
    const char* name;
    const char* before;
    // Without a value the chart has no explicit form, which is not the same as an empty list.
    Form formBefore;
    std::function<void(ChordChart&)> change;
    const char* after;
    Form formAfter;
};

// Names stay unique and the form follows them. Renaming A to B while B exists gives "B 2", and the
// form A, B, A becomes B 2, B, B 2. An empty name removes the label, so the bars join the block
// before, its drum setting goes, and its form entry is dropped; when that was the last entry the
// form becomes nullopt rather than an empty list.
TEST(ChartSectionEditsTest, SectionsAreNamedMovedAndCopied)
{
    // Block 0 may go unnamed only while it comes first: behind [B] its bars would read as part of
    // B, so moving B in front names them "A 2", A being taken. New and joining bars go before the
    // first ending, but never in front of a section's first bar. For the same reason a bar moved
    // by one into the next section lands behind its opener: E in front of [B] F ends up after F.
    const SectionCase cases[] = {
        {"renaming onto a taken name numbers it and follows in the form", "[A] C | [B] D |",
         Form{{"A", "B", "A"}}, [](ChordChart& c) { edit::renameSection(c, "B", 0); }, "[B%202] C | [B] D |",
         Form{{"B 2", "B", "B 2"}}},
        {"an empty name merges into the block before and leaves the form", "[A] C | [B:half] D |",
         Form{{"A", "B"}}, [](ChordChart& c) { edit::renameSection(c, "", 1); }, "[A] C | D |", Form{{"A"}}},
        {"the last form name going leaves no form", "[B] D | E |", Form{{"B"}},
         [](ChordChart& c) { edit::renameSection(c, "", 0); }, "D | E |", std::nullopt},
        {"naming an opening run leaves the form", "C | [B] D |", Form{{"B"}},
         [](ChordChart& c) { edit::renameSection(c, "Intro", 0); }, "[Intro] C | [B] D |", Form{{"B"}}},
        {"deleting a section prunes the form", "[A] C | [B] D | E |", Form{{"A", "B"}},
         [](ChordChart& c) { edit::deleteSection(c, 1); }, "[A] C |", Form{{"A"}}},
        {"the only section stays", "[A] C | D |", std::nullopt,
         [](ChordChart& c) { edit::deleteSection(c, 0); }, "[A] C | D |", std::nullopt},
        {"a copy takes the next free number", "[Chorus] C | [Chorus%202] D | [V] E |", std::nullopt,
         [](ChordChart& c) { edit::duplicateSection(c, 1); },
         "[Chorus] C | [Chorus%202] D | [Chorus%203] D | [V] E |", std::nullopt},
        {"a copy of the opening run is an Intro", "C | [B] D |", std::nullopt,
         [](ChordChart& c) { edit::duplicateSection(c, 0); }, "C | [Intro] C | [B] D |", std::nullopt},
        {"a new bar goes before the endings", "[A] |: C | 1. D :| 2. E |", std::nullopt,
         [](ChordChart& c) { edit::addBarToSection(c, 0); }, "[A] |: C | % | 1. D :| 2. E |", std::nullopt},
        {"a new bar never goes in front of the first", "[A] 1. C | [B] D |", std::nullopt,
         [](ChordChart& c) { edit::addBarToSection(c, 0); }, "[A] 1. C | % | [B] D |", std::nullopt},
        {"moving in front of an opening run names it", "C | [A] D | [B] E |", std::nullopt,
         [](ChordChart& c) { edit::moveSection(c, 2, 0, false); }, "[B] E | [A%202] C | [A] D |",
         std::nullopt},
        {"moving a section to the end", "[A] C | [B] D | [V] E |", Form{{"A"}},
         [](ChordChart& c) { edit::moveSection(c, 0, 0, true); }, "[B] D | [V] E | [A] C |", Form{{"A"}}},
        {"moving a section forward", "[A] C | C2 | [B] D | [V] E |", std::nullopt,
         [](ChordChart& c) { edit::moveSection(c, 0, 2, false); }, "[B] D | [A] C | C2 | [V] E |",
         std::nullopt},
        {"a bar joins a repeated section as its last", "[A] C | D | [B] |: E | F :|", std::nullopt,
         [](ChordChart& c) { edit::moveBarToSection(c, 1, 1); }, "[A] C | [B] |: E | F | D :|", std::nullopt},
        {"a bar joins a section before its endings", "[A] C | D | [B] |: E | 1. F :| 2. G |", std::nullopt,
         [](ChordChart& c) { edit::moveBarToSection(c, 0, 1); }, "[A] D | [B] |: E | C | 1. F :| 2. G |",
         std::nullopt},
        {"one place earlier", "[A] C | D | E |", std::nullopt,
         [](ChordChart& c) { edit::moveBarByOne(c, 2, -1); }, "[A] C | E | D |", std::nullopt},
        {"one place later, behind the next bar", "[A] C | D | E | [B] F | G |", std::nullopt,
         [](ChordChart& c) { edit::moveBarByOne(c, 2, 1); }, "[A] C | D | [B] F | E | G |", std::nullopt},
        {"later in front of a section's opener: to the end of its own block", "[A] C | D | E | [B] F |",
         std::nullopt, [](ChordChart& c) { edit::moveBarByOne(c, 1, 1); }, "[A] C | E | D | [B] F |",
         std::nullopt},
        {"later into a one-bar section", "[A] C | D | [B] F | [V] G |", std::nullopt,
         [](ChordChart& c) { edit::moveBarByOne(c, 1, 1); }, "[A] C | [B] F | D | [V] G |", std::nullopt},
        {"the last bar cannot go later", "[A] C | D |", std::nullopt,
         [](ChordChart& c) { edit::moveBarByOne(c, 1, 1); }, "[A] C | D |", std::nullopt},
        {"an opening run gets a name and a full form", "C | [A] D | [B] E |", std::nullopt,
         [](ChordChart& c) { edit::makeFormExplicit(c); }, "[A%202] C | [A] D | [B] E |",
         Form{{"A 2", "A", "B"}}},
        {"an explicit form stays", "[A] C | [B] D |", Form{{"B"}},
         [](ChordChart& c) { edit::makeFormExplicit(c); }, "[A] C | [B] D |", Form{{"B"}}},
    };
    for (const auto& c : cases) {
        ChordChart chart = chartOf(c.before);
        // The form is not part of the chart text, so it is set after parsing and before the edit.
        chart.form = c.formBefore;
        c.change(chart);
        EXPECT_EQ(barsText(chart), barsText(c.after)) << c.name;
        // An edit can get the bars right and still leave a stale name in the form, so the form has
        // its own check.
        EXPECT_EQ(chart.form, c.formAfter) << c.name;
    }
}

TEST(ChartSectionEditsTest, BlocksNamesAndUniqueNames)
{
    const ChordChart chart = chartOf("C | D | E | F | [B] G | [Verse] A | [Verse%202] B |");
    const auto blocks = sectionBlocks(chart);
    ASSERT_EQ(blocks.size(), 4u);
    // A block holds its index, its name, its first bar and the bar after its last, so {0, nullopt,
    // 0, 4} covers bars 0 to 3.
    EXPECT_EQ(blocks[0], (SectionBlock{0, std::nullopt, 0, 4}));
    EXPECT_EQ(blocks[1], (SectionBlock{1, "B", 4, 5}));
    // The unnamed opening run contributes no name.
    EXPECT_EQ(edit::sectionNames(chart), (std::vector<std::string>{"B", "Verse", "Verse 2"}));
    EXPECT_EQ(edit::uniqueSectionName(chart, "Verse"), "Verse 3");
    // The last argument is a block whose own name does not count as taken. Block 2 is Verse
    // itself, so it may keep its name; without the exception the answer would be "Verse 3", as
    // above.
    EXPECT_EQ(edit::uniqueSectionName(chart, "Verse", 2), "Verse");
    EXPECT_EQ(edit::uniqueSectionName(chart, "Bridge"), "Bridge");
}

TEST(ChartSectionEditsTest, NamesMatchOnceComposedAsTheChartMatchesThem)
{
    // The label typed with a combining accent, the form's entry with the composed letter.
    const std::string decomposed = "Cafe\u0301";
    // Both strings look the same on screen but differ in bytes, six against five in UTF-8, so a
    // plain comparison would treat them as two names.
    const std::string composed = "Caf\u00e9";
    ChordChart chart = chartOf("[" + decomposed + "] C | [B] D |");
    chart.form = Form{{composed, "B"}};
    // validate returns a problem if it finds one, so an empty result means the form entry was
    // matched to the label. The checks below depend on that, hence the assertion.
    ASSERT_FALSE(chart.validate()) << "the chart plays the entry";

    ChordChart pruned = chart;
    edit::pruneForm(pruned);
    EXPECT_EQ(pruned.form, chart.form) << "pruning keeps the entry the chart plays";

    ChordChart renamed = chart;
    edit::renameSection(renamed, "Bistro", 0);
    EXPECT_EQ(renamed.form, (Form{{"Bistro", "B"}})) << "the entry follows the rename";

    // The label counts as taken although it is spelled the other way, and the number is added to
    // the spelling that was asked for.
    EXPECT_EQ(edit::uniqueSectionName(chart, composed), composed + " 2");
    // Two spellings of one name are listed once, as the first one met.
    EXPECT_EQ(edit::sectionNames(chartOf("[" + composed + "] C | [" + decomposed + "] D |")),
              (std::vector<std::string>{composed}));

    ChordChart appended = chart;
    EXPECT_EQ(edit::appendPassage(appended, composed), decomposed) << "played under the section's spelling";
    EXPECT_EQ(appended.bars.size(), chart.bars.size()) << "no new section";
}

TEST(ChartSectionEditsTest, RepeatsReadAndWriteAsOneChoice)
{
    using R = SectionRepeat;
    struct Case {
        const char* text;
        R repeat;
    };
    // A plain repeat end means twice. WithEndings needs one repeat over the section with a first
    // and a second ending; an inner repeat end, a third ending or a repeat starting after the
    // first bar makes it Custom.
    const Case reads[] = {
        {"[A] C | D |", {R::None{}}},        {"[A] |: C | D :|", {R::Times{2}}},
        {"[A] |: C | D :|4", {R::Times{4}}}, {"[A] |: C | 1. D :| 2. E |", {R::WithEndings{}}},
        {"[A] |: C :| D :|", {R::Custom{}}}, {"[A] |: C | 1. D :| 2. E | 3. F |", {R::Custom{}}},
        {"[A] C | |: D :|", {R::Custom{}}},
    };
    for (const auto& [text, repeat] : reads)
        EXPECT_EQ(edit::sectionRepeat(chartOf(text), 0), repeat) << text;

    ChordChart chart = chartOf("[A] C | D | E | F G | [B] A |");
    // The last bar is copied to make the two endings, so F G appears under both 1. and 2. and the
    // section grows from four bars to five.
    edit::setSectionRepeat(chart, {R::WithEndings{}}, 0);
    EXPECT_EQ(barsText(chart), barsText("[A] |: C | D | E | 1. F G :| 2. F G | [B] A |"));
    EXPECT_EQ(edit::sectionRepeat(chart, 0), R{R::WithEndings{}});
    // Leaving the endings drops the second one again, otherwise F G would be played as an extra
    // bar.
    edit::setSectionRepeat(chart, {R::Times{3}}, 0);
    EXPECT_EQ(barsText(chart), barsText("[A] |: C | D | E | F G :|3 [B] A |"));
    // Custom describes a shape that was read and gives no marks to write; index 7 has no block.
    edit::setSectionRepeat(chart, {R::Custom{}}, 0);
    edit::setSectionRepeat(chart, {R::Times{2}}, 7);
    EXPECT_EQ(barsText(chart), barsText("[A] |: C | D | E | F G :|3 [B] A |"))
        << "custom and no block change nothing";
    // With the marks removed the section reads as it did at the start, so the changes in between
    // lost no bar.
    edit::setSectionRepeat(chart, {R::None{}}, 0);
    EXPECT_EQ(barsText(chart), barsText("[A] C | D | E | F G | [B] A |"));
}

TEST(ChartSectionEditsTest, DefaultSettingsAreStoredAsAbsent)
{
    ChordChart chart = chartOf("[A] C | [B] D |");
    SectionDrums half;
    half.feel = DrumFeel::half;
    edit::setSectionDrums(chart, half, 1);
    // A section's drum setting is kept on its first bar, and block 1 starts at bar 1.
    EXPECT_EQ(chart.bars[1].drums, half);
    EXPECT_EQ(edit::sectionDrums(chart, 1), half);

    SectionDrums emptyParts;
    // This makes parts present but empty, so the value differs from a default SectionDrums in its
    // fields yet asks for nothing. It has to be stored as no setting at all.
    emptyParts.parts.emplace();
    edit::setSectionDrums(chart, emptyParts, 1);
    EXPECT_FALSE(chart.bars[1].drums.has_value());
    EXPECT_EQ(edit::sectionDrums(chart, 1), SectionDrums{});
    // A block that does not exist reads as the default.
    EXPECT_EQ(edit::sectionDrums(chart, 9), SectionDrums{});
}

} // namespace
} // namespace qv
