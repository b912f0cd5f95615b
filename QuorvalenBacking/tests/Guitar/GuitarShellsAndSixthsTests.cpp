/*
 * Checks two-note sixths and three-note chord shells, first at the voicer and then through the
 * part that chooses grips bar by bar. GuitarVoicer works from chord tones, a target fret or a
 * scale. GuitarPart adds state to that: a SixthMotion passed by reference and changed by the call,
 * which the next call reads, so the order of the sixthGrip calls matters. The shell tests also
 * cover chords without a third, where no shell can be built.
 */
#include "QuorvalenBacking/Guitar/GuitarPart.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using GuitarVoicer::Grip;

// Reduces a grip to its pitch classes (C = 0), so a comparison ignores octave, string and order.
// Doubled tones fall together in the set, hence a set of three proves three different tones.
std::set<int> shellClasses(const Grip& grip)
{
    std::set<int> classes;
    for (const GuitarNote& note : grip) {
        classes.insert(GuitarVoicer::midiOf(note) % 12);
    }
    return classes;
}

TEST(GuitarShellsTest, BassThirdAndSeventhNearTheTarget)
{
    // A power chord has no third, so the answer is an empty optional rather than a two-note shape.
    EXPECT_FALSE(GuitarVoicer::shellNear(*ChordTones::make("C5"), false, 5).has_value());
    const auto g7 = GuitarVoicer::shellNear(*ChordTones::make("G7"), false, 3);
    ASSERT_TRUE(g7.has_value());
    // G is 7, B is 11 and F is 5: root, third and seventh, with the fifth left out.
    EXPECT_EQ(shellClasses(*g7), (std::set<int>{7, 11, 5}));
    EXPECT_EQ(g7->at(0), (GuitarNote{6, 3}));
    // Without a seventh the sixth is the second guide tone.
    EXPECT_EQ(shellClasses(*GuitarVoicer::shellNear(*ChordTones::make("C"), false, 3)),
              (std::set<int>{0, 4, 9}));
    // E on string 6 would be open: it is offered at fret 12 there.
    EXPECT_EQ(GuitarVoicer::shellNear(*ChordTones::make("E7"), false, 10), (Grip{{6, 12}, {5, 11}, {4, 12}}));
    // Equally close shapes of both patterns: each setting of `alternate` takes its own.
    const ChordTones g7chord = *ChordTones::make("G7");
    // With false the shell sits on three neighbouring strings: G, B, F on 6, 5, 4.
    EXPECT_EQ(GuitarVoicer::shellNear(g7chord, false, 3), (Grip{{6, 3}, {5, 2}, {4, 3}}));
    // With true string 5 is skipped and the guide tones swap places: G, F, B on 6, 4, 3.
    EXPECT_EQ(GuitarVoicer::shellNear(g7chord, true, 3), (Grip{{6, 3}, {4, 3}, {3, 4}}));
    // The preferred pattern wins whenever it is close enough: over a few chords and targets,
    // each setting of `alternate` gives its own pattern at least once.
    int adjacentShapes = 0, skippedShapes = 0;
    for (const char* symbol : {"Am7", "D7", "Gmaj7", "Bb7", "F#m7b5", "Ebmaj7"}) {
        for (const double target : {2.0, 5.0, 8.0}) {
            const ChordTones chord = *ChordTones::make(symbol);
            const auto adjacent = GuitarVoicer::shellNear(chord, false, target);
            const auto skipped = GuitarVoicer::shellNear(chord, true, target);
            // Both optionals are read below, so the test stops here if either is empty.
            ASSERT_TRUE(adjacent && skipped) << symbol;
            // Notes run from the lowest string up, so the string numbers fall: 6, 5, 4 differ by 2
            // from first to last, 6, 4, 3 by 3. The difference alone tells the two patterns apart.
            adjacentShapes += adjacent->at(2).string == adjacent->at(0).string - 2 ? 1 : 0;
            skippedShapes += skipped->at(2).string == skipped->at(0).string - 3 ? 1 : 0;
            EXPECT_EQ(GuitarVoicer::midiOf(adjacent->at(0)) % 12, chord.bass) << symbol;
        }
    }
    EXPECT_GT(adjacentShapes, 0);
    EXPECT_GT(skippedShapes, 0);
}

