#include "QuorvalenAudio/Pedalboard/PedalChain.h"

#include <gtest/gtest.h>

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
    const auto at = before.empty() ? order.end() : std::find(order.begin(), order.end(), before);
    order.insert(at, token);
    return order;
}

const std::string p = "@plugin:AAAAAAAA-0000-0000-0000-000000000001";
const std::string q = "@plugin:AAAAAAAA-0000-0000-0000-000000000002";

struct NormalizeCase {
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
    order.pop_back();
    order.insert(order.begin(), "@cab");
    return order;
}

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
                          Order order = defaultsWith(p, "Boost");
                          order.push_back(p);
                          return order;
                      }(),
                      defaultsWith(p, "Boost")}),
    [](const testing::TestParamInfo<NormalizeCase>& info) { return std::string(info.param.name); });

TEST(PedalChain, EntriesFollowTheDefaultPositionsAndThePluginKeys)
{
    const auto order = defaultsWith(q, "Noise Gate");
    const auto entries = PedalChain::entries(order, {p, q});
    ASSERT_EQ(entries.size(), 25u);
    EXPECT_EQ(entries[0], 25);
    EXPECT_EQ(entries[1], 0);
    EXPECT_EQ(entries.back(), 23);
    EXPECT_EQ(PedalChain::entries(order, {p}).size(), 24u) << "a token without its plug-in is dropped";
}

TEST(PedalChain, KeepPluginPlacementKeepsEachPluginBeforeItsBuiltIn)
{
    const auto current = defaultsWith(p, "Boost");
    Order reordered = defaults();
    std::swap(reordered[0], reordered[6]); // Boost first, Noise Gate in Boost's place
    const auto kept = PedalChain::keepPluginPlacement(current, reordered);
    EXPECT_EQ(kept[0], p);
    EXPECT_EQ(kept[1], "Boost");
}

TEST(PedalChain, ReconcileDropsUnloadedAndAppendsLoadedPlugins)
{
    const auto result = PedalChain::reconcile(defaultsWith(p, "Boost"), {q});
    EXPECT_EQ(std::count(result.begin(), result.end(), p), 0);
    EXPECT_EQ(result.back(), q);
}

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
    const std::set<std::string> all(order0.begin(), order0.end());
    EXPECT_FALSE(PedalChain::stepOrder("Noise Gate", -1, all, defaults()));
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
    const auto dropped = PedalChain::dragOrder("Boost", frames, visible, defaults(), 120, 10);
    const auto boost = std::find(dropped.begin(), dropped.end(), "Boost");
    ASSERT_NE(boost + 1, dropped.end());
    EXPECT_EQ(*(boost + 1), "Compressor");
}

} // namespace
} // namespace qv
