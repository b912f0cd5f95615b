/*
 * Checks the labelled sections of a score: how the constructor normalises labels, starts, passes,
 * endings and the optional form, what the queries derive from them, how they are read from and
 * written to JSON, and how the editing methods change them. A section without an end runs up to
 * the next start, and a form lists labels in playing order. Many editing tests apply several calls
 * to one value, so an expectation there depends on the calls before it and their order matters.
 */
#include "QuorvalenModels/Score/ScoreSections.h"
#include "QuorvalenModels/Storage/DocumentJson.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace qv {
namespace {

using json = nlohmann::json;
using Section = ScoreSections::Section;
using Ending = ScoreSections::Ending;
using Block = ScoreSections::Block;
using Labels = std::vector<std::string>;
using MeasureNumbers = std::vector<std::int64_t>;

// Passes the values on as given, bad ones included, so tests can hand the ScoreSections
// constructor input that it has to repair.
Section section(std::string label, std::int64_t measure, std::int64_t passes = 1,
                std::optional<std::int64_t> end = std::nullopt,
                std::optional<std::vector<Ending>> endings = std::nullopt)
{
    return {std::move(label), measure, passes, end, std::move(endings)};
}

// Reads labels in stored order, so comparing the result also checks sorting and which sections
// were dropped.
Labels labels(const ScoreSections& value)
{
    Labels result;
    for (const auto& s : value.sections()) {
        result.push_back(s.label);
    }
    return result;
}

TEST(ScoreSectionsTest, NormalisesLabelsStartsPassesAndEnds)
{
    // Each entry meets one rule. " Verse" is trimmed, which makes the second "Verse" a duplicate;
    // the blank label goes; "B" loses to "A", which comes first at the same measure. "Zero" is
    // raised to measure 1 and one pass, and so sorts to the front.
    const ScoreSections value({section(" Verse", 3), section("Verse", 5), section(" ", 7), section("A", 9),
                               section("B", 9), section("Zero", 0, 0), section("Many", 20, 12, 3)});
    EXPECT_EQ(labels(value), (Labels{"Zero", "Verse", "A", "Many"}));
    EXPECT_EQ(value.sections()[0].measure, 1);
    EXPECT_EQ(value.sections()[0].passes, 1);
    // Twelve passes are cut to eight, and an end of 3 before the start at 20 is raised to 20.
    EXPECT_EQ(value.sections()[3].passes, 8);
    EXPECT_EQ(value.sections()[3].end, 20);
}

TEST(ScoreSectionsTest, NormalisesTheForm)
{
    const auto form = [](Labels given) {
        return ScoreSections({section("Chorus", 1), section("Verse", 5)}, std::move(given)).form();
    };
    // "Bridge" has no section. "Verse " is dropped as well: form entries are not trimmed, so the
    // trailing space keeps it from matching "Verse".
    EXPECT_EQ(form({"Chorus", "Bridge", "Verse ", "Chorus"}), (Labels{"Chorus", "Chorus"}));
    // A form with nothing left becomes absent, not an empty list.
    EXPECT_EQ(form({"Bridge"}), std::nullopt);
    EXPECT_EQ(form({"Chorus", "Verse", "Chorus"}), (Labels{"Chorus", "Verse", "Chorus"}));
}

TEST(ScoreSectionsTest, NormalisesEndings)
{
    // With a single pass there is nothing for an ending to tell apart, so the endings go.
    EXPECT_EQ(ScoreSections({section("A", 1, 1, std::nullopt, std::vector<Ending>{{3, 4, {1}}})})
                  .sections()[0]
                  .endings,
              std::nullopt);
    // Pass numbers above the section's three passes are removed: {1, 5} becomes {1} and {2, 3, 4}
    // becomes {2, 3}.
    const ScoreSections three(
        {section("A", 1, 3, std::nullopt, std::vector<Ending>{{7, 8, {1, 5}}, {9, 9, {2, 3, 4}}})});
    EXPECT_EQ(three.sections()[0].endings, (std::vector<Ending>{{7, 8, {1}}, {9, 9, {2, 3}}}));
    struct Row {
        std::vector<Ending> given;
        std::optional<std::vector<Ending>> kept;
    };
    // In order: an ending at the section's first bar is dropped because no bar would precede it;
    // endings are sorted by start and a pass belongs to the first that claims it, which leaves the
    // one at 6 without passes; of two that overlap at bar 9 the earlier stays; a reversed range
    // and an ending without passes leave nothing.
    const Row rows[] = {
        {{{1, 2, {1}}, {3, 3, {2}}}, std::vector<Ending>{{3, 3, {2}}}},
        {{{6, 6, {2}}, {4, 4, {2, 1}}}, std::vector<Ending>{{4, 4, {1, 2}}}},
        {{{7, 9, {1}}, {9, 10, {2}}}, std::vector<Ending>{{7, 9, {1}}}},
        {{{5, 4, {1}}}, std::nullopt},
        {{{5, 5, {}}}, std::nullopt},
    };
    for (const Row& row : rows) {
        // The arguments 1 and 2 are the section's first measure and its number of passes.
        EXPECT_EQ(ScoreSections::normalizedEndings(row.given, 1, 2), row.kept);
    }
    EXPECT_EQ((Ending{1, 3, {1, 2, 3}}).passesLabel(), "1.2.3.");
    EXPECT_EQ((Ending{1, 3, {}}).passesLabel(), ".");
}

TEST(ScoreSectionsTest, RangesAndBlocks)
{
    const ScoreSections ab({section("A", 1), section("B", 5)});
    // The range reaches the bar before the next start and is not cut at the count of 3 given here.
    // B starts at 5, beyond that count, and has no range.
    EXPECT_EQ(ab.measureRange("A", 3), (ScoreSections::MeasureRange{1, 4}));
    EXPECT_EQ(ab.measureRange("B", 3), std::nullopt);
    EXPECT_EQ(ab.writtenBlocks(3), (std::vector<Block>{{"A", {1, 4}, 1}}));

    const ScoreSections gaps({section("A", 3, 1, 4), section("B", 8)});
    // Bars that no section covers become blocks without a label, so the blocks cover measures 1 to
    // 10 with no gap.
    EXPECT_EQ(
        gaps.writtenBlocks(10),
        (std::vector<Block>{
            {std::nullopt, {1, 2}, 1}, {"A", {3, 4}, 1}, {std::nullopt, {5, 7}, 1}, {"B", {8, 10}, 1}}));
    EXPECT_EQ(ScoreSections().writtenBlocks(12), (std::vector<Block>{{std::nullopt, {1, 12}, 1}}));
    EXPECT_TRUE(ScoreSections().writtenBlocks(0).empty());
    EXPECT_EQ(gaps.sectionContaining(6), nullptr);
    EXPECT_EQ(gaps.sectionContaining(2), nullptr);
    EXPECT_EQ(gaps.sectionContaining(9)->label, "B");
    EXPECT_EQ(gaps.sectionStarting(8)->label, "B");

    const ScoreSections formed({section("A", 1), section("B", 5, 2)}, Labels{"B", "A", "B"});
    // Each form entry brings its section's passes with it, so B is played twice at both of its
    // places.
    EXPECT_EQ(formed.blocks(8), (std::vector<Block>{{"B", {5, 8}, 2}, {"A", {1, 4}, 1}, {"B", {5, 8}, 2}}));
    // These are the sections that the form leaves out. Without a form the set is empty, as the
    // check on ab shows.
    EXPECT_EQ(ScoreSections({section("A", 1), section("B", 5)}, Labels{"A"}).availableLabels(),
              (std::set<std::string>{"B"}));
    EXPECT_TRUE(ab.availableLabels().empty());
}

TEST(ScoreSectionsTest, MeasuresPlayedAndPatterns)
{
    const ScoreSections value(
        {section("A", 1, 2, std::nullopt, std::vector<Ending>{{7, 7, {1}}, {8, 8, {2}}})});
    // Each pass plays the common bars 1 to 6 and then its own ending: 7 on the first, 8 on the
    // second. A third pass, which has no ending, stops after bar 6.
    EXPECT_EQ(value.measuresPlayed("A", 1, 8), (MeasureNumbers{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(value.measuresPlayed("A", 2, 8), (MeasureNumbers{1, 2, 3, 4, 5, 6, 8}));
    EXPECT_EQ(value.measuresPlayed("A", 3, 8), (MeasureNumbers{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(value.measuresPlayed("Z", 1, 8).empty());
    EXPECT_EQ(value.endingPattern("A"), ScoreSections::EndingPattern::each);
    EXPECT_EQ(value.endingPattern("Z"), std::nullopt);
    EXPECT_TRUE(value.affectsPlayback());
    // Single passes in written order change nothing. A form counts as affecting playback even when
    // it names the one section there is.
    EXPECT_FALSE(ScoreSections({section("A", 1), section("B", 3)}).affectsPlayback());
    EXPECT_TRUE(ScoreSections({section("A", 1)}, Labels{"A"}).affectsPlayback());
}

TEST(ScoreSectionsTest, BaseLabels)
{
    // One trailing number is removed along with the spaces before it, so "Verse 2 3" keeps its 2.
    // A sign belongs to the number, and "2" alone stays because nothing would be left.
    const std::pair<const char*, const char*> rows[] = {{"Verse  2", "Verse"},
                                                        {"Verse 2 3", "Verse 2"},
                                                        {"Verse -1", "Verse"},
                                                        {"Verse", "Verse"},
                                                        {"2", "2"},
                                                        {"Verse B", "Verse B"},
                                                        {"Pre Chorus 3", "Pre Chorus"}};
    for (auto [label, base] : rows) {
        EXPECT_EQ(ScoreSections::baseLabel(label), base) << label;
    }
    EXPECT_EQ(ScoreSections::trailingNumber("Verse +4"), 4);
    // The digits do not fit in 64 bits, and the result is no number instead of a wrapped or
    // clamped one.
    EXPECT_EQ(ScoreSections::trailingNumber("Verse 99999999999999999999"), std::nullopt);
}

TEST(ScoreSectionsTest, Json)
{
    const ScoreSections value(
        {section("A", 1, 2, 8, std::vector<Ending>{{7, 7, {1}}, {8, 8, {2}}}), section("B", 9)},
        Labels{"A", "B", "A"});
    EXPECT_EQ(scoreSectionsFromJson(toJson(value)), value);
    // An end and endings that are not set are left out of the JSON instead of being written as
    // null.
    EXPECT_EQ(toJson(ScoreSections({section("A", 1)}))["sections"][0],
              (json{{"label", "A"}, {"measure", 1}, {"passes", 1}}));
    EXPECT_TRUE(scoreSectionsFromJson(json::object()).isEmpty());
    // A blank label is no read error: the entry is read and then dropped by the usual
    // normalisation.
    EXPECT_EQ(
        labels(scoreSectionsFromJson(json{{"sections", {{{"label", "  "}, {"measure", 1}, {"passes", 1}}}}})),
        Labels{});
    // A missing "passes" raises instead of falling back to a default, and so does one given as
    // text.
    EXPECT_THROW(scoreSectionsFromJson(json{{"sections", {{{"label", "A"}, {"measure", 1}}}}}),
                 JsonReadError);
    EXPECT_THROW(
        scoreSectionsFromJson(json{{"sections", {{{"label", "A"}, {"measure", 1}, {"passes", "2"}}}}}),
        JsonReadError);
    EXPECT_THROW(scoreSectionsFromJson(
                     json{{"sections", {{{"label", "A"}, {"measure", 1}, {"passes", 2}, {"end", 1e15}}}}}),
                 JsonReadError);
}

TEST(SectionEditingTest, AddRenameRemove)
{
    ScoreSections value({section("Verse", 1)});
    // The label is taken, so a number is added. The second call finds a section already at measure
    // 9 and leaves its name alone.
    EXPECT_EQ(value.addSection(9, "Verse"), "Verse 2");
    EXPECT_EQ(value.addSection(9, "Verse"), "Verse 2");
    // There is no form yet, so one is first made from the written order, {Verse, Verse 2}. The
    // flag true puts the new entry after index 0.
    value.insertFormEntry("Verse 2", 0, true, 16);
    // A new name for the section at measure 9 renames it, and both of its form entries follow.
    EXPECT_EQ(value.addSection(9, " Chorus"), "Chorus");
    EXPECT_EQ(value.form(), (Labels{"Verse", "Chorus", "Chorus"}));
    EXPECT_EQ(value.addSection(4, " "), std::nullopt);
    EXPECT_EQ(value.addSection(0, "Bridge"), std::nullopt);
    const ScoreSections before = value;
    // Renaming to a label already in use changes nothing, which keeps labels unique.
    value.renameSection("Verse", "Chorus");
    EXPECT_EQ(value, before);
    // Takes the section and both of its form entries away.
    value.removeSection("Chorus");
    EXPECT_EQ(labels(value), Labels{"Verse"});
    EXPECT_EQ(value.form(), Labels{"Verse"});
}

TEST(SectionEditingTest, MoveStartAndSetRange)
{
    ScoreSections value({section("A", 1, 1, 8), section("B", 9)});
    // B now starts inside A's explicit range, so A's end is pulled back from 8 to 6.
    value.moveStart("B", 7, 16);
    EXPECT_EQ(value.sections()[0].end, 6);
    const ScoreSections before = value;
    // Neither move is possible: A already starts at measure 1, and there is no measure 0.
    value.moveStart("B", 1, 16);
    value.moveStart("A", 0, 16);
    EXPECT_EQ(value, before);

    struct Row {
        std::string label;
        std::int64_t last;
        std::optional<std::int64_t> endOfA;
        std::int64_t startOfB;
    };
    // Of 16 measures, 8 is where A ends anyway, so no end is stored. 6 leaves a gap and stores
    // one; 10 pushes B on to 11. 16 would leave B no bar and 17 is past the last measure, so both
    // leave everything as it was.
    const Row rows[] = {{"A", 8, std::nullopt, 9},
                        {"A", 6, 6, 9},
                        {"A", 10, std::nullopt, 11},
                        {"A", 16, std::nullopt, 9},
                        {"B", 17, std::nullopt, 9}};
    for (const Row& row : rows) {
        ScoreSections ab({section("A", 1), section("B", 9)});
        ab.setRange(row.label, row.last, 16);
        EXPECT_EQ(ab.sections()[0].end, row.endOfA) << row.last;
        EXPECT_EQ(ab.sections()[1].measure, row.startOfB) << row.last;
    }
}

TEST(SectionEditingTest, Endings)
{
    // Four passes over the four bars before B: one bar for each ending would use up the section,
    // so the call changes nothing.
    ScoreSections full({section("A", 1, 4), section("B", 5)});
    const ScoreSections before = full;
    full.setEndings(ScoreSections::EndingPattern::each, "A", 8, std::nullopt);
    EXPECT_EQ(full, before);

    // Two passes over two bars: two one-bar endings would leave no bar before them.
    ScoreSections two({section("A", 1, 2), section("B", 3)});
    const ScoreSections beforeTwo = two;
    two.setEndings(ScoreSections::EndingPattern::each, "A", 8, std::nullopt);
    EXPECT_EQ(two, beforeTwo);

    // From one ending a pass to one for all but the last: the first two lengths are kept.
    ScoreSections switching({section("A", 1, 3)});
    // Endings are laid out backwards from the section's last bar: lengths 1, 2, 1 ending at 8 give
    // 5, 6-7 and 8.
    switching.setEndings(ScoreSections::EndingPattern::each, "A", 8, std::vector<std::int64_t>{1, 2, 1});
    EXPECT_EQ(switching.sections()[0].endings, (std::vector<Ending>{{5, 5, {1}}, {6, 7, {2}}, {8, 8, {3}}}));
    switching.setEndings(ScoreSections::EndingPattern::lastDiffers, "A", 8, std::nullopt);
    EXPECT_EQ(switching.sections()[0].endings, (std::vector<Ending>{{6, 6, {1, 2}}, {7, 8, {3}}}));

    ScoreSections eight({section("A", 1, 3)});
    eight.setEndings(ScoreSections::EndingPattern::lastDiffers, "A", 8, std::nullopt);
    EXPECT_EQ(eight.sections()[0].endings, (std::vector<Ending>{{7, 7, {1, 2}}, {8, 8, {3}}}));

    ScoreSections six({section("A", 1, 2)});
    // Lengths 2 and 3 just fit in six bars, with bar 1 left before them. The later request for 3
    // and 3 leaves no such bar and falls back to one bar each.
    six.setEndings(ScoreSections::EndingPattern::each, "A", 6, std::vector<std::int64_t>{2, 3});
    EXPECT_EQ(six.sections()[0].endings, (std::vector<Ending>{{2, 3, {1}}, {4, 6, {2}}}));
    six.setEndings(ScoreSections::EndingPattern::each, "A", 6, std::vector<std::int64_t>{3, 3});
    EXPECT_EQ(six.sections()[0].endings, (std::vector<Ending>{{5, 5, {1}}, {6, 6, {2}}}));
    const ScoreSections beforeLength = six;
    six.setEndingLength(6, 0, "A", 6);
    EXPECT_EQ(six, beforeLength);
    // Lengthening the first ending moves its start back and leaves the last ending where it is.
    six.setEndingLength(2, 0, "A", 6);
    EXPECT_EQ(six.sections()[0].endings, (std::vector<Ending>{{4, 5, {1}}, {6, 6, {2}}}));

    ScoreSections passes({section("A", 1, 2)});
    passes.setEndings(ScoreSections::EndingPattern::each, "A", 8, std::nullopt);
    // The pattern of one ending per pass is kept, so a third one-bar ending appears and the others
    // move back. Going down to one pass removes them.
    passes.setPasses(3, "A", 8, false);
    EXPECT_EQ(passes.sections()[0].endings, (std::vector<Ending>{{6, 6, {1}}, {7, 7, {2}}, {8, 8, {3}}}));
    passes.setPasses(1, "A", 8, false);
    EXPECT_EQ(passes.sections()[0].endings, std::nullopt);

    // Endings follow the end of their section.
    ScoreSections refit(
        {section("A", 1, 2, std::nullopt, std::vector<Ending>{{7, 7, {1}}, {8, 8, {2}}}), section("B", 9)});
    refit.setRange("A", 6, 16);
    EXPECT_EQ(refit.sections()[0].endings, (std::vector<Ending>{{5, 5, {1}}, {6, 6, {2}}}));
}

TEST(SectionEditingTest, Form)
{
    ScoreSections value({section("Verse", 1), section("Chorus", 9)});
    value.insertFormEntry("Chorus", 0, false, 16);
    EXPECT_EQ(value.form(), (Labels{"Chorus", "Verse", "Chorus"}));
    // Verse starts at 5, so the four uncovered bars enter the new form as "Intro"; otherwise
    // making a form would stop playing them.
    ScoreSections late({section("Verse", 5), section("Chorus", 9)});
    late.insertFormEntry("Chorus", 0, false, 16);
    EXPECT_EQ(late.form(), (Labels{"Chorus", "Intro", "Verse", "Chorus"}));
    // A target past the end means the last place.
    late.moveFormEntry(0, 99);
    EXPECT_EQ(late.form(), (Labels{"Intro", "Verse", "Chorus", "Chorus"}));
    late.clearForm();
    EXPECT_EQ(late.form(), std::nullopt);

    ScoreSections single({section("A", 1)}, Labels{"A"});
    // Removing the last entry leaves no form, not an empty one.
    single.removeFormEntry(0);
    EXPECT_EQ(single.form(), std::nullopt);
    EXPECT_EQ(ScoreSections::uniqueLabel("Intro", std::nullopt, {section("Intro", 1), section("Intro 2", 3)}),
              "Intro 3");
}

} // namespace
} // namespace qv