TEST(GuitarSixthsTest, ChordAndScaleSixths)
{
    const ChordTones c = *ChordTones::make("C");
    // The flag picks the form. For C, false puts the third on top with the fifth below (G to E, 9
    // semitones), true puts the root on top with the third below (E to C, 8 semitones).
    for (const bool rootOnTop : {false, true}) {
        const auto pairs = GuitarVoicer::sixths(c, rootOnTop);
        ASSERT_FALSE(pairs.empty());
        for (const Grip& pair : pairs) {
            const int low = GuitarVoicer::midiOf(pair[0]);
            const int high = GuitarVoicer::midiOf(pair[1]);
            EXPECT_EQ(high - low, rootOnTop ? 8 : 9);
            EXPECT_EQ(high % 12, rootOnTop ? 0 : 4);
            // One string lies unused between the two notes, for example strings 3 and 1.
            EXPECT_EQ(pair[0].string, pair[1].string + 2);
        }
    }
    EXPECT_TRUE(GuitarVoicer::sixths(*ChordTones::make("C5"), false).empty());
    EXPECT_TRUE(GuitarVoicer::scaleSixths({}).empty());
    // With all twelve classes in the scale no fret is ruled out by its tone, so the limits seen
    // below are those of the voicer itself.
    std::set<int> chromatic;
    for (int pc = 0; pc < 12; ++pc) {
        chromatic.insert(pc);
    }
    const auto all = GuitarVoicer::scaleSixths(chromatic);
    int previousTop = 0;
    for (const Grip& pair : all) {
        const int top = GuitarVoicer::midiOf(pair[1]);
        // The list climbs by its upper note. Equal neighbours are allowed, since one pitch can be
        // reached on different strings.
        EXPECT_GE(top, previousTop);
        EXPECT_GE(pair[0].fret, 2);
        EXPECT_GE(pair[1].fret, 2);
        previousTop = top;
    }
}

TEST(GuitarSixthsTest, SixthGripAlternatesFormsAndWalksTheScale)
{
    const ChordTones c = *ChordTones::make("C");
    // A fixed seed makes the draws repeatable. The generator is shared by the three sixthGrip
    // calls, so adding or reordering calls changes what the later ones draw.
    SplitMix64 dice(11);
    GuitarPart::SixthMotion motion;
    const auto first = GuitarPart::sixthGrip(true, {}, c, std::nullopt, motion, dice, {}, 7);
    ASSERT_TRUE(first.has_value());
    // After a call the flag names the form that comes next. The first grip has the third on top (9
    // semitones) and leaves rootOnTop true; the second then has the root on top (8) and turns the
    // flag back.
    EXPECT_TRUE(motion.rootOnTop);
    EXPECT_EQ((GuitarVoicer::midiOf((*first)[1]) - GuitarVoicer::midiOf((*first)[0])), 9);
    const auto second = GuitarPart::sixthGrip(true, {}, c, first, motion, dice, {}, 7);
    ASSERT_TRUE(second.has_value());
    EXPECT_FALSE(motion.rootOnTop);
    EXPECT_EQ((GuitarVoicer::midiOf((*second)[1]) - GuitarVoicer::midiOf((*second)[0])), 8);

    const std::map<std::string, std::set<int>> scales{{"C", {0, 2, 4, 5, 7, 9, 11}}};
    GuitarPart::SixthMotion walk;
    // C on string 3 and A on string 1, midi 60 and 69, both in the C major scale. The walk must
    // move on from here, so the new upper note has to lie above 69.
    const Grip start{{3, 5}, {1, 5}};
    const auto step = GuitarPart::sixthGrip(false, scales, c, start, walk, dice, {}, 6);
    ASSERT_TRUE(step.has_value());
    EXPECT_GT(GuitarVoicer::midiOf((*step)[1]), GuitarVoicer::midiOf(start[1]));
    EXPECT_TRUE(walk.upwards);
}

TEST(GuitarSixthsTest, ShellGripFallsBackToTheVoicer)
{
    const ChordTones d7 = *ChordTones::make("D7");
    const Grip fallback{{5, 5}, {4, 4}, {3, 5}};
    // The callback returns an empty grip, so a result of three notes cannot be its answer passed
    // straight on.
    const Grip shell =
        GuitarPart::shellGrip(d7, fallback, 5, std::nullopt, 1, [](GuitarVoicer::Style) { return Grip{}; });
    EXPECT_EQ(shell.size(), 3U);
    // A power chord has no third for a shell: the voicer's shell shape plays it.
    const Grip power = GuitarPart::shellGrip(*ChordTones::make("D5"), fallback, 5, std::nullopt, 0,
                                             [](GuitarVoicer::Style) { return Grip{}; });
    // The expected grip is voiced with the same fallback as its reference, because the voicer's
    // choice depends on the grip it starts from.
    EXPECT_EQ(power, *GuitarVoicer::voice(*ChordTones::make("D5"), GuitarVoicer::Style::shell, fallback, 0, 0,
                                          true));
}

} // namespace
} // namespace qv
