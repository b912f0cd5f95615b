/*
 * Checks the rules that PedalChain applies to a chain held as a list of names: built-in pedals,
 * "@amp", "@cab" and plug-in tokens. normalizedOrder turns a stored list into a complete chain,
 * entries turns that into numbers, and moveOrder, stepOrder and dragOrder return a changed copy
 * for an edit. Across them one rule returns: the cabinet stays behind all built-ins, while a
 * plug-in may stand on either side of it. The parameterized tests share a short strip and compare
 * just its entries.
 */
#include "QuorvalenAudio/Pedalboard/PedalChain.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace qv {
namespace {

using PedalChain::Order;

Order defaults()
{
    return PedalChain::defaultOrderList();
}

// The default order with `token` inserted before `before` (or appended when `before` is empty).
Order defaultsWith(const std::string& token, const std::string& before)
{
    Order order = defaults();
    // A name that is not in the list also appends the token, since std::find then returns end.
    const auto at = before.empty() ? order.end() : std::find(order.begin(), order.end(), before);
    order.insert(at, token);
    return order;
}

// strip, further down, copies this string during static initialisation, which runs from top to
// bottom within a file, so the definition has to stay above it.
const std::string p = "@plugin:AAAAAAAA-0000-0000-0000-000000000001";
const std::string q = "@plugin:AAAAAAAA-0000-0000-0000-000000000002";

struct NormalizeCase {
    // Becomes part of the test's name, so it has to be unique in the table and made of letters,
    // digits or underscores.
    const char* name;
    std::optional<Order> stored;
    Order expected;
};

class NormalizedOrder : public testing::TestWithParam<NormalizeCase> {};

TEST_P(NormalizedOrder, GivesAValidChain)
{
    EXPECT_EQ(PedalChain::normalizedOrder(GetParam().stored), GetParam().expected);
}

Order cabinetFirst()
{
    Order order = defaults();
    // Relies on "@cab" being the last default entry; otherwise the list would lose another entry
    // and hold the cabinet twice.
    order.pop_back();
    order.insert(order.begin(), "@cab");
    return order;
}

// A missing built-in is put behind the one that precedes it in the default order. From "Reverb",
// "Noise Gate" this gives "EQ" right after "Reverb", and "Compressor" up to "Delay" after "Noise
// Gate", each following the one before. The cabinet is the exception: it goes behind the other
// built-ins wherever it was stored. Plug-in tokens keep their place, even behind the cabinet.
INSTANTIATE_TEST_SUITE_P(
    Table, NormalizedOrder,
    testing::Values(
        NormalizeCase{"absent", std::nullopt, defaults()}, NormalizeCase{"empty", Order{}, defaults()},
        NormalizeCase{"missingBuiltInsFollowTheirPredecessor", Order{"Reverb", "Noise Gate"},
                      Order{"Reverb",  "EQ",     "Noise Gate", "Compressor",
                            "Octaver", "Synth",  "Wah",        "Envelope Filter",
                            "Boost",   "@amp",   "Overdrive",  "Distortion",
                            "Fuzz",    "Plasma", "Fracture",   "Swarm",
                            "Warp",    "Chorus", "Flanger",    "Phaser",
                            "Tremolo", "Tape",   "Delay",      "@cab"}},
        NormalizeCase{"cabinetGoesLast", cabinetFirst(), defaults()},
        NormalizeCase{"repeatsAndStrangersDropped", Order{"Noise Gate", "Noise Gate", "Banjo"}, defaults()},
        NormalizeCase{"pluginBeforeItsBuiltIn", defaultsWith(p, "Boost"), defaultsWith(p, "Boost")},
        NormalizeCase{"pluginAfterCabinet", defaultsWith(p, ""), defaultsWith(p, "")},
        NormalizeCase{"repeatedPluginOnce",
                      [] {
                          // The token stands before "Boost" and again at the end; the first
                          // occurrence wins.
                          Order order = defaultsWith(p, "Boost");
                          order.push_back(p);
                          return order;
                      }(),
                      defaultsWith(p, "Boost")}),
    [](const testing::TestParamInfo<NormalizeCase>& info) { return std::string(info.param.name); });

TEST(PedalChain, EntriesFollowTheDefaultPositionsAndThePluginKeys)
{
    // Built-ins are numbered 0 to 23 by default position, and plug-ins follow from 24 by their
    // place in the key list. With keys p, q the token q becomes 24 + 1 = 25 and comes first, ahead
    // of Noise Gate's 0. The key p has no token in the order, so it adds no entry.
    const auto order = defaultsWith(q, "Noise Gate");
    const auto entries = PedalChain::entries(order, {p, q});
    ASSERT_EQ(entries.size(), 25u);
    EXPECT_EQ(entries[0], 25);
    EXPECT_EQ(entries[1], 0);
    EXPECT_EQ(entries.back(), 23);
    EXPECT_EQ(PedalChain::entries(order, {p}).size(), 24u) << "a token without its plug-in is dropped";
}

// The reordered list names built-ins alone. The plug-in is put back in front of the pedal it
// preceded, so it travels with "Boost" to the front instead of staying at index 6.
TEST(PedalChain, KeepPluginPlacementKeepsEachPluginBeforeItsBuiltIn)
{
    const auto current = defaultsWith(p, "Boost");
    Order reordered = defaults();
    std::swap(reordered[0], reordered[6]); // Boost first, Noise Gate in Boost's place
    const auto kept = PedalChain::keepPluginPlacement(current, reordered);
    EXPECT_EQ(kept[0], p);
    EXPECT_EQ(kept[1], "Boost");
}

// p is not among the loaded keys and goes; q is loaded but has no place yet, so it goes to the
// very end, behind the cabinet.
TEST(PedalChain, ReconcileDropsUnloadedAndAppendsLoadedPlugins)
{
    const auto result = PedalChain::reconcile(defaultsWith(p, "Boost"), {q});
    EXPECT_EQ(std::count(result.begin(), result.end(), p), 0);
    EXPECT_EQ(result.back(), q);
}

// Without a target a built-in goes to the last place before the cabinet, hence size - 2, while a
// plug-in goes to the real end. A request to move the cabinet returns the order unchanged.
TEST(PedalChain, MoveOrderTable)
{
    auto moved = PedalChain::moveOrder("Boost", std::nullopt, defaults());
    EXPECT_EQ(moved[moved.size() - 2], "Boost");
    moved = PedalChain::moveOrder(p, std::nullopt, defaultsWith(p, "Boost"));
    EXPECT_EQ(moved.back(), p);
    EXPECT_EQ(PedalChain::moveOrder("@cab", std::string("Boost"), defaults()), defaults());
    moved = PedalChain::moveOrder("Reverb", std::string("Noise Gate"), defaults());
    EXPECT_EQ(moved[0], "Reverb");
}

TEST(PedalChain, StepOrderTable)
{
    const auto order0 = defaults();
    // Both iterators must come from one list; two calls of defaults() would give iterators into
    // different vectors. The set holds no plug-in token, yet p can still be stepped below.
    const std::set<std::string> all(order0.begin(), order0.end());
    EXPECT_FALSE(PedalChain::stepOrder("Noise Gate", -1, all, defaults()));
    // "EQ" is the last pedal before the cabinet, and a pedal may not step past it.
    EXPECT_FALSE(PedalChain::stepOrder("EQ", 1, all, defaults()));
    const auto order = defaultsWith(p, "@cab");
    const auto stepped = PedalChain::stepOrder(p, 1, all, order);
    ASSERT_TRUE(stepped);
    EXPECT_EQ(stepped->back(), p);
    const auto left = PedalChain::stepOrder("Compressor", -1, all, defaults());
    ASSERT_TRUE(left);
    EXPECT_EQ((*left)[0], "Compressor");
}

TEST(PedalChain, DragOrderTargetsTheFirstSlotBelowOrToTheRight)
{
    std::map<std::string, PedalChain::SlotFrame> frames;
    std::set<std::string> visible{"Noise Gate", "Compressor", "Boost"};
    frames["Noise Gate"] = {0, 0, 100, 50};
    frames["Compressor"] = {100, 0, 100, 50};
    frames["Boost"] = {0, 60, 100, 50};
    // The tile's middle decides, not its left edge: 120 is right of Noise Gate's middle at 50 and
    // past Compressor's left edge at 100, but still left of its middle at 150, so "Boost" lands
    // before "Compressor".
    const auto dropped = PedalChain::dragOrder("Boost", frames, visible, defaults(), 120, 10);
    const auto boost = std::find(dropped.begin(), dropped.end(), "Boost");
    ASSERT_NE(boost + 1, dropped.end());
    EXPECT_EQ(*(boost + 1), "Compressor");
}

// A strip of one row: Noise Gate and Overdrive switched on, Compressor off, the amplifier between
// them, a plug-in after the cabinet. Tiles 100 wide with a 10 gap, 0...40 high, for the shown entries.
const Order strip{"Noise Gate", "Compressor", "@amp", "Overdrive", "@cab", p};
// Names switched-on pedals alone. The amplifier, the cabinet and plug-ins count as active in
// stepOrder without being listed.
const std::set<std::string> stripOn{"Noise Gate", "Overdrive"};

std::map<std::string, PedalChain::SlotFrame> row(const std::vector<std::string>& shown)
{
    std::map<std::string, PedalChain::SlotFrame> frames;
    // Tile i starts at i * 110, so the first three middles lie at 50, 160 and 270.
    for (std::size_t i = 0; i < shown.size(); ++i)
        frames[shown[i]] = {static_cast<double>(i) * 110.0, 0.0, 100.0, 40.0};
    return frames;
}

// The entries of the strip's chain in the order a result puts them (the other built-ins left out).
Order named(const Order& result)
{
    // normalizedOrder adds the built-ins that strip lacks, so a full result has to be reduced
    // before it can be compared with the short lists in the tables.
    Order kept;
    std::copy_if(result.begin(), result.end(), std::back_inserter(kept), [](const std::string& entry) {
        return std::find(strip.begin(), strip.end(), entry) != strip.end();
    });
    return kept;
}

struct DragCase {
    const char* name;
    std::string dragged;
    std::vector<std::string> tiles;
    double x; // centre of the held copy
    double y;
    Order expected;
};

class StripDrag : public testing::TestWithParam<DragCase> {};

TEST_P(StripDrag, MovesBeforeTheFirstTileRightOfOrBelowTheCentre)
{
    const auto& c = GetParam();
    std::set<std::string> on;
    // The set of visible pedals takes built-ins alone; a plug-in's tile is known to dragOrder
    // through its frame.
    std::copy_if(c.tiles.begin(), c.tiles.end(), std::inserter(on, on.end()),
                 [](const std::string& tile) { return !PedalChain::isPluginToken(tile); });
    const auto result =
        PedalChain::dragOrder(c.dragged, row(c.tiles), on, PedalChain::normalizedOrder(strip), c.x, c.y);
    EXPECT_EQ(named(result), c.expected);
    EXPECT_EQ(result, PedalChain::normalizedOrder(result)) << "a complete chain";
}

const std::vector<std::string> threeTiles{"Noise Gate", "Overdrive", p};

// The dragged tile is not its own target. At x = 60 Noise Gate finds Overdrive, whose middle is
// 160, and goes right before it, behind Compressor and the amplifier. At 235 the plug-in finds no
// other tile to its right and stays last. At 170 the target is the plug-in at 270. At y = -30 the
// whole row lies below the centre, so the first tile is the target although x is 200.
INSTANTIATE_TEST_SUITE_P(Drops, StripDrag,
                         testing::Values(
                             // Still left of its neighbour's middle: the strip looks the same, but the
                             // entries hidden between the tile and its neighbour now stand before it.
                             DragCase{"shortDragPassesTheHiddenEntries",
                                      "Noise Gate",
                                      threeTiles,
                                      60,
                                      20,
                                      {"Compressor", "@amp", "Noise Gate", "Overdrive", "@cab", p}},
                             DragCase{"shortDragOfTheLastPlugin", p, threeTiles, 235, 20, strip},
                             // In front of a plug-in behind the cabinet, a pedal stops before the cabinet.
                             DragCase{"pedalBeforeAPluginBehindTheCabinet",
                                      "Noise Gate",
                                      threeTiles,
                                      170,
                                      20,
                                      {"Compressor", "@amp", "Overdrive", "Noise Gate", "@cab", p}},
                             DragCase{"pedalPastTheLastTile",
                                      "Noise Gate",
                                      {"Noise Gate", p},
                                      400,
                                      20,
                                      {"Compressor", "@amp", "Overdrive", "Noise Gate", "@cab", p}},
                             DragCase{"pluginToTheFront",
                                      p,
                                      threeTiles,
                                      -10,
                                      20,
                                      {p, "Noise Gate", "Compressor", "@amp", "Overdrive", "@cab"}},
                             // A centre on the row's bottom edge is still on the row.
                             DragCase{"onTheRowsBottomEdge",
                                      p,
                                      threeTiles,
                                      40,
                                      40,
                                      {p, "Noise Gate", "Compressor", "@amp", "Overdrive", "@cab"}},
                             DragCase{"aboveTheRowGoesFirst",
                                      "Overdrive",
                                      threeTiles,
                                      200,
                                      -30,
                                      {"Overdrive", "Noise Gate", "Compressor", "@amp", "@cab", p}}),
                         [](const testing::TestParamInfo<DragCase>& info) {
                             return std::string(info.param.name);
                         });

struct StepCase {
    const char* name;
    std::string entry;
    int step;
    // Empty when the step is not possible.
    std::optional<Order> expected;
};

class StripStep : public testing::TestWithParam<StepCase> {};

TEST_P(StripStep, MovesOnePlaceAmongTheActiveEntries)
{
    const auto& c = GetParam();
    const auto result = PedalChain::stepOrder(c.entry, c.step, stripOn, PedalChain::normalizedOrder(strip));
    // Stops a mismatch here, so c.expected surely holds a value when it is read below.
    ASSERT_EQ(result.has_value(), c.expected.has_value());
    if (result) {
        EXPECT_EQ(named(*result), *c.expected);
    }
}

// A step passes one active neighbour together with the switched-off pedals on the way: Noise Gate
// going later skips Compressor and lands behind "@amp". The cabinet counts as a neighbour for the
// plug-in, which steps in front of it, but is a barrier for Overdrive, even though a plug-in
// follows it.
INSTANTIATE_TEST_SUITE_P(
    Steps, StripStep,
    testing::Values(StepCase{"firstHasNoEarlier", "Noise Gate", -1, std::nullopt},
                    StepCase{"lastHasNoLater", p, 1, std::nullopt},
                    StepCase{"aPedalNeverPassesTheCabinet", "Overdrive", 1, std::nullopt},
                    // The amplifier counts: the tiles do not change, the sound does.
                    StepCase{"earlierInFrontOfTheAmplifier", "Overdrive", -1,
                             Order{"Noise Gate", "Compressor", "Overdrive", "@amp", "@cab", p}},
                    StepCase{"laterPastTheAmplifier", "Noise Gate", 1,
                             Order{"Compressor", "@amp", "Noise Gate", "Overdrive", "@cab", p}},
                    StepCase{"aPluginInFrontOfTheCabinet", p, -1,
                             Order{"Noise Gate", "Compressor", "@amp", "Overdrive", p, "@cab"}}),
    [](const testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace qv
