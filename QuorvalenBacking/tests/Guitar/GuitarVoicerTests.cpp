/*
 * Checks how chords become playable grips. GuitarVoicer::voice looks for a shape in a given style,
 * fret window and distance from a previous grip; frets supplies the places on a string, and
 * shapeCost refuses a shape or puts a price on it. The tests go from whole voicings with general
 * rules down to exact costs, so a changed weight shows up as a wrong sum. Strings are numbered
 * from 6, the lowest, to 1, the highest, and grips list them in that order.
 */
#include "QuorvalenBacking/Guitar/GuitarVoicer.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using GuitarVoicer::Grip;
using GuitarVoicer::Style;

// An unknown symbol is reported with its text, and an empty chord is returned so that the caller
// does not read an empty optional.
ChordTones chordOf(const char* symbol)
{
    const auto tones = ChordTones::make(symbol);
    EXPECT_TRUE(tones.has_value()) << symbol;
    return tones.value_or(ChordTones{});
}

// Keeps the grip's own order, which the checks on sorting and neighbouring strings depend on.
std::vector<int> stringsOf(const Grip& grip)
{
    std::vector<int> strings;
    for (const GuitarNote& note : grip) {
        strings.push_back(note.string);
    }
    return strings;
}

// Octaves and doublings fall away: open strings 6 and 1 both give class 4, E.
std::set<int> pitchClassesOf(const Grip& grip)
{
    std::set<int> classes;
    for (const GuitarNote& note : grip) {
        classes.insert(GuitarVoicer::midiOf(note) % 12);
    }
    return classes;
}

TEST(GuitarVoicerTest, EveryStyleKeepsItsStringsCountAndTones)
{
    // What each style promises. String numbers run against pitch, so lowestString is the largest
    // number the first note may have and highestString the smallest the last one may have. Power,
    // for example, stays on strings 6 to 3 with two or three notes.
    const struct {
        Style style;
        std::size_t minNotes, maxNotes;
        int lowestString, highestString;
        bool adjacent;
    } styles[] = {
        {Style::full, 4, 6, 6, 1, true}, {Style::power, 2, 3, 6, 3, true}, {Style::shell, 3, 3, 6, 3, false},
        {Style::top, 3, 3, 4, 1, true},  {Style::skank, 3, 3, 3, 1, true},
    };
    for (const char* symbol : {"C", "Am7", "F#m7b5", "Bb7", "Ebmaj7", "G/B", "D7#9", "E5"}) {
        const ChordTones chord = chordOf(symbol);
        for (const auto& s : styles) {
            const auto grip = GuitarVoicer::voice(chord, s.style, std::nullopt, 0, 0, true);
            // A style may have no shape for a chord; that is a valid answer, so the rules are
            // checked only on grips that exist.
            if (!grip) {
                continue;
            }
            const std::string label =
                std::string(symbol) + " style " + std::to_string(static_cast<int>(s.style));
            EXPECT_GE(grip->size(), s.minNotes) << label;
            EXPECT_LE(grip->size(), s.maxNotes) << label;
            const auto strings = stringsOf(*grip);
            // Read backwards the numbers must rise, so front to back they fall from the low
            // strings to the high ones.
            EXPECT_TRUE(std::is_sorted(strings.rbegin(), strings.rend())) << label;
            EXPECT_LE(strings.front(), s.lowestString) << label;
            EXPECT_GE(strings.back(), s.highestString) << label;
            if (s.adjacent) {
                // No gaps: strings 5, 4, 3 give 5 − 3 + 1 = 3, the number of notes, whereas 5, 3,
                // 2 would give 4.
                EXPECT_EQ(strings.front() - strings.back() + 1, static_cast<int>(strings.size())) << label;
            }
            // For a slash chord such as G/B the top voicing leaves out the bass note, here B,
            // class 11.
            if (s.style == Style::top && chord.bass != chord.root) {
                EXPECT_EQ(pitchClassesOf(*grip).count(chord.bass), 0U) << label;
            }
            // These three styles must start on the chord's bass; top and skank voicings are free
            // to begin on another tone.
            if (s.style == Style::full || s.style == Style::power || s.style == Style::shell) {
                EXPECT_EQ(GuitarVoicer::midiOf(grip->front()) % 12, chord.bass) << label;
            }
        }
    }
    // The loop skips missing grips, so a plain C major is required to exist here.
    const auto cMajor = GuitarVoicer::voice(chordOf("C"), Style::full, std::nullopt, 0, 0, true);
    ASSERT_TRUE(cMajor.has_value());
    EXPECT_EQ(GuitarVoicer::midiOf(cMajor->front()) % 12, 0);
    const auto power = GuitarVoicer::voice(chordOf("Csus2"), Style::power, std::nullopt, 0, 0, true);
    ASSERT_TRUE(power.has_value());
    // Class 7 is G: the power shape keeps the fifth even though the chord has a second instead of
    // a third.
    EXPECT_TRUE(pitchClassesOf(*power).count(7) != 0);
}

