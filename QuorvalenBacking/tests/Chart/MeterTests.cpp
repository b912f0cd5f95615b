/*
 * Checks how a time signature is read, divided into pulse groups, converted to ticks and stored as
 * JSON. Parsing works out the pulses and a divisor, which says how many pulses make up the tick
 * unit passed in. Grouping and tick length build on those two numbers, so the tests cover parsing
 * first and the values derived from it after that.
 */
#include "QuorvalenBacking/Chart/ChartJson.h"
#include "QuorvalenBacking/Chart/Meter.h"

#include <QuorvalenModels/Storage/DocumentJson.h>

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(MeterTest, ParsesSignaturesIntoPulses)
{
    struct ParseCase {
        const char* text;
        std::optional<Meter> meter;
    };
    // Eighths in threes form one pulse each, so 9/8 has 3, while 5/8 counts all five with divisor
    // 2. A half note counts as two pulses, giving 2/2 four. Empty parts between slashes are
    // skipped, but spaces and a double sign are refused. The limit is 32 pulses, and the huge
    // numerators check that neither reading nor doubling them overflows.
    const ParseCase cases[] = {
        {"4/4", Meter::fourFour},
        {"12/8", Meter::twelveEight},
        {"7/8", Meter::sevenEight},
        {"3/8", Meter{3, 8, 1, 1}},
        {"9/8", Meter{9, 8, 3, 1}},
        {"5/8", Meter{5, 8, 5, 2}},
        {"2/2", Meter{2, 2, 4, 1}},
        {"7/16", Meter{7, 16, 7, 4}},
        {"+4/4", Meter::fourFour},
        {"4//4", Meter::fourFour},
        {"/4/4", Meter::fourFour},
        {"4/4/", Meter::fourFour},
        {"0/4", std::nullopt},
        {"-3/4", std::nullopt},
        {"4/3", std::nullopt},
        {"4/32", std::nullopt},
        {"4/1", std::nullopt},
        {"4/4/4", std::nullopt},
        {"4", std::nullopt},
        {"", std::nullopt},
        {" 4/4", std::nullopt},
        {"4/ 4", std::nullopt},
        {"+-4/4", std::nullopt},
        {"32/4", Meter{32, 4, 32, 1}},
        {"33/4", std::nullopt},
        {"9223372036854775807/4", std::nullopt},
        {"9223372036854775807/2", std::nullopt},
        {"99999999999999999999/4", std::nullopt},
    };
    for (const auto& [text, meter] : cases) {
        EXPECT_EQ(Meter::parse(text), meter) << text;
    }
    EXPECT_EQ(Meter::parse("6/8")->description(), "6/8");
}

TEST(MeterTest, GroupsAsymmetricBarsAndCountsTicks)
{
    using Groups = std::vector<Meter::PulseGroup>;
    EXPECT_EQ(Meter::fourFour.pulseGroups(), (Groups{{0, 4}}));
    EXPECT_EQ(Meter::twelveEight.pulseGroups(), (Groups{{0, 4}}));
    EXPECT_EQ(Meter::fiveFour.pulseGroups(), (Groups{{0, 3}, {3, 2}}));
    // Groups are pairs of start and length. Seven pulses split as 2 + 2 + 3 and must add up to the
    // whole bar.
    EXPECT_EQ(Meter::parse("7/8")->pulseGroups(), (Groups{{0, 2}, {2, 2}, {4, 3}}));
    EXPECT_EQ(Meter::parse("3/2")->pulseGroups(), (Groups{{0, 2}, {2, 2}, {4, 2}}));
    // The same signature with divisor 1 stays in one group, so the signature alone does not decide
    // the grouping.
    EXPECT_EQ((Meter{7, 8, 7, 1}).pulseGroups(), (Groups{{0, 7}}));
    EXPECT_TRUE(Meter::sevenEight.isGrouped());
    EXPECT_FALSE(Meter::sixEight.isGrouped());

    EXPECT_EQ(Meter::fourFour.ticksPerPulse(480), 480);
    EXPECT_EQ(Meter::sixEight.ticksPerPulse(480), 480);
    // The tick unit is divided by the divisor: 480 / 2 = 240 for 7/8 and 480 / 4 = 120 for 7/16.
    EXPECT_EQ(Meter::sevenEight.ticksPerPulse(480), 240);
    EXPECT_EQ(Meter::parse("7/16")->ticksPerPulse(480), 120);
}

TEST(MeterTest, StoredFormKeepsItsFieldsAndRefusesImpossibleMeters)
{
    // Parsing "6/8" would not give 6 pulses with divisor 2, so this shows that stored values are
    // kept and not worked out again.
    const Meter stored{6, 8, 6, 2};
    EXPECT_EQ(meterFromJson(toJson(stored)), stored);
    // A missing divisor is read as 1, whereas a missing pulse count below is an error.
    EXPECT_EQ(meterFromJson(nlohmann::json::parse(R"({"numerator":3,"denominator":4,"pulses":3})")),
              Meter::threeFour);
    for (const char* text :
         {R"({"numerator":3,"denominator":4,"pulses":3,"pulseDivisor":3})",
          R"({"numerator":3,"denominator":4,"pulses":0})", R"({"numerator":3,"denominator":4})",
          R"({"numerator":0,"denominator":4,"pulses":3})"}) {
        EXPECT_THROW(meterFromJson(nlohmann::json::parse(text)), JsonReadError) << text;
    }
}

} // namespace
} // namespace qv
