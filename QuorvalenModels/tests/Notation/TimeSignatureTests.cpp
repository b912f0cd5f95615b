/*
 * Checks note values and the time signatures built from them. A signature clamps its beats and
 * unit, then stores a grouping only if it is valid and differs from the default, so equal
 * signatures have one form. Equality, hashing and id text rely on that. The remaining tests cover
 * the family, the default and possible groupings, and the beat length that follows from the
 * groups.
 */
#include "QuorvalenModels/Notation/TimeSignature.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace qv {
namespace {

using enum RhythmicValue;
using Groups = std::vector<int>;

TEST(RhythmicValueTest, RawValuesRoundTripAndOthersGiveNone)
{
    for (RhythmicValue value : allRhythmicValues) {
        EXPECT_EQ(rhythmicValueFromRaw(rawValue(value)), value);
    }
    // The last number would turn into 64 if it were narrowed to 32 bits before the lookup, so the
    // check has to be made on the full width.
    for (long long raw : {96LL, 1LL, 0LL, -64LL, 1024LL, 64LL + (1LL << 32)}) {
        EXPECT_EQ(rhythmicValueFromRaw(raw), std::nullopt) << raw;
    }
}

TEST(RhythmicValueTest, TableOfProperties)
{
    struct Row {
        RhythmicValue value;
        double quarters;
        // The double whole has no denominator, which is why it cannot serve as the unit of a
        // signature.
        std::optional<int> denominator;
        int flags;
        bool openHead;
        bool stem;
    };
    const Row rows[] = {
        {doubleWhole, 8, std::nullopt, 0, true, false},
        {whole, 4, 1, 0, true, false},
        {half, 2, 2, 0, true, true},
        {quarter, 1, 4, 0, false, true},
        {eighth, 0.5, 8, 1, false, true},
        {sixteenth, 0.25, 16, 2, false, true},
        {thirtySecond, 0.125, 32, 3, false, true},
        {sixtyFourth, 0.0625, 64, 4, false, true},
        {oneHundredTwentyEighth, 0.03125, 128, 5, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(fallbackName(row.value));
        EXPECT_EQ(lengthInQuarters(row.value), row.quarters);
        EXPECT_EQ(denominator(row.value), row.denominator);
        EXPECT_EQ(flagCount(row.value), row.flags);
        EXPECT_EQ(hasOpenHead(row.value), row.openHead);
        EXPECT_EQ(hasStem(row.value), row.stem);
    }
    // The second argument is a number of notes, not of dots: 3 × 0.5 = 1.5.
    EXPECT_EQ(lengthInQuarters(eighth, 3), 1.5);
    // Values compare by duration, not by denominator.
    EXPECT_LT(eighth, quarter);
    EXPECT_EQ(fallbackRestName(quarter), "soupir");
}

TEST(TimeSignatureTest, ValidationClampsBeatsAndUnit)
{
    // Beats are held between 1 and 32.
    EXPECT_EQ(TimeSignature(0, quarter).beats(), 1);
    EXPECT_EQ(TimeSignature(-3, quarter).beats(), 1);
    EXPECT_EQ(TimeSignature(40, quarter).beats(), 32);
    // A unit without a denominator is replaced by the quarter.
    EXPECT_EQ(TimeSignature(3, doubleWhole), TimeSignature(3, quarter));
    EXPECT_EQ(TimeSignature(), TimeSignature::fourFour());
    EXPECT_EQ(TimeSignature().label(), "4/4");
}

struct GroupingCase {
    int beats;
    RhythmicValue unit;
    std::optional<Groups> given;
    // None means the signature falls back to its default grouping.
    std::optional<Groups> stored;
};

void printGroups(const std::optional<Groups>& groups, std::ostream& out)
{
    if (!groups) {
        out << "none";
        return;
    }
    out << '{';
    for (std::size_t i = 0; i < groups->size(); ++i) {
        out << (i ? "," : "") << (*groups)[i];
    }
    out << '}';
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// GroupingCase. It makes a failing case readable by its signature and groups.
void PrintTo(const GroupingCase& c, std::ostream* out)
{
    *out << TimeSignature(c.beats, c.unit).label() << " grouped ";
    printGroups(c.given, *out);
}

class TimeSignatureGroupingTest : public testing::TestWithParam<GroupingCase> {};

TEST_P(TimeSignatureGroupingTest, StoresOnlyValidNonDefaultGroupings)
{
    const GroupingCase& c = GetParam();
    const TimeSignature signature(c.beats, c.unit, c.given);
    EXPECT_EQ(signature.grouping(), c.stored);
    // The two answers must agree: the default is in use exactly when nothing is stored.
    EXPECT_EQ(signature.usesDefaultGrouping(), !c.stored.has_value());
}

// A grouping is dropped if it repeats the default, is empty, contains a group below 1, or does not
// add up to the beats. {4, 0} and {5, -1} do add up to 4, so the sum alone is not enough. Forty
// beats are clamped to 32 first, so {20, 20} no longer matches. The two largest int values
// overflow a plain int sum at the second group. {3, 3} is the default in 6/8 but not in 6/4, where
// it is stored.
INSTANTIATE_TEST_SUITE_P(Cases, TimeSignatureGroupingTest,
                         testing::Values(GroupingCase{6, eighth, Groups{3, 3}, std::nullopt},
                                         GroupingCase{6, eighth, Groups{2, 2, 2}, Groups{2, 2, 2}},
                                         GroupingCase{7, eighth, Groups{2, 2, 3}, std::nullopt},
                                         GroupingCase{7, eighth, Groups{3, 2, 2}, Groups{3, 2, 2}},
                                         GroupingCase{4, quarter, Groups{3, 3}, std::nullopt},
                                         GroupingCase{4, quarter, Groups{}, std::nullopt},
                                         GroupingCase{4, quarter, Groups{4, 0}, std::nullopt},
                                         GroupingCase{4, quarter, Groups{5, -1}, std::nullopt},
                                         GroupingCase{40, eighth, Groups{20, 20}, std::nullopt},
                                         GroupingCase{32, eighth, Groups{2147483647, 2147483647, 2},
                                                      std::nullopt},
                                         GroupingCase{6, quarter, Groups{3, 3}, Groups{3, 3}}));

TEST(TimeSignatureTest, FamiliesAndDefaultGroupings)
{
    using F = TimeSignature::Family;
    struct Row {
        int beats;
        RhythmicValue unit;
        F family;
        Groups groups;
    };
    // Groups(9, 1) in parentheses means nine ones; braces would mean a nine and a one. Quarter
    // units group in ones even when the family is asymmetric. Asymmetric metres in short units
    // take threes first and end in twos: 13 gives up one three to avoid a leftover 1, so
    // 3+3+3+2+2. Five and seven put their twos first.
    const Row rows[] = {
        {9, quarter, F::simple, Groups(9, 1)},
        {9, eighth, F::compound, {3, 3, 3}},
        {5, quarter, F::asymmetric, Groups(5, 1)},
        {7, quarter, F::asymmetric, Groups(7, 1)},
        {1, quarter, F::simple, {1}},
        {2, eighth, F::simple, {1, 1}},
        {32, eighth, F::simple, Groups(32, 1)},
        {6, eighth, F::compound, {3, 3}},
        {12, eighth, F::compound, {3, 3, 3, 3}},
        {5, eighth, F::asymmetric, {2, 3}},
        {7, eighth, F::asymmetric, {2, 2, 3}},
        {11, eighth, F::asymmetric, {3, 3, 3, 2}},
        {13, eighth, F::asymmetric, {3, 3, 3, 2, 2}},
        {17, sixteenth, F::asymmetric, {3, 3, 3, 3, 3, 2}},
        {31, eighth, F::asymmetric, {3, 3, 3, 3, 3, 3, 3, 3, 3, 2, 2}},
        {3, eighth, F::compound, {3}},
    };
    for (const Row& row : rows) {
        const TimeSignature signature(row.beats, row.unit);
        SCOPED_TRACE(signature.label());
        EXPECT_EQ(signature.family(), row.family);
        EXPECT_EQ(signature.defaultGrouping(), row.groups);
        // The static form must agree with the object for the same beats and unit.
        EXPECT_EQ(TimeSignature::defaultGrouping(row.beats, row.unit), row.groups);
    }
}

TEST(TimeSignatureTest, GroupingChoices)
{
    // The default comes first, followed by the other splits into twos and threes, with 2 tried
    // before 3. A default that is itself such a split is not listed again.
    EXPECT_EQ(TimeSignature(5, eighth).groupingChoices(), (std::vector<Groups>{{2, 3}, {3, 2}}));
    EXPECT_EQ(TimeSignature(7, eighth).groupingChoices(),
              (std::vector<Groups>{{2, 2, 3}, {2, 3, 2}, {3, 2, 2}}));
    EXPECT_EQ(TimeSignature(5, quarter).groupingChoices(),
              (std::vector<Groups>{Groups(5, 1), {2, 3}, {3, 2}}));
    EXPECT_EQ(TimeSignature(6, eighth).groupingChoices(), (std::vector<Groups>{{3, 3}, {2, 2, 2}}));
    EXPECT_EQ(TimeSignature(6, quarter).groupingChoices(),
              (std::vector<Groups>{Groups(6, 1), {2, 2, 2}, {3, 3}}));
    EXPECT_EQ(TimeSignature(9, eighth).groupingChoices(),
              (std::vector<Groups>{{3, 3, 3}, {2, 2, 2, 3}, {2, 2, 3, 2}, {2, 3, 2, 2}, {3, 2, 2, 2}}));
    EXPECT_EQ(TimeSignature(4, quarter).groupingChoices(), (std::vector<Groups>{Groups(4, 1), {2, 2}}));
    EXPECT_EQ(TimeSignature(1, quarter).groupingChoices(), (std::vector<Groups>{{1}}));
    EXPECT_EQ(TimeSignature(7, quarter).groupingChoices().size(), 4u);
    EXPECT_EQ(TimeSignature(8, eighth).groupingChoices().size(), 5u);
    // The splits of n into twos and threes number those of n - 2 plus those of n - 3. That gives
    // 2513 for 31, default included, and 3329 for 32, where the default of ones adds one more.
    EXPECT_EQ(TimeSignature(31, eighth).groupingChoices().size(), 2513u);
    EXPECT_EQ(TimeSignature(32, eighth).groupingChoices().size(), 3330u);
    EXPECT_EQ(TimeSignature::enumerateGroupings(8),
              (std::vector<Groups>{{2, 2, 2, 2}, {2, 3, 3}, {3, 2, 3}, {3, 3, 2}}));

    // This asks for less than a list longer than one: 4/4 answers false although it lists two
    // groupings. The first element spells out std::tuple because the element type is deduced from
    // it; the bare braces cannot supply one.
    for (auto [beats, unit, expected] : {std::tuple{4, quarter, false},
                                         {3, eighth, false},
                                         {1, quarter, false},
                                         {5, eighth, true},
                                         {5, quarter, true},
                                         {6, eighth, true},
                                         {7, eighth, true}}) {
        EXPECT_EQ(TimeSignature(beats, unit).hasGroupingChoices(), expected) << beats;
    }
}

TEST(TimeSignatureTest, GroupsBeatGroupsAndBeatLength)
{
    const TimeSignature sixFourInThrees(6, quarter, Groups{3, 3});
    EXPECT_EQ(sixFourInThrees.groups(), (Groups{3, 3}));
    // With a quarter unit, grouping in threes leaves each quarter its own beat.
    EXPECT_EQ(sixFourInThrees.beatGroups(), Groups(6, 1));

    struct Row {
        TimeSignature signature;
        double beatLength;
    };
    // The beat is the first beat group times the unit: 7/8 as 2+2+3 gives 2 × 0.5 = 1, and as
    // 3+2+2 gives 1.5.
    const Row rows[] = {
        {{6, eighth}, 1.5},     {{7, eighth}, 1.0}, {{7, eighth, Groups{3, 2, 2}}, 1.5},
        {{3, quarter}, 1.0},    {{2, half}, 2.0},   {{2, eighth}, 0.5},
        {sixFourInThrees, 1.0},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.signature.beatLength(), row.beatLength) << row.signature.id();
    }
}

TEST(TimeSignatureTest, TextsEqualityAndHashing)
{
    EXPECT_EQ(TimeSignature(6, eighth).label(), "6/8");
    EXPECT_EQ(TimeSignature(12, sixteenth).label(), "12/16");
    EXPECT_EQ(TimeSignature(4, half).label(), "4/2");
    // The groups are added to the id only when they are not the default, so ids differ whenever
    // the stored grouping does.
    EXPECT_EQ(TimeSignature(7, eighth, Groups{3, 2, 2}).id(), "7/8 3+2+2");
    EXPECT_EQ(TimeSignature(7, eighth).id(), "7/8");
    EXPECT_EQ(TimeSignature(7, eighth).groupsLabel(), "2+2+3");
    EXPECT_EQ(TimeSignature::groupingLabel({}), "");

    const TimeSignature plain(7, eighth);
    // Asking for the default explicitly stores nothing, so the result equals the plain signature.
    EXPECT_EQ(plain.withGrouping(Groups{2, 2, 3}), plain);
    const TimeSignature grouped = plain.withGrouping(Groups{3, 2, 2});
    EXPECT_NE(grouped, plain);
    EXPECT_NE(grouped.id(), plain.id());
    EXPECT_EQ(grouped.withGrouping(std::nullopt), plain);

    std::unordered_set<TimeSignature> set(TimeSignature::common().begin(), TimeSignature::common().end());
    set.insert(grouped);
    set.insert(plain);
    // The common list holds 20 signatures, 7/8 among them, so the plain one adds nothing and the
    // grouped one makes 21.
    EXPECT_EQ(set.size(), 21u);
}

TEST(TimeSignatureTest, CommonListAndFamilyTexts)
{
    std::vector<std::string> labels;
    for (const TimeSignature& signature : TimeSignature::common()) {
        EXPECT_TRUE(signature.usesDefaultGrouping());
        labels.push_back(signature.label());
    }
    // The order of the list is part of what is checked, not just its contents.
    EXPECT_EQ(labels, (std::vector<std::string>{"4/4", "3/4", "2/4", "2/2",  "3/2",  "4/2",  "6/4",
                                                "2/8", "6/8", "9/8", "12/8", "3/8",  "6/16", "12/16",
                                                "5/4", "7/4", "5/8", "7/8",  "11/8", "13/8"}));
    using F = TimeSignature::Family;
    for (F family : {F::simple, F::compound, F::asymmetric}) {
        EXPECT_EQ(timeSignatureFamilyFromRaw(rawValue(family)), family);
    }
    // Raw family names are case-sensitive.
    EXPECT_EQ(timeSignatureFamilyFromRaw("Simple"), std::nullopt);
    EXPECT_EQ(fallbackName(F::compound), "mesure composée");
}

} // namespace
} // namespace qv
