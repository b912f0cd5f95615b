#include "Amp/ChainStrip/ChainStripOrder.h"

#include <gtest/gtest.h>

#include <optional>

namespace qv {
namespace {

using PedalChain::Order;

constexpr const char* plug = "@plugin:00000000-0000-0000-0000-000000000001";

// Tiles 100 wide with a 10 gap, in one row 0...40 high, for the shown entries in order.
std::map<std::string, PedalChain::SlotFrame> row(const std::vector<std::string>& shown)
{
    std::map<std::string, PedalChain::SlotFrame> frames;
    for (std::size_t i = 0; i < shown.size(); ++i)
        frames[shown[i]] = {static_cast<double>(i) * 110.0, 0.0, 100.0, 40.0};
    return frames;
}

// Noise Gate and Overdrive switched on, Compressor off, the amplifier between them, a plug-in at the end.
const Order chain{"Noise Gate", "Compressor", "@amp", "Overdrive", "@cab", plug};
const std::set<std::string> switchedOn{"Noise Gate", "Overdrive"};

// The entries of the chain above, in the order a result puts them (the other built-ins left out).
Order named(const Order& result)
{
    Order kept;
    std::copy_if(result.begin(), result.end(), std::back_inserter(kept), [](const std::string& entry) {
        return std::find(chain.begin(), chain.end(), entry) != chain.end();
    });
    return kept;
}

TEST(ChainStripOrder, ShowsSwitchedOnPedalsAndLoadedPluginsOnly)
{
    const Order withGone{"Noise Gate", "@plugin:gone", "@amp", "Overdrive", "@cab", plug};
    EXPECT_EQ(ChainStripOrder::shownEntries(withGone, switchedOn, {plug}),
              (std::vector<std::string>{"Noise Gate", "Overdrive", plug}));
}

struct DragCase {
    const char* name;
    const char* dragged;
    double x; // centre of the held copy
    double y;
    Order expected;
};

class ChainStripDrag : public testing::TestWithParam<DragCase> {};

TEST_P(ChainStripDrag, CommitsTheOrderTheTilesShow)
{
    const auto& param = GetParam();
    const auto full = PedalChain::normalizedOrder(chain);
    const auto shown = ChainStripOrder::shownEntries(full, switchedOn, {plug});
    const auto result = ChainStripOrder::dragOrder(param.dragged, row(shown), shown, full, param.x, param.y);
    EXPECT_EQ(named(result), param.expected);
    EXPECT_EQ(result, PedalChain::normalizedOrder(result)) << "a complete chain";
}

INSTANTIATE_TEST_SUITE_P(Drops, ChainStripDrag,
                         testing::Values(
                             // A short drag leaves everything, hidden entries included, where it was.
                             DragCase{"shortDragStaysBeforeTheAmplifier", "Noise Gate", 60, 20, chain},
                             DragCase{"shortDragOfTheLastTile", plug, 235, 20, chain},
                             DragCase{"pastTheNextTile",
                                      "Noise Gate",
                                      170,
                                      20,
                                      {"Compressor", "@amp", "Overdrive", "Noise Gate", "@cab", plug}},
                             DragCase{"toTheEndPedalStopsBeforeTheCabinet",
                                      "Noise Gate",
                                      400,
                                      20,
                                      {"Compressor", "@amp", "Overdrive", "Noise Gate", "@cab", plug}},
                             DragCase{"pluginToTheFront",
                                      plug,
                                      -10,
                                      20,
                                      {plug, "Noise Gate", "Compressor", "@amp", "Overdrive", "@cab"}},
                             // A centre on the row's bottom edge is still on the row.
                             DragCase{"onTheRowsBottomEdge",
                                      plug,
                                      40,
                                      40,
                                      {plug, "Noise Gate", "Compressor", "@amp", "Overdrive", "@cab"}},
                             DragCase{"aboveTheRowGoesFirst",
                                      "Overdrive",
                                      200,
                                      -30,
                                      {"Overdrive", "Noise Gate", "Compressor", "@amp", "@cab", plug}},
                             DragCase{"backInFrontOfItsNeighbour",
                                      "Overdrive",
                                      40,
                                      20,
                                      {"Overdrive", "Noise Gate", "Compressor", "@amp", "@cab", plug}}),
                         [](const testing::TestParamInfo<DragCase>& info) {
                             return std::string(info.param.name);
                         });

// With the pedals between it and the plug-in switched off, the first pedal dragged past the plug-in's
// middle cannot follow it (the plug-in stands after the cabinet): nothing moves, not even across the
// amplifier where the strip would not show it.
TEST(ChainStripOrder, ADragTheTilesCannotShowMovesNothing)
{
    const auto full = PedalChain::normalizedOrder(chain);
    const auto shown = ChainStripOrder::shownEntries(full, {"Noise Gate"}, {plug});
    ASSERT_EQ(shown, (std::vector<std::string>{"Noise Gate", plug}));
    for (const double x : {170.0, 200.0, 400.0})
        EXPECT_EQ(ChainStripOrder::dragOrder("Noise Gate", row(shown), shown, full, x, 20), full) << x;
}

struct StepCase {
    const char* name;
    const char* entry;
    int step;
    std::optional<Order> expected;
};

class ChainStripStep : public testing::TestWithParam<StepCase> {};

TEST_P(ChainStripStep, MovesOneTileAndNeverOnlyAcrossHiddenEntries)
{
    const auto& param = GetParam();
    const auto full = PedalChain::normalizedOrder(chain);
    const auto shown = ChainStripOrder::shownEntries(full, switchedOn, {plug});
    const auto result = ChainStripOrder::stepOrder(param.entry, param.step, shown, full);
    if (!param.expected) {
        EXPECT_FALSE(result);
        return;
    }
    ASSERT_TRUE(result);
    EXPECT_EQ(named(*result), *param.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ChainStripStep,
    testing::Values(StepCase{"firstHasNoEarlier", "Noise Gate", -1, std::nullopt},
                    StepCase{"lastHasNoLater", plug, 1, std::nullopt},
                    // The amplifier between two tiles is passed only together with the neighbour.
                    StepCase{"earlierPassesTheNeighbourTile", "Overdrive", -1,
                             Order{"Overdrive", "Noise Gate", "Compressor", "@amp", "@cab", plug}},
                    StepCase{"laterPassesTheNeighbourTile", "Noise Gate", 1,
                             Order{"Compressor", "@amp", "Overdrive", "Noise Gate", "@cab", plug}},
                    // A pedal cannot follow a plug-in that stands after the cabinet.
                    StepCase{"aPedalStopsAtTheCabinet", "Overdrive", 1, std::nullopt},
                    StepCase{"aPluginComesForward", plug, -1,
                             Order{"Noise Gate", "Compressor", "@amp", plug, "Overdrive", "@cab"}}),
    [](const testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

TEST(ChainStripOrder, ALoneTileNeverMoves)
{
    const Order lonely{"Noise Gate", "@amp", "@cab"};
    const std::vector<std::string> shown{"Noise Gate"};
    EXPECT_EQ(ChainStripOrder::dragOrder("Noise Gate", row(shown), shown, PedalChain::normalizedOrder(lonely),
                                         500, 20),
              PedalChain::normalizedOrder(lonely));
}

} // namespace
} // namespace qv