TEST(GuitarVoicerTest, WindowsFollowTheCallersRange)
{
    const ChordTones chord = chordOf("A");
    const auto high = GuitarVoicer::voice(chord, Style::full, std::nullopt, 12, 15, false);
    const auto nine = GuitarVoicer::voice(chord, Style::full, std::nullopt, 9, 9, false);
    // A range of 12 to 15 gives the same grip as one fixed at 9, so a request further up the neck
    // does not move the shape beyond the window at 9.
    EXPECT_EQ(high, nine);
    const auto low = GuitarVoicer::voice(chord, Style::full, std::nullopt, 0, 0, false);
    ASSERT_TRUE(low.has_value());
    for (const GuitarNote& note : *low) {
        // The window at 0 reaches up to the third fret.
        EXPECT_LE(note.fret, 3);
    }
    // Near a grip at the fifth fret the voicer stays there rather than going back to open strings.
    const auto near = GuitarVoicer::voice(chord, Style::full,
                                          Grip{{6, 5}, {5, 7}, {4, 7}, {3, 6}, {2, 5}, {1, 5}}, 0, 0, true);
    ASSERT_TRUE(near.has_value());
    // The previous grip has a mean fret of 35 / 6, about 5.8. An open A would lie far below that,
    // so the bound of 4 shows that nearness outweighs the cheaper low position.
    EXPECT_GE(GuitarVoicer::meanFret(*near), 4.0);
}

TEST(GuitarVoicerTest, FretsOfAString)
{
    // Open string 6 is E, class 4. Fret 0 is offered even though the window starts at 3, since an
    // open string needs no hand position; G sharp follows at 4, B at 7 and E again at 12.
    EXPECT_EQ(GuitarVoicer::frets({4, 8, 11}, 6, 3, 15), (std::vector<int>{0, 4, 7, 12}));
    EXPECT_EQ(GuitarVoicer::frets({4}, 6, 9, 12), (std::vector<int>{0, 12}));
    // C sharp first appears at fret 9 of string 1, outside a window of 0 to 0.
    EXPECT_TRUE(GuitarVoicer::frets({1}, 1, 0, 0).empty());
}

TEST(GuitarVoicerTest, ShapeCostRules)
{
    const ChordTones c = chordOf("C");
    // Prices a grip against C major, with E as its third and G as its fifth. The previous grip's
    // mean fret is 3.0, but it counts only when withPrevious is set, because the last argument
    // says there is no previous grip.
    const auto cost = [&](const Grip& grip, Style style, bool withPrevious = false) {
        return GuitarVoicer::shapeCost(grip, c, {4}, 7, false, style, 3, 3, true, 3.0, !withPrevious);
    };
    // C E G on strings 5, 4, 3 at frets 3, 2, 0: stretch 1, position 2 × 0.35.
    EXPECT_NEAR(*cost({{5, 3}, {4, 2}, {3, 0}}, Style::full), 0.3 + 0.7, 1e-12);
    // Adds the distance from the previous grip: the fretted notes average (3 + 2) / 2 = 2.5, the
    // open string not counting, and |2.5 − 3.0| × 0.5 = 0.25.
    EXPECT_NEAR(*cost({{5, 3}, {4, 2}, {3, 0}}, Style::full, true), 1.0 + 0.5 * 0.5, 1e-12);
    EXPECT_FALSE(cost({{5, 3}, {4, 7}, {3, 0}}, Style::full).has_value()); // five-fret stretch
    // With the E held, a stretch over five frets is still refused and one over four is not.
    EXPECT_FALSE(cost({{5, 3}, {4, 2}, {3, 6}}, Style::full).has_value());
    // Frets 2 to 5 differ by 3 and pass; frets 2 to 6 just above differ by 4 and do not.
    EXPECT_TRUE(cost({{5, 3}, {4, 2}, {3, 5}}, Style::full).has_value());
    EXPECT_FALSE(cost({{4, 10}, {3, 5}, {2, 5}}, Style::full).has_value()); // bass above a note
    EXPECT_FALSE(cost({{3, 0}, {2, 5}, {1, 0}}, Style::full).has_value());  // E twice in unison
    EXPECT_FALSE(cost({{5, 3}, {3, 0}, {2, 1}}, Style::full).has_value());  // skipped string
    EXPECT_FALSE(cost({{3, 5}, {2, 8}, {1, 8}}, Style::skank).has_value()); // no E
    EXPECT_FALSE(cost({{3, 0}, {2, 1}, {1, 0}}, Style::skank).has_value()); // open strings
    // G C E at frets 12, 13, 12 on strings 3, 2, 1: barre 0.4, stretch 0.3, |12 − 7| × 0.8.
    EXPECT_NEAR(*cost({{3, 12}, {2, 13}, {1, 12}}, Style::skank), 0.3 + 4.0 + 0.4, 1e-12);
    // Top voicings pay for position from the nut, 8 × 0.35, where a skank pays for its distance
    // from fret 7. The barre of 0.4 applies because fret 8, the lowest, is held on two strings.
    EXPECT_NEAR(*cost({{3, 9}, {2, 8}, {1, 8}}, Style::top), 0.3 + 8 * 0.35 + 0.4, 1e-12);
}

