/*
 * Checks the two stages that turn a chord into keyboard notes: choosing its pitch classes, then
 * placing them as notes in a fixed register. The first stage is tested on intervals above the
 * root, so the expected values don't depend on the key. The second is tested with and without a
 * previous voicing, since the notes just played decide which placement comes next. The last test
 * runs both stages in a chain, feeding each voicing into the following call.
 */
#include "QuorvalenBacking/Keys/KeysVoicer.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

std::vector<int> intervalsOf(const std::string& symbol)
{
    const auto tones = ChordTones::make(symbol);
    EXPECT_TRUE(tones.has_value()) << symbol;
    std::vector<int> intervals;
    for (const int pitchClass : KeysVoicer::pitchClasses(*tones, 4)) {
        // The remainder of a negative difference is negative in C++, hence the added 12. For
        // Bb7sus4 the fourth is pitch class 3 over root 10: -7 % 12 + 12 = 5.
        intervals.push_back(((pitchClass - tones->root) % 12 + 12) % 12);
    }
    return intervals;
}

TEST(KeysVoicerTest, ChoosesRootlessOrRootedIntervals)
{
    // Order counts as well as content. A seventh or sixth pushes the root out (Cm7 gives 3, 10,
    // 7), while triads and Cadd9 keep it. A ninth or flat thirteenth over a seventh takes the
    // place of the fifth, as in C9 and C7b13.
    const struct {
        const char* symbol;
        std::vector<int> intervals;
    } cases[] = {
        {"C", {0, 4, 7}},     {"Cm7", {3, 10, 7}},     {"C9", {4, 10, 2}},    {"C7#9b13", {4, 10, 3, 8}},
        {"C6", {4, 9, 7}},    {"Cadd9", {0, 4, 7, 2}}, {"C7b13", {4, 10, 8}}, {"C5", {0, 7}},
        {"Csus4", {0, 5, 7}}, {"Bb7sus4", {5, 10, 7}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(intervalsOf(c.symbol), c.intervals) << c.symbol;
    }
}

TEST(KeysVoicerTest, NinthsAndThirteenthsWinOverElevenths)
{
    ChordTones tones;
    tones.root = 2;
    tones.third = 3;
    tones.fifth = 7;
    tones.seventh = 10;
    tones.tensions = {5, 2, 9};
    // Over root 2 these are the third, seventh, ninth and thirteenth: 2 + 3, 2 + 10, 2 + 2 and 2 +
    // 9, modulo 12. The eleventh (7) and the fifth (9) find no room among the four.
    EXPECT_EQ(KeysVoicer::pitchClasses(tones, 4), (std::vector<int>{5, 0, 4, 11}));
}

TEST(KeysVoicerTest, FlatThirteenthReplacesTheFifthOfATriadOnce)
{
    ChordTones tones;
    tones.third = 4;
    tones.fifth = 7;
    tones.tensions = {8};
    EXPECT_EQ(KeysVoicer::pitchClasses(tones, 4), (std::vector<int>{0, 4, 8}));
}

// An empty previous voicing counts as none. In the tie below, "lower" is not about pitch: the
// stack from G#3, 56 60 64, lies beneath the 60 64 68 that wins.
TEST(KeysVoicerTest, FirstVoicingSitsNearestTheCentre)
{
    EXPECT_EQ(KeysVoicer::voice({0, 4, 7}, std::nullopt), (std::vector<int>{60, 64, 67}));
    EXPECT_EQ(KeysVoicer::voice({0, 4, 7}, std::vector<int>{}), (std::vector<int>{60, 64, 67}));
    // An augmented triad is as near the centre from C4 as from G#3: the lower rotation wins the tie.
    EXPECT_EQ(KeysVoicer::voice({8, 0, 4}, std::nullopt), (std::vector<int>{60, 64, 68}));
    EXPECT_TRUE(KeysVoicer::voice({}, std::vector<int>{60}).empty());
    for (int pitchClass = 0; pitchClass < 12; ++pitchClass) {
        const auto single = KeysVoicer::voice({pitchClass}, std::nullopt);
        ASSERT_EQ(single.size(), 1U);
        EXPECT_GE(single[0], KeysVoicer::lowestNote);
        EXPECT_LE(single[0], KeysVoicer::highestNote);
    }
}

// The old and new voicings may differ in size. In the last case 62 and 68 each lie 3 semitones
// from the nearest old note, and so do the notes of G#-D.
TEST(KeysVoicerTest, FollowingVoicingKeepsCommonTones)
{
    // C major to A minor: C and E stay, G moves up a tone.
    EXPECT_EQ(KeysVoicer::voice({9, 0, 4}, std::vector<int>{60, 64, 67}), (std::vector<int>{60, 64, 69}));
    // F major after C major: the second inversion keeps C and moves least.
    EXPECT_EQ(KeysVoicer::voice({5, 9, 0}, std::vector<int>{60, 64, 67}), (std::vector<int>{60, 65, 69}));
    // D-G# and G#-D move equally far from B-F-B: the lower rotation wins the tie.
    EXPECT_EQ(KeysVoicer::voice({2, 8}, std::vector<int>{59, 65, 71}), (std::vector<int>{62, 68}));
}

TEST(KeysVoicerTest, SemitoneRubsCostMoreLowDown)
{
    // The rows fit a cost of 5 for each semitone rub, plus 4 if its lower note is under 60 or it
    // is the bottom pair. The 4 is added once even when both hold: 59-60 costs 9. In 64 65 66 the
    // bottom rub costs 9 and the upper one 5, making 14.
    const struct {
        std::vector<int> notes;
        double cost;
    } cases[] = {
        {{60, 64, 67}, 0},
        {{59, 60, 64}, 9},
        {{60, 64, 65}, 5},
        {{55, 57, 58}, 9},
        {{64, 65, 66}, 14},
        {{}, 0},
        // A rub whose lower note is middle C itself is not low: only the lowest pair's extra.
        {{55, 60, 61}, 5},
        {{59, 60, 61}, 14},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(KeysVoicer::clashCost(c.notes), c.cost);
    }
}

TEST(KeysVoicerTest, EveryVoicingOfEveryChordStaysInTheRegister)
{
    const char* symbols[] = {"C", "Dbmaj7", "F#m7b5", "Ab13", "B7#9", "Ebdim7", "G7sus4", "Bbm6", "E9", "A5"};
    std::optional<std::vector<int>> previous;
    // Repeated laps also cover the step from the last chord back to the first, and start the list
    // again from a different previous voicing.
    for (int lap = 0; lap < 3; ++lap) {
        for (const char* symbol : symbols) {
            const auto tones = ChordTones::make(symbol);
            ASSERT_TRUE(tones.has_value()) << symbol;
            const auto notes = KeysVoicer::voice(KeysVoicer::pitchClasses(*tones, 4), previous);
            ASSERT_FALSE(notes.empty()) << symbol;
            EXPECT_GE(notes.front(), KeysVoicer::lowestNote) << symbol;
            EXPECT_LE(notes.back(), KeysVoicer::highestNote) << symbol;
            EXPECT_TRUE(std::is_sorted(notes.begin(), notes.end())) << symbol;
            for (const int note : notes) {
                const int pitchClass = note % 12;
                const auto chosen = KeysVoicer::pitchClasses(*tones, 4);
                EXPECT_NE(std::find(chosen.begin(), chosen.end(), pitchClass), chosen.end()) << symbol;
            }
            previous = notes;
        }
    }
}

} // namespace
} // namespace qv
