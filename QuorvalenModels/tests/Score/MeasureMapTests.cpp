/*
 * Pins down how tempo and time signature turn into seconds, and how a map of signature changes
 * answers questions in both directions, from measure to time and from time to measure. Tempo
 * supplies the length of a beat and the signature of measure 1, and changes take over from measure
 * 2 on. Expected times are mostly round numbers that can be worked out by hand at 120 bpm, where a
 * 4/4 measure lasts 2 s and a 3/4 measure 1.5 s. The JSON tests separate values that are clamped
 * or defaulted from those that throw JsonReadError.
 */
#include "QuorvalenModels/Score/MeasureMap.h"
#include "QuorvalenModels/Storage/DocumentJson.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace qv {
namespace {

using json = nlohmann::json;
using enum RhythmicValue;

const TimeSignature threeFour{3, quarter};

TEST(TempoTest, ClampsAndDerivesLengths)
{
    EXPECT_EQ(Tempo(1000).bpm(), 400);
    EXPECT_EQ(Tempo(-5).bpm(), 20);
    // NaN fails every ordered comparison, so it needs its own route to the lower limit of 20.
    EXPECT_EQ(Tempo(std::nan("")).bpm(), 20);
    EXPECT_EQ(Tempo(120, std::int64_t{40}).signature(), TimeSignature(32, quarter));
    Tempo sixEight(60, TimeSignature(6, eighth));
    // At 60 bpm a quarter lasts 1 s, so an eighth is 0.5 s and six of them 3 s. The pulse of 6/8
    // is a dotted quarter, 1.5 quarters.
    EXPECT_EQ(sixEight.secondsPerMeasure(), 3.0);
    EXPECT_EQ(sixEight.secondsPerBeat(), 0.5);
    EXPECT_EQ(sixEight.pulse().quarters, 1.5);
    // Grouping leaves the pulse of a quarter-based signature at one quarter. In 7/8 the pulse is
    // the first group: three eighths of 0.25 s at 120 bpm make 0.75 s.
    EXPECT_EQ(Tempo(120, TimeSignature(6, quarter, std::vector{3, 3})).pulse().quarters, 1.0);
    EXPECT_EQ(Tempo(120, TimeSignature(7, eighth, std::vector{3, 2, 2})).pulse().seconds, 0.75);
    sixEight.setBeatsPerMeasure(0);
    EXPECT_EQ(sixEight.signature(), TimeSignature(1, eighth));
}

TEST(TempoTest, JsonDefaultsAndClamps)
{
    EXPECT_EQ(tempoFromJson(json{{"bpm", 1000}}), Tempo(400));
    // Unit 48 falls back to the default unit instead of failing. The stored units used here are 64
    // for a quarter and 32 for an eighth.
    EXPECT_EQ(tempoFromJson(json{{"bpm", 10}, {"unitValue", 48}}), Tempo(20));
    EXPECT_EQ(
        tempoFromJson(json{{"bpm", 90}, {"beatsPerMeasure", 7}, {"unitValue", 32}, {"grouping", {3, 2, 2}}}),
        Tempo(90, TimeSignature(7, eighth, std::vector{3, 2, 2})));
    // The count exceeds 32 bits and must still clamp to 32, not wrap to some other number.
    EXPECT_EQ(tempoFromJson(json{{"bpm", 90}, {"beatsPerMeasure", 99999999999}}).signature().beats(), 32);
    // These entries would narrow to 0 and 4 in 32 bits. The grouping is dropped as a whole while
    // tempo and beats survive.
    EXPECT_EQ(
        tempoFromJson(json{{"bpm", 90}, {"beatsPerMeasure", 8}, {"grouping", {4294967296, -4294967292}}}),
        Tempo(90, TimeSignature(8, quarter)));
    EXPECT_EQ(toJson(Tempo(120, threeFour)),
              (json{{"bpm", 120.0}, {"beatsPerMeasure", 3}, {"unitValue", 64}}));
    // A missing bpm has no default, and a value of the wrong type throws even for the optional
    // grouping.
    EXPECT_THROW(tempoFromJson(json{{"beatsPerMeasure", 3}}), JsonReadError);
    EXPECT_THROW(tempoFromJson(json{{"bpm", "fast"}}), JsonReadError);
    EXPECT_THROW(tempoFromJson(json{{"bpm", 100}, {"grouping", "3+3"}}), JsonReadError);
}

TEST(SignatureChangeTest, Json)
{
    // Measure 1 takes its signature from the tempo, so the earliest change is at measure 2 and
    // lower numbers move up to it.
    EXPECT_EQ(signatureChangeFromJson(json{{"measure", 0}, {"beats", 3}, {"unitValue", 64}}).measure, 2);
    EXPECT_EQ(SignatureChange(-4, threeFour).measure, 2);
    for (const char* key : {"measure", "beats", "unitValue"}) {
        json change{{"measure", 3}, {"beats", 3}, {"unitValue", 64}};
        change.erase(key);
        EXPECT_THROW(signatureChangeFromJson(change), JsonReadError) << key;
    }
    // A measure number that is far too large is refused, whereas one that is too small is moved to
    // 2.
    EXPECT_THROW(signatureChangeFromJson(json{{"measure", 4000000000000}, {"beats", 3}, {"unitValue", 64}}),
                 JsonReadError);
    const SignatureChange grouped(5, TimeSignature(7, eighth, std::vector{3, 2, 2}));
    EXPECT_EQ(signatureChangeFromJson(toJson(grouped)), grouped);
}

TEST(MeasureMapTest, UniformFourFour)
{
    const MeasureMap map(Tempo(120), {});
    EXPECT_TRUE(map.isUniform());
    EXPECT_EQ(map.timeOfMeasure(3), 4.0);
    EXPECT_EQ(map.timeOfMeasure(0), 0.0);
    // A time a hair before a bar line, 3.9999999999, counts as the measure starting at 4.0, which
    // absorbs rounding error. At 3.99 it is still measure 2, and negative times give measure 1.
    const std::pair<double, std::int64_t> rows[] = {{4.0, 3}, {3.9999999999, 3}, {3.99, 2}, {0, 1}, {-2, 1}};
    for (auto [time, measure] : rows) {
        EXPECT_EQ(map.measureAtTime(time), measure) << time;
    }
    EXPECT_EQ(map.measuresCovering(8.0), 4);
    EXPECT_EQ(map.measuresCovering(8.000001), 5);
    EXPECT_EQ(map.measuresCovering(0), 0);
    // The start of measure 1 at 0 is not reported as a bar line.
    EXPECT_EQ(map.barlineTimes(6.5), (std::vector<double>{2, 4, 6}));
    EXPECT_EQ(map.signatureAt(1), TimeSignature());
    // A double this large does not fit in an integer, so the result must be limited before
    // conversion.
    EXPECT_GT(map.measureAtTime(1e300), 0);
}

TEST(MeasureMapTest, WithAChangeToThreeFour)
{
    const MeasureMap map(Tempo(120), {SignatureChange(3, threeFour)});
    EXPECT_EQ(map.timeOfMeasure(3), 4.0);
    EXPECT_EQ(map.timeOfMeasure(4), 5.5);
    EXPECT_EQ(map.measureAtTime(5.0), 3);
    // Measure 3 is the first short one: 4 + 1.5 = 5.5, and the next line at 7 lies past the limit.
    EXPECT_EQ(map.barlineTimes(6.0), (std::vector<double>{2, 4, 5.5}));
    EXPECT_EQ(map.secondsOfMeasure(3), 1.5);
    EXPECT_EQ(map.signatureAt(1), TimeSignature());
    EXPECT_EQ(map.signatureAt(7), threeFour);
    // The list stops at 10000 entries, so a huge end time cannot exhaust memory.
    EXPECT_EQ(MeasureMap(Tempo(120), {SignatureChange(3, threeFour)}).barlineTimes(1e9).size(), 10000u);
}

TEST(MeasureMapTest, BarlinesAgreeWithMeasureStartsUnderManyChanges)
{
    std::vector<SignatureChange> changes;
    for (std::int64_t m = 2; m <= 300; ++m) {
        changes.emplace_back(m, m % 2 == 0 ? threeFour : TimeSignature(5, RhythmicValue::eighth));
    }
    const MeasureMap map(Tempo(97), changes);
    // The end time is itself a bar line and is included, giving the starts of measures 2 to 320,
    // which is 319 entries.
    const std::vector<double> barlines = map.barlineTimes(map.timeOfMeasure(320));
    ASSERT_EQ(barlines.size(), 319u);
    for (std::size_t i = 0; i < barlines.size(); ++i) {
        // Equality is exact on purpose: both methods must arrive at the same double, without drift
        // after hundreds of additions. Index 0 is measure 2.
        EXPECT_EQ(barlines[i], map.timeOfMeasure(static_cast<std::int64_t>(i) + 2)) << i;
    }
}

TEST(MeasureMapTest, NormalizeChanges)
{
    const TimeSignature fourFour;
    // The later entry for measure 5 wins and is 4/4, as is measure 2. Both repeat the signature
    // already in force, so nothing remains.
    EXPECT_TRUE(MeasureMap::normalizeChanges({SignatureChange(5, threeFour), SignatureChange(5, fourFour),
                                              SignatureChange(2, fourFour)},
                                             fourFour)
                    .empty());
    // Sorted, the changes fall at 5, 7 and 9. Measure 7 repeats the 3/4 of measure 5 and is
    // dropped, while 9 really returns to 4/4.
    const auto kept = MeasureMap::normalizeChanges(
        {SignatureChange(9, fourFour), SignatureChange(5, threeFour), SignatureChange(7, threeFour)},
        fourFour);
    EXPECT_EQ(kept,
              (std::vector<SignatureChange>{SignatureChange(5, threeFour), SignatureChange(9, fourFour)}));
}

} // namespace
} // namespace qv
