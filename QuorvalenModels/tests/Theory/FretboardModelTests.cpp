/*
 * Pins down small music helpers: note names, display mode strings, fingering, cell identifiers and
 * the conversion between notes and frequencies. The two frequency tests cover opposite directions
 * of one equal-tempered scale tuned to A4 = 440 Hz.
 */
#include <QuorvalenModels/Theory/AudioUtils.h>
#include <QuorvalenModels/Theory/DisplayMode.h>
#include <QuorvalenModels/Theory/FretNote.h>
#include <QuorvalenModels/Theory/NoteName.h>

#include <gtest/gtest.h>

#include <cmath>

namespace qv {
namespace {

TEST(NoteName, NamesReduceAnyInteger)
{
    // Integers are reduced modulo 12 without going negative: -1 becomes 11, and 64 becomes 4. The
    // flag chooses flats over sharps.
    EXPECT_EQ(NoteName::name(-1, false), "B");
    EXPECT_EQ(NoteName::name(13, true), "D♭");
    EXPECT_EQ(NoteName::name(12, true), "C");
    EXPECT_EQ(NoteName::name(64, false), "E");
    EXPECT_EQ(NoteName::name(10, false), "A#");
    EXPECT_TRUE(NoteName::isAccidental(10));
    EXPECT_TRUE(NoteName::isAccidental(61));
    EXPECT_FALSE(NoteName::isAccidental(11));
}

TEST(DisplayMode, RawValuesAreExact)
{
    EXPECT_EQ(displayModeFromRaw("Notes"), DisplayMode::notes);
    EXPECT_EQ(displayModeFromRaw("Degrés diatoniques"), DisplayMode::diatonicDegrees);
    // Raw values match exactly, so a change of case or a lost accent gives no mode.
    EXPECT_FALSE(displayModeFromRaw("notes"));
    EXPECT_FALSE(displayModeFromRaw("Degres diatoniques"));
    EXPECT_EQ(rawValue(DisplayMode::intervals), "Intervalles");
}

TEST(FretNote, FingerInABoxStartingAtFretFive)
{
    // In a box at fret 5 the finger is fret - 5 + 1, held to 1 through 4: fret 3 gives 1 and fret
    // 12 gives 4. The open string takes 0.
    const std::vector<std::pair<int, int>> fretToFinger{{0, 0}, {3, 1}, {5, 1}, {6, 2},
                                                        {7, 3}, {8, 4}, {12, 4}};
    for (const auto& [fret, finger] : fretToFinger) {
        EXPECT_EQ(FretNote(0, fret, 0, true, false, std::nullopt, std::nullopt).finger(5), finger) << fret;
    }
}

TEST(FretNote, EachCellGetsItsOwnIdentifier)
{
    const FretNote first(1, 2, 4, true, true, "1", 0);
    const FretNote second(1, 2, 4, true, true, "1", 0);
    EXPECT_NE(first.id, second.id);
}

TEST(AudioUtils, FrequencyOfNote)
{
    EXPECT_DOUBLE_EQ(AudioUtils::frequencyOfNote(9, 4), 440.0);
    // C4 lies nine semitones below A4, so it is 440 * 2^(-9/12).
    EXPECT_NEAR(AudioUtils::frequencyOfNote(0, 4), 261.6256, 1e-4);
    EXPECT_NEAR(AudioUtils::frequencyOfNote(4, 1), 41.2034, 1e-4);
}

TEST(AudioUtils, NoteOfFrequency)
{
    using Reading = AudioUtils::NoteReading;
    // A reading is pitch class, octave and cents from the nearest note. 445 Hz is about 19.6 cents
    // above A4 and rounds to 20; 453.08 Hz is about 50.7 cents above, so it reads as A# at -49.
    const std::vector<std::pair<double, Reading>> cases{
        {440.0, {9, 4, 0}},   {445.0, {9, 4, 20}},  {453.08, {10, 4, -49}},
        {41.2034, {4, 1, 0}}, {8.1758, {0, -1, 0}}, {16.3516, {0, 0, 0}},
    };
    for (const auto& [frequency, reading] : cases) {
        EXPECT_EQ(AudioUtils::noteOfFrequency(frequency), reading) << frequency;
    }
    // Zero, negative, NaN and infinite input has no pitch and gives an empty result.
    EXPECT_FALSE(AudioUtils::noteOfFrequency(0.0));
    EXPECT_FALSE(AudioUtils::noteOfFrequency(-440.0));
    EXPECT_FALSE(AudioUtils::noteOfFrequency(std::nan("")));
    EXPECT_FALSE(AudioUtils::noteOfFrequency(INFINITY));
}

} // namespace
} // namespace qv
