/*
 * Checks a list of chord symbols placed by measure and beat, both counted from 1. Building a grid
 * from entries sorts them and leaves one per place, and edits keep to the same rule. The text form
 * writes one cell per measure without beats, so reading it spreads the chords over the beats
 * available. Reading JSON is more lenient about values than editing, but strict about missing
 * keys.
 */
#include "QuorvalenModels/Score/HarmonicGrid.h"
#include "QuorvalenModels/Storage/DocumentJson.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace qv {
namespace {

using json = nlohmann::json;

// The id is new on each call, so two entries with the same chord and place are still unequal.
ChordEntry entry(std::int64_t measure, std::int64_t beat, std::string_view symbol)
{
    return {Uuid::random(), measure, beat, symbol};
}

// Leaves out the ids, so that expected grids can be written as plain values.
std::vector<std::tuple<std::int64_t, std::int64_t, std::string>> places(const HarmonicGrid& grid)
{
    std::vector<std::tuple<std::int64_t, std::int64_t, std::string>> result;
    for (const ChordEntry& e : grid.entries()) {
        result.emplace_back(e.measure(), e.beat(), e.symbol());
    }
    return result;
}

using Places = std::vector<std::tuple<std::int64_t, std::int64_t, std::string>>;

TEST(HarmonicGridTest, NormalisesOnBuilding)
{
    const ChordEntry d = entry(1, 1, "D");
    // The later of two entries on one place wins and keeps its id; an entry with an empty symbol
    // is dropped.
    const HarmonicGrid grid({entry(1, 1, "C"), d, entry(2, 3, "")});
    ASSERT_EQ(grid.entries().size(), 1u);
    EXPECT_EQ(grid.entries()[0].id(), d.id());
    EXPECT_EQ(places(HarmonicGrid({entry(3, 1, "G"), entry(1, 2, "C"), entry(1, 1, "F")})),
              (Places{{1, 1, "F"}, {1, 2, "C"}, {3, 1, "G"}}));
    // Places that a measure × 10000 + beat key would merge stay apart.
    const auto apart = HarmonicGrid::normalizeEntries(
        {ChordEntry::stored(Uuid::random(), 1, 10001, "A"), ChordEntry::stored(Uuid::random(), 2, 1, "B")});
    // Both places would give the key 20001: 10000 + 10001 and 20000 + 1.
    EXPECT_EQ(apart.size(), 2u);
    EXPECT_EQ(entry(0, -2, "  Am7 \n").symbol(), "Am7");
    EXPECT_EQ(entry(0, -2, "Am7").measure(), 1);
}

TEST(HarmonicGridTest, Editing)
{
    HarmonicGrid grid({entry(1, 1, "C")});
    // Measure and beat 0 are raised to 1, so this replaces the C.
    grid.setChord("Dm", 0, 0);
    EXPECT_EQ(places(grid), (Places{{1, 1, "Dm"}}));
    // A blank symbol removes the chord at that place.
    grid.setChord("  ", 1, 1);
    EXPECT_TRUE(grid.isEmpty());

    const ChordEntry g = entry(2, 1, "G");
    grid = HarmonicGrid({entry(1, 1, "C"), g});
    // Moving onto an occupied place removes the entry that was there; the moved one keeps its id.
    grid.moveEntry(g.id(), 1, 1);
    EXPECT_EQ(places(grid), (Places{{1, 1, "G"}}));
    EXPECT_EQ(grid.entries()[0].id(), g.id());
    grid.setSymbol(g.id(), " \t");
    EXPECT_TRUE(grid.isEmpty());
    // Edits with an unknown id change nothing and create nothing.
    grid.setSymbol(Uuid::random(), "X");
    grid.moveEntry(Uuid::random(), 1, 1);
    EXPECT_TRUE(grid.isEmpty());

    const ChordEntry a = entry(3, 2, "A7");
    grid = HarmonicGrid({entry(1, 1, "C"), a});
    grid.removeEntry(Uuid::random());
    EXPECT_EQ(grid.entries().size(), 2u);
    grid.removeEntry(a.id());
    EXPECT_EQ(places(grid), (Places{{1, 1, "C"}}));

    // Reading keeps an entry whose symbol is blank, whereas setSymbol with a blank text would
    // delete it.
    const auto decoded = harmonicGridFromJson(json{
        {"entries", {{{"id", Uuid::random().toString()}, {"measure", 1}, {"beat", 1}, {"symbol", "  "}}}}});
    EXPECT_EQ(decoded.entries().size(), 1u);
}

TEST(HarmonicGridTest, ChordInEffect)
{
    const HarmonicGrid grid({entry(1, 1, "C"), entry(3, 3, "F")});
    // A chord holds until the next one, across empty measures too; hasChord, by contrast, asks
    // about the exact place.
    EXPECT_EQ(grid.symbolAt(3, 2), "C");
    EXPECT_EQ(grid.symbolAt(3, 3), "F");
    // Before the first chord there is none in effect.
    EXPECT_FALSE(HarmonicGrid({entry(2, 1, "G")}).chordAt(1, 1));
    EXPECT_TRUE(grid.hasChord(3, 3));
    EXPECT_FALSE(grid.hasChord(3, 2));
    EXPECT_EQ(grid.chordsInMeasure(3).size(), 1u);
    EXPECT_EQ(grid.lastMeasure(), 3);
    EXPECT_EQ(HarmonicGrid().lastMeasure(), 0);
}

TEST(HarmonicGridTest, TextForm)
{
    EXPECT_EQ(HarmonicGrid({entry(1, 1, "C"), entry(3, 1, "G7"), entry(3, 3, "C")}).text(),
              "| C |  | G7 C |");
    EXPECT_EQ(HarmonicGrid().text(), "");

    struct Row {
        const char* text;
        Places expected;
    };
    // Chords are spaced by whole beats, beats divided by chords: two in four beats fall on 1 and
    // 3, three on 1, 2 and 3. With five, the last two both land on beat 4 and G replaces F. A
    // percent sign leaves its measure empty, and so does the line break between two bars, which
    // puts G in measure 3. A tab does not separate chords.
    const Row rows[] = {
        {"C | G", {{1, 1, "C"}, {2, 1, "G"}}},
        {"| C G |", {{1, 1, "C"}, {1, 3, "G"}}},
        {"| Am Dm G C |", {{1, 1, "Am"}, {1, 2, "Dm"}, {1, 3, "G"}, {1, 4, "C"}}},
        {"| A B C |", {{1, 1, "A"}, {1, 2, "B"}, {1, 3, "C"}}},
        {"| C | % | G |", {{1, 1, "C"}, {3, 1, "G"}}},
        {"", {}},
        {"|", {}},
        {"||", {}},
        {"| C |\n| G |", {{1, 1, "C"}, {3, 1, "G"}}},
        {"| C D E F G |", {{1, 1, "C"}, {1, 2, "D"}, {1, 3, "E"}, {1, 4, "G"}}},
        {"| C\tmaj7 |", {{1, 1, "C\tmaj7"}}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(places(HarmonicGrid::fromText(row.text, 4)), row.expected) << row.text;
    }
    // Beats may vary by measure: in measure 2, 3 / 2 rounds down to 1, so A falls on beat 2 and
    // not 3.
    const auto beatsOf = [](std::int64_t measure) { return measure == 2 ? 3 : 4; };
    EXPECT_EQ(places(HarmonicGrid::fromText("| C G | D A |", beatsOf)),
              (Places{{1, 1, "C"}, {1, 3, "G"}, {2, 1, "D"}, {2, 2, "A"}}));
    EXPECT_EQ(HarmonicGrid::fromText("| C |", 0).entries()[0].beat(), 1);

    const HarmonicGrid a = HarmonicGrid::fromText("| C | G |", 4);
    const HarmonicGrid b = HarmonicGrid::fromText("| C | G |", 4);
    // Equality includes the ids, which each reading creates anew; sameChords ignores them.
    EXPECT_NE(a, b);
    EXPECT_TRUE(a.sameChords(b));
    EXPECT_FALSE(a.sameChords(HarmonicGrid()));
}

TEST(HarmonicGridTest, Json)
{
    // An empty grid writes no "entries" key, so reading has to accept its absence.
    EXPECT_EQ(toJson(HarmonicGrid()), json::object());
    EXPECT_TRUE(harmonicGridFromJson(json::object()).isEmpty());
    EXPECT_TRUE(harmonicGridFromJson(json{{"entries", json::array()}}).isEmpty());
    const HarmonicGrid grid({entry(1, 1, "C"), entry(2, 3, "G/B")});
    EXPECT_EQ(harmonicGridFromJson(toJson(grid)), grid);
    const json good{{"id", Uuid::random().toString()}, {"measure", 1}, {"beat", 1}, {"symbol", "C"}};
    for (const char* key : {"id", "measure", "beat", "symbol"}) {
        json broken = good;
        broken.erase(key);
        EXPECT_THROW(harmonicGridFromJson(json{{"entries", {broken}}}), JsonReadError) << key;
    }
    json absurd = good;
    // The number still fits in 64 bits, so it has to be refused by a range check, not by integer
    // parsing.
    absurd["measure"] = 9000000000000000000LL;
    EXPECT_THROW(harmonicGridFromJson(json{{"entries", {absurd}}}), JsonReadError);
    // A stored entry below measure 1 is kept as stored.
    json low = good;
    low["measure"] = -3;
    EXPECT_EQ(harmonicGridFromJson(json{{"entries", {low}}}).entries()[0].measure(), -3);
    // Text starts at measure 1, so this entry has no cell to appear in.
    EXPECT_EQ(harmonicGridFromJson(json{{"entries", {low}}}).text(), "");
}

} // namespace
} // namespace qv
