/*
 * Checks the rows offered for keys and tunings, which are computed from the current value alone.
 * Key rows have fixed places and differ only in their selection marks, whereas the tuning list
 * grows by one row while a custom tuning is current.
 */
#include "ScorePickers/KeyTuningChoices.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(KeyChoicesTest, FifteenRowsFromSevenFlatsToSevenSharps)
{
    const auto rows = KeyChoices::rows(KeySignature(-3, true));
    ASSERT_EQ(rows.size(), 15u);
    EXPECT_EQ(rows.front().fifths, -7);
    EXPECT_EQ(rows.back().fifths, 7);
    struct Case {
        std::size_t row;
        const char* count;
        bool major;
        bool minor;
    };
    // The row index is the number of fifths plus 7, so -3 lands on row 4 and a key without
    // accidentals on row 7. As the key is minor, only that row's minor mark is set.
    for (const Case& c : {Case{0, "7♭", false, false}, Case{4, "3♭", false, true}, Case{7, "—", false, false},
                          Case{8, "1♯", false, false}}) {
        EXPECT_EQ(rows[c.row].count, QString::fromUtf8(c.count)) << c.row;
        EXPECT_EQ(rows[c.row].majorSelected, c.major) << c.row;
        EXPECT_EQ(rows[c.row].minorSelected, c.minor) << c.row;
    }
    EXPECT_TRUE(KeyChoices::isPlainKey(KeySignature()));
    // No accidentals is not enough to be plain: the key must be major too.
    EXPECT_FALSE(KeyChoices::isPlainKey(KeySignature(0, true)));
}

TEST(KeyChoicesTest, MajorAndMinorOfTheSameRowAreTold)
{
    const auto major = KeyChoices::rows(KeySignature(0, false));
    const auto minor = KeyChoices::rows(KeySignature(0, true));
    EXPECT_TRUE(major[7].majorSelected);
    EXPECT_FALSE(major[7].minorSelected);
    EXPECT_TRUE(minor[7].minorSelected);
    EXPECT_FALSE(minor[7].majorSelected);
}

TEST(TuningChoicesTest, StringTextsReadFromTheLowestString)
{
    struct Case {
        const Tuning& tuning;
        const char* text;
        const char* spoken;
    };
    // The spoken form puts a space between all characters, the flat signs included, so "E♭"
    // becomes "E ♭".
    for (const Case& c :
         {Case{Tuning::standard(), "EADG", "E A D G"}, Case{Tuning::dropD(), "DADG", "D A D G"},
          Case{Tuning::fiveString(), "BEADG", "B E A D G"},
          Case{Tuning::fiveStringHighC(), "EADGC", "E A D G C"},
          Case{Tuning::sixString(), "BEADGC", "B E A D G C"},
          Case{Tuning::halfStepDown(), "E♭A♭D♭G♭", "E ♭ A ♭ D ♭ G ♭"}}) {
        EXPECT_EQ(TuningChoices::stringText(c.tuning), QString::fromUtf8(c.text)) << c.tuning.id;
        EXPECT_EQ(TuningChoices::spokenStringText(c.tuning), QString::fromUtf8(c.spoken)) << c.tuning.id;
    }
    // Four letters and four flat signs make 8, since each flat sign is a single UTF-16 unit in a
    // QString.
    EXPECT_EQ(TuningChoices::stringText(Tuning::halfStepDown()).size(), 8);
}

TEST(TuningChoicesTest, ACustomTuningLeadsTheListOnlyWhileCurrent)
{
    const auto ids = [](const std::vector<Tuning>& rows) {
        std::vector<std::string> list;
        for (const Tuning& tuning : rows)
            list.push_back(tuning.id);
        return list;
    };
    const std::vector<std::string> builtIn{"standard",   "dropD",           "halfStepDown",
                                           "fiveString", "fiveStringHighC", "sixString"};
    EXPECT_EQ(ids(TuningChoices::rows(Tuning::standard())), builtIn);
    EXPECT_EQ(ids(TuningChoices::rows(Tuning::sixString())), builtIn);
    // The pitches run from the highest string to the lowest: G, D, A, D. These are the letters of
    // dropD read backwards, yet the tuning still counts as custom and gets its own row.
    const Tuning custom = *Tuning::named("custom:43,38,33,26");
    ASSERT_TRUE(custom.isCustom());
    const auto rows = TuningChoices::rows(custom);
    // The size is asserted before front() and begin() + 1 are used, which both need at least one
    // row.
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows.front(), custom);
    const std::vector<std::string> listed = ids(rows);
    EXPECT_EQ(std::vector<std::string>(listed.begin() + 1, listed.end()), builtIn);
}

} // namespace
} // namespace qv
