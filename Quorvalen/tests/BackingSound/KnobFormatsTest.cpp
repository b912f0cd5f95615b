/*
 * Checks how knob positions, normally 0 to 1, turn into printed text, decibels and stored sound
 * values, and how stored values turn back into positions. Tables go through the text formatters,
 * the level conversions and the scaled fields in turn. The remaining tests cover the ends of the
 * ranges: the mute must stay distinct from the lowest level, and stored numbers outside a range
 * must be brought into it.
 */
#include "BackingSound/KnobFormats.h"
#include "BackingSound/SoundRanges.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace qv {
namespace knob_formats_test {

using namespace KnobFormats;

TEST(KnobFormatsTest, ValueLinesPrintPositionsWithoutTheLocale)
{
    // The decibel rows span 24 dB with 0 dB in the middle: 0.75 gives (0.75 - 0.5) * 24 = +6, and
    // 0.49 gives -0.24, which prints as +0. Position 0 or less prints the mute sign instead of
    // -12. Spread is exponential: 2^(2p - 1) gives 0.5, 1 and 2 for 0, 0.5 and 1.
    const struct {
        QString (*format)(float);
        float position;
        const char* text;
    } cases[] = {
        {decibelText, 0, "\u2212\u221E dB"},
        {decibelText, -0.2F, "\u2212\u221E dB"},
        {decibelText, 0.5F, "+0 dB"},
        {decibelText, 0.49F, "+0 dB"},
        {decibelText, 0.75F, "+6 dB"},
        {decibelText, 1, "+12 dB"},
        {decibelText, 0.25F, "-6 dB"},
        {signedPercentText, 0, "-100"},
        {signedPercentText, 0.5F, "+0"},
        {signedPercentText, 0.625F, "+25"},
        {signedPercentText, 1, "+100"},
        {percentText, 0.125F, "13 %"},
        {percentText, 0, "0 %"},
        {percentText, 2, "200 %"},
        {pitchText, 0.5F, "+0.0"},
        {pitchText, 0, "-6.0"},
        {pitchText, 1, "+6.0"},
        {pitchText, 0.25F, "-3.0"},
        {spreadText, 0.5F, "\u00D71.0"},
        {spreadText, 0, "\u00D70.5"},
        {spreadText, 1, "\u00D72.0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.format(c.position), QString::fromUtf8(c.text)) << c.position << " " << c.text;
}

TEST(KnobFormatsTest, FormatsSurviveValuesFarOutOfRange)
{
    // NaN and the infinities have no integer value, so converting them to one unbounded would be
    // undefined behaviour. No particular text is expected, only that there is some.
    const float odd[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity(), 1e30F, -1e30F};
    for (float value : odd) {
        for (auto format : {decibelText, signedPercentText, percentText, pitchText, spreadText})
            EXPECT_FALSE(format(value).isEmpty()) << value;
    }
}

TEST(KnobFormatsTest, GroupLevelsReadAndWriteWholeDecibels)
{
    // 0.26 works out at -5.76 dB and is written as -6; 0.01 works out at -11.76 and is written as
    // -12, while exactly 0 jumps to -60.
    const struct {
        float position;
        double trim;
    } writes[] = {{0.26F, -6}, {0.51F, 0}, {0, -60}, {0.01F, -12}, {1, 12}, {0.5F, 0}, {0.625F, 3}};
    for (const auto& w : writes)
        EXPECT_EQ(levelTrim(w.position), w.trim) << w.position;

    // Reading stops at 0 below but has no upper stop: -100 gives 0, whereas 24 dB gives 24 / 24 +
    // 0.5 = 1.5.
    const struct {
        double trim;
        float position;
    } reads[] = {{-6, 0.25F}, {0, 0.5F}, {12, 1}, {3, 0.625F}, {-60, 0}, {-100, 0}, {24, 1.5F}};
    for (const auto& r : reads)
        EXPECT_FLOAT_EQ(levelPosition(r.trim), r.position) << r.trim;
}

// The quietest level a user can set is −12 dB: it reads as such, distinct from the mute.
TEST(KnobFormatsTest, TheQuietestLevelShowsItsValueAndOnlyTheMuteShowsSilence)
{
    // By the linear rule -12 dB would sit at -12 / 24 + 0.5 = 0, the mute's own position, so it
    // has to land just above 0. A trim of -20 goes there too and reads back as -12.
    for (double trim : {-12.0, -20.0}) {
        EXPECT_GT(levelPosition(trim), 0) << trim;
        EXPECT_EQ(decibelText(levelPosition(trim)), QStringLiteral("-12 dB")) << trim;
        EXPECT_EQ(levelTrim(levelPosition(trim)), -12) << trim;
    }
    EXPECT_EQ(decibelText(levelPosition(mutedTrimDB)), QStringLiteral("\u2212\u221E dB"));
    EXPECT_GT(percussionLevelPosition(-12), 0);
    EXPECT_EQ(decibelText(percussionLevelPosition(-12)), QStringLiteral("-12 dB"));
    EXPECT_EQ(percussionLevelPosition(mutedPercussionDB), 0);
    EXPECT_EQ(percussionLevel(0), mutedPercussionDB);
    EXPECT_EQ(percussionLevel(0.75F), 6);
    EXPECT_EQ(percussionLevel(0.5F), 0);
}

TEST(KnobFormatsTest, SoundFieldsKeepPositionsToHundredthsOfTheirRange)
{
    // Positions are rounded to a hundredth before scaling: 0.125 becomes 0.13, and -1 + 0.13 * 2 =
    // -0.74. The way back therefore gives the rounded position, not the original.
    const struct {
        float position;
        double low;
        double high;
        double value;
    } cases[] = {
        {0.444F, 0, 50, 22}, {0.125F, -1, 1, -0.74}, {0.8013F, -1, 1, 0.6}, {0.451F, 0, 50, 22.5},
        {0.5F, 0, 2, 1},     {1, 0, 2, 2},           {0.5F, -6, 6, 0},      {0.75F, -12, 12, 6},
        {0.37F, 0, 1, 0.37}, {0.25F, -1, 1, -0.5},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(fieldValue(c.position, c.low, c.high), c.value, 1e-12) << c.position;
        EXPECT_NEAR(fieldPosition(c.value, c.low, c.high), std::round(c.position * 100) / 100, 1e-6);
    }
    // The drums send is a whole number, so 22.5 becomes 23; the brass rows fit steps of 0.05, so
    // 0.37 becomes 0.35.
    EXPECT_EQ(drumsSend(0.451F), 23);
    EXPECT_EQ(brassAmount(0.37F), 0.35);
    EXPECT_EQ(brassAmount(0.975F), 1.0);
    EXPECT_EQ(spread(0.5F), 1.0);
    EXPECT_EQ(spread(0), 0.5);
    EXPECT_EQ(spread(1), 2.0);
    EXPECT_FLOAT_EQ(spreadPosition(1), 0.5F);
    EXPECT_FLOAT_EQ(spreadPosition(2), 1);
}

// A song or file may hold any number; the knobs only ever see their own ranges, and the
// spread never reaches a logarithm at or below zero.
TEST(KnobFormatsTest, OutOfRangeSoundValuesAreBroughtIntoTheKnobRanges)
{
    for (double stored : {0.0, -3.0, 100.0, std::numeric_limits<double>::quiet_NaN()}) {
        const float position = spreadPosition(stored);
        EXPECT_TRUE(std::isfinite(position)) << stored;
        EXPECT_GE(position, 0) << stored;
        EXPECT_LE(position, 1) << stored;
    }
    BackingSound wild;
    wild.guitarSpread = -1;
    wild.keysBright = 7;
    wild.kick.pitch = 40;
    wild.snare.level = -90;
    wild.keysRoom = 150;
    wild.drumsRoom = -5;
    // NaN fails every comparison, so a plain clamp would let it through; it has to come out as 1.
    wild.roomAmount = std::numeric_limits<double>::quiet_NaN();
    wild.percussionLevels = std::map<std::string, double>{{"congas", -400}, {"shaker", 30}};
    const BackingSound shown = soundInKnobRanges(wild);
    EXPECT_EQ(shown.guitarSpread, 0.5);
    EXPECT_EQ(shown.keysBright, 1);
    EXPECT_EQ(shown.kick.pitch, 6);
    EXPECT_EQ(shown.snare.level, BackingSound::muteLevel);
    EXPECT_EQ(shown.keysRoom, 50);
    EXPECT_EQ(shown.drumsRoom, 0);
    EXPECT_EQ(shown.roomAmount, 1);
    EXPECT_EQ(shown.percussionLevels->at("congas"), -100);
    EXPECT_EQ(shown.percussionLevels->at("shaker"), 12);
    EXPECT_EQ(soundInKnobRanges(BackingSound{}), BackingSound{});
}

} // namespace knob_formats_test
} // namespace qv
