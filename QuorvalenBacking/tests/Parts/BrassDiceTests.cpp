/*
 * Pins down the random generator behind the brass parts: its number stream, how many numbers each
 * operation uses up, how weights steer a pick, and how text becomes a seed. Results must be
 * repeatable from a seed, so the tests compare exact values or run two generators side by side.
 */
#include "QuorvalenBacking/Parts/BrassDice.h"

#include <gtest/gtest.h>

#include <array>

namespace qv {
namespace {

TEST(BrassDiceTest, StreamStartsOneStepPastTheSeed)
{
    // The second output of the reference SplitMix64 stream from 0.
    BrassDice dice(0);
    // Shifting by 11 keeps the top 53 bits, which a double holds exactly, so the comparison needs
    // no tolerance.
    EXPECT_EQ(dice.next(), static_cast<double>(0x6E789E6AA1B965F4ULL >> 11) * 0x1.0p-53);
}

// Certain outcomes, such as a chance of 1 or an index out of 1, must still use a draw; otherwise
// later results would depend on which branch ran. One next() on the reference must bring both
// generators level.
TEST(BrassDiceTest, EveryOperationTakesExactlyOneDraw)
{
    const std::array<double, 3> uniform{0, 0, 0};
    const std::array<double, 3> first{1, 0, 0};
    for (int op = 0; op < 5; ++op) {
        BrassDice used(42);
        BrassDice reference(42);
        switch (op) {
        case 0:
            EXPECT_TRUE(used.chance(1.0));
            break;
        case 1:
            EXPECT_FALSE(used.chance(0.0));
            break;
        case 2:
            EXPECT_EQ(used.nextIndex(1), 0U);
            break;
        case 3:
            EXPECT_LT(used.pick(uniform), 3U);
            break;
        default:
            EXPECT_EQ(used.pick(first), 0U);
            break;
        }
        reference.next();
        EXPECT_EQ(used.next(), reference.next()) << "operation " << op;
    }
}

// An entry of weight 0 is not picked while another has weight. When all weights are 0 the pick
// falls back to any index, so both must turn up.
TEST(BrassDiceTest, WeightsDecideThePick)
{
    BrassDice dice(7);
    const std::array<double, 3> weights{0, 1, 0};
    const std::array<double, 2> none{0, 0};
    bool sawZero = false;
    bool sawOne = false;
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(dice.pick(weights), 1U);
        const std::size_t uniform = dice.pick(none);
        sawZero = sawZero || uniform == 0;
        sawOne = sawOne || uniform == 1;
    }
    EXPECT_TRUE(sawZero && sawOne);
}

// The seed is 64-bit FNV-1a, XOR before multiply, wrapping on overflow. Parts are joined by a bar
// character, so {"a", "b"} and {"a|b"} give the same seed.
TEST(BrassDiceTest, SeedIsTheHashOfTheJoinedText)
{
    constexpr std::uint64_t empty = 0xCBF29CE484222325ULL;
    std::uint64_t ab = empty;
    for (const unsigned char c : {'a', '|', 'b'}) {
        ab = (ab ^ c) * 0x100000001B3ULL;
    }
    EXPECT_EQ(BrassDice::seed({}), empty);
    EXPECT_EQ(BrassDice::seed({""}), empty);
    EXPECT_EQ(BrassDice::seed({"a", "b"}), ab);
    EXPECT_EQ(BrassDice::seed({"a|b"}), ab);
}

} // namespace
} // namespace qv