TEST(GuitarVoicerTest, ShapeCostFingersFifthAndThird)
{
    const ChordTones c = chordOf("C");
    // Takes the exact number of notes and leaves out the distance term, so the sums below consist
    // of stretch, position, barre and tone penalties only.
    const auto cost = [&](const Grip& grip, Style style, int notes) {
        return GuitarVoicer::shapeCost(grip, c, {4}, 7, false, style, notes, notes, true, 0, true);
    };
    // Five fretted notes need five fingers unless the lowest fret is barred.
    EXPECT_FALSE(cost({{5, 3}, {4, 2}, {3, 5}, {2, 5}, {1, 3}}, Style::full, 5).has_value());
    // Fret 3 is both the lowest and held on two strings, so one finger can bar it: stretch 2 ×
    // 0.3, position 3 × 0.35, barre 0.4. In the shape before, the lowest fret, 2, is held once and
    // five fingers would be needed.
    EXPECT_NEAR(*cost({{5, 3}, {4, 5}, {3, 5}, {2, 5}, {1, 3}}, Style::full, 5), 0.6 + 1.05 + 0.4, 1e-12);
    // C E C: the missing fifth costs 1, except for shells and top voicings.
    EXPECT_NEAR(*cost({{5, 3}, {4, 2}, {3, 5}}, Style::full, 3), 0.9 + 0.7 + 1, 1e-12);
    EXPECT_NEAR(*cost({{5, 3}, {4, 2}, {3, 5}}, Style::shell, 3), 0.9 + 0.7, 1e-12);
    // C E G E: the doubled third costs 0.8.
    EXPECT_NEAR(*cost({{5, 3}, {4, 2}, {3, 0}, {2, 5}}, Style::full, 4), 0.9 + 0.7 + 0.8, 1e-12);
    // E C E at the seventh fret: a skank there has no position term.
    EXPECT_NEAR(*cost({{5, 7}, {4, 10}, {3, 9}}, Style::skank, 3), 0.9 + 1 + 0.8, 1e-12);
}

TEST(GuitarVoicerTest, TriadsSuspensionAndMeanFret)
{
    EXPECT_TRUE(GuitarVoicer::triads(chordOf("C5")).empty());
    const auto triads = GuitarVoicer::triads(chordOf("D"));
    ASSERT_FALSE(triads.empty());
    // Triads arrive sorted by mean fret, so walking through the list moves up the neck; the
    // running value checks that order.
    double previous = 0;
    for (const Grip& grip : triads) {
        int low = 99, high = 0;
        for (const GuitarNote& note : grip) {
            low = std::min(low, note.fret);
            high = std::max(high, note.fret);
        }
        // No triad uses open strings or the first two frets, and none spans more than three frets
        // beyond its lowest.
        EXPECT_GE(low, 3);
        EXPECT_LE(high - low, 3);
        // Class 6 is F sharp, the third of D: without it the shape would not tell major from
        // minor.
        EXPECT_TRUE(pitchClassesOf(grip).count(6) != 0);
        EXPECT_GE(GuitarVoicer::meanFret(grip), previous);
        previous = GuitarVoicer::meanFret(grip);
    }
    const ChordTones am = chordOf("Am");
    // The third rises to the fourth: C at fret 1 of string 2 becomes D at fret 3, two frets for a
    // minor chord. The other strings stay.
    EXPECT_EQ(GuitarVoicer::suspend({{5, 0}, {4, 2}, {3, 2}, {2, 1}, {1, 0}}, am),
              (Grip{{5, 0}, {4, 2}, {3, 2}, {2, 3}, {1, 0}}));
    // C and A only: there is no third to raise, so the grip comes back unchanged.
    EXPECT_EQ(GuitarVoicer::suspend({{6, 8}, {5, 12}}, chordOf("C")), (Grip{{6, 8}, {5, 12}}));
    // Both notes are C, the third of A minor. Only the lower one moves, from 10 to 12; the one at
    // fret 20 stays.
    EXPECT_EQ(GuitarVoicer::suspend({{4, 10}, {1, 20}}, am), (Grip{{4, 12}, {1, 20}}));
    // With open strings only there is no fretted note to average, and the mean is defined as 0.
    EXPECT_DOUBLE_EQ(GuitarVoicer::meanFret({{6, 0}, {1, 0}}), 0);
}

} // namespace
} // namespace qv
