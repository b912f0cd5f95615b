/*
 * Checks the spelled note that the other music types rest on: its accidentals, letters, octave,
 * position in the circle of fifths and transposition by an interval. A note is identified by how
 * it is written, so equal pitch does not mean equal value. Operations that would need more than a
 * double accidental return an empty result instead of respelling. Interval size and naming are
 * tested alongside, because transposition needs both the letter count and the semitone count.
 */
#include "NoteText.h"

#include <MusicTheory/Note.h>

#include <gtest/gtest.h>

#include <unordered_set>

namespace qv {
namespace {

using test::note;

TEST(Accidental, OffsetsAndSymbols)
{
    // Offsets from -2 to 2 have an accidental, and 3 in either direction has none. This limit is
    // what makes some transpositions fail.
    EXPECT_EQ(accidentalFromOffset(-2), Accidental::doubleFlat);
    EXPECT_EQ(accidentalFromOffset(2), Accidental::doubleSharp);
    EXPECT_FALSE(accidentalFromOffset(3));
    EXPECT_FALSE(accidentalFromOffset(-3));
    // A double flat is two flat signs, whereas a double sharp is a single character outside the
    // basic Unicode plane and needs the eight-digit escape.
    EXPECT_EQ(symbol(Accidental::doubleFlat), "\u266D\u266D");
    EXPECT_EQ(symbol(Accidental::doubleSharp), "\U0001D12A");
    EXPECT_EQ(symbol(Accidental::natural), "\u266E");
    // In ASCII a natural is written as nothing, so a plain letter stays plain, although its
    // musical symbol is not empty.
    EXPECT_EQ(asciiSymbol(Accidental::natural), "");
    EXPECT_EQ(asciiSymbol(Accidental::doubleSharp), "x");
}

TEST(Letter, CyclesAndTables)
{
    EXPECT_EQ(next(Letter::b), Letter::c);
    EXPECT_EQ(previous(Letter::c), Letter::b);
    // Letters are counted in fifths from F, which gives F 0, C 1 and B 6, unrelated to their order
    // in the scale. Semitones are counted from C, so A is 9.
    EXPECT_EQ(fifthsPosition(Letter::f), 0);
    EXPECT_EQ(semitones(Letter::a), 9);
    EXPECT_EQ(name(Letter::g), "G");
}

TEST(Note, PitchClassAndMidi)
{
    struct Case {
        std::string_view text;
        int pitchClass;
        std::optional<int> midi;
    };
    // The octave belongs to the letter, not to the sounding pitch: C♭4 is 60 - 1 = 59, and B♯3 is
    // 59 + 1 = 60. Pitch classes wrap within 12, so C♭♭ gives 10 and B𝄪 gives 1. Without an octave
    // there is no MIDI number.
    const std::vector<Case> cases{
        {"C♭4", 11, 59},         {"B♯3", 0, 60}, {"C♭♭", 10, std::nullopt},
        {"B𝄪", 1, std::nullopt}, {"A4", 9, 69},  {"C-1", 0, 0},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(note(test.text).pitchClass(), test.pitchClass) << test.text;
        EXPECT_EQ(note(test.text).midiNumber(), test.midi) << test.text;
    }
}

TEST(Note, EqualityKeepsSpellingAndOctaveApart)
{
    EXPECT_NE(note("C♯"), note("D♭"));
    EXPECT_NE(note("E♯"), note("F"));
    EXPECT_NE(note("C"), note("C4"));
    // Five notes go in and the repeated C♯ is the sole duplicate. D♭ and the C with an octave each
    // keep their own entry.
    const std::unordered_set<Note> set{note("C♯"), note("D♭"), note("C"), note("C4"), note("C♯")};
    EXPECT_EQ(set.size(), 4u);
}

TEST(Note, FifthsPositionRoundTrip)
{
    EXPECT_EQ(note("C").fifthsPosition(), 1);
    // The position is that of the letter plus 7 for each sharp or minus 7 for each flat: F♯ is 0 +
    // 7, B♭ is 6 - 7 = -1 and C♭ is 1 - 7 = -6.
    EXPECT_EQ(note("F♯").fifthsPosition(), 7);
    EXPECT_EQ(note("B♭").fifthsPosition(), -1);
    EXPECT_EQ(note("C♭").fifthsPosition(), -6);
    EXPECT_EQ(Note::fromFifthsPosition(-14), note("F♭♭"));
    EXPECT_EQ(Note::fromFifthsPosition(20), note("B𝄪"));
    EXPECT_FALSE(Note::fromFifthsPosition(-15));
    EXPECT_FALSE(Note::fromFifthsPosition(21));
    // The range covers 35 positions, seven letters with five accidentals each, from F♭♭ to B𝄪. The
    // conversion must be reversible at each of them and must not invent an octave.
    for (int position = -14; position <= 20; ++position) {
        const auto found = Note::fromFifthsPosition(position);
        ASSERT_TRUE(found) << position;
        EXPECT_FALSE(found->octave);
        EXPECT_EQ(found->fifthsPosition(), position);
    }
}

// An empty target means that the transposed note has no spelling within a double accidental.
struct TranspositionCase {
    std::string_view from;
    Interval interval;
    std::optional<std::string_view> to;
};

// GoogleTest finds this overload through the namespace of the argument type, so it has to stay
// beside the struct. Without it, parameters would be printed as raw bytes.
void PrintTo(const TranspositionCase& transposition, std::ostream* out)
{
    *out << transposition.from << " + " << transposition.interval.shortName();
}

class NoteTransposition : public ::testing::TestWithParam<TranspositionCase> {};

TEST_P(NoteTransposition, SpellsByLetterCount)
{
    const auto& test = GetParam();
    const auto result = note(test.from).transposed(test.interval);
    // A row with a target compares the optional result directly with a note, so an empty result
    // fails the check without being dereferenced.
    if (test.to) {
        EXPECT_EQ(result, note(*test.to)) << test.from << " + " << test.interval.shortName();
    } else {
        EXPECT_FALSE(result) << test.from << " + " << test.interval.shortName();
    }
}

// The interval number fixes the letter, then the accidental makes up the semitones. B♭ plus an
// augmented sixth lands on the letter G, 10 semitones up, so it is G♯ and not A♭. C♭4 plus a major
// seventh stays in octave 4 because the letters from C to B do not cross a new C. F♭ plus a
// diminished fourth would need B with three flats, so it has no result.
INSTANTIATE_TEST_SUITE_P(WorkedExamples, NoteTransposition,
                         ::testing::Values(TranspositionCase{"C4", Interval::majorThird, "E4"},
                                           TranspositionCase{"E4", Interval::minorSecond, "F4"},
                                           TranspositionCase{"B3", Interval::minorSecond, "C4"},
                                           TranspositionCase{"C♭4", Interval::majorSeventh, "B♭4"},
                                           TranspositionCase{"F♯4", Interval::augmentedFourth, "B♯4"},
                                           TranspositionCase{"C4", {9, Quality::major}, "D5"},
                                           TranspositionCase{"C4", {15, Quality::perfect}, "C6"},
                                           TranspositionCase{"D4", {1, Quality::diminished}, "D♭4"},
                                           TranspositionCase{"C", Interval::diminishedFifth, "G♭"},
                                           TranspositionCase{"B♭", {6, Quality::augmented}, "G♯"},
                                           TranspositionCase{"G♯", {2, Quality::augmented}, "A𝄪"},
                                           TranspositionCase{"E♯", Interval::augmentedFourth, "A𝄪"},
                                           TranspositionCase{"C♭♭", Interval::diminishedFifth, std::nullopt},
                                           TranspositionCase{"F♭", {4, Quality::diminished}, std::nullopt},
                                           TranspositionCase{"B𝄪3", Interval::majorSecond, std::nullopt},
                                           TranspositionCase{"C", Interval::majorThird, "E"},
                                           TranspositionCase{"F♯3", Interval::unison, "F♯3"},
                                           TranspositionCase{"B♭2", Interval::octave, "B♭3"}));

TEST(Interval, Semitones)
{
    // A diminished interval is one semitone below perfect but two below major: an octave gives 12
    // - 1 = 11, a seventh 11 - 2 = 9. A diminished unison is therefore negative. Compound
    // intervals add 12 per octave, so a minor ninth is 13. Combinations that do not exist in
    // theory, such as a minor fourth, still return a size, and isValid is the call that tells them
    // apart.
    const std::vector<std::pair<Interval, int>> cases{
        {{1, Quality::diminished}, -1}, {{3, Quality::diminished}, 2},  {{7, Quality::diminished}, 9},
        {{8, Quality::diminished}, 11}, {{9, Quality::minor}, 13},      {{9, Quality::augmented}, 15},
        {{11, Quality::perfect}, 17},   {{11, Quality::augmented}, 18}, {{13, Quality::minor}, 20},
        {{13, Quality::major}, 21},     {{15, Quality::perfect}, 24},   {{4, Quality::minor}, 4},
        {{3, Quality::perfect}, 4},     {Interval::augmentedFourth, 6}, {Interval::diminishedFifth, 6},
    };
    for (const auto& [interval, semitones] : cases) {
        EXPECT_EQ(interval.semitones(), semitones) << interval.shortName();
    }
    // Both span 6 semitones, but they cover four and five letters, so they must not be equal.
    EXPECT_NE(Interval::augmentedFourth, Interval::diminishedFifth);
}

TEST(Interval, SimpleInvertedAndNames)
{
    // An octave counts as simple and is not reduced to a unison, while a double octave is.
    EXPECT_EQ(Interval::octave.simple(), Interval::octave);
    EXPECT_EQ((Interval{15, Quality::perfect}).simple(), Interval::unison);
    EXPECT_EQ((Interval{13, Quality::major}).simple(), Interval::majorSixth);
    EXPECT_FALSE(Interval::octave.isCompound());
    EXPECT_TRUE((Interval{9, Quality::minor}).isCompound());
    EXPECT_EQ(Interval::unison.inverted(), Interval::octave);
    EXPECT_EQ(Interval::octave.inverted(), Interval::unison);
    EXPECT_EQ(Interval::minorThird.inverted(), Interval::majorSixth);
    EXPECT_EQ(Interval::augmentedFourth.inverted(), Interval::diminishedFifth);
    // A compound interval is reduced before it is inverted: the major ninth becomes a major
    // second, whose inversion is a minor seventh.
    EXPECT_EQ((Interval{9, Quality::major}).inverted(), Interval::minorSeventh);
    EXPECT_EQ(Interval::unison.shortName(), "P1");
    EXPECT_EQ((Interval{9, Quality::major}).shortName(), "M9");
    // Steps are the interval number minus one, the count of letters to move.
    EXPECT_EQ(Interval::minorThird.steps(), 2);
    EXPECT_FALSE((Interval{4, Quality::minor}).isValid());
    EXPECT_FALSE((Interval{3, Quality::perfect}).isValid());
}

TEST(Note, MakeFromPitchClass)
{
    // Input outside 0 to 11 wraps in both directions, so -1 means 11 and 13 means 1. The remainder
    // operator in C++ keeps the sign, so negative values need extra handling. The flag chooses
    // flats when true and sharps when false.
    EXPECT_EQ(Note::makeFromPitchClass(-1, true), note("B"));
    EXPECT_EQ(Note::makeFromPitchClass(13, false), note("C♯"));
    EXPECT_EQ(Note::makeFromPitchClass(10, true), note("B♭"));
    EXPECT_EQ(Note::makeFromPitchClass(6, false), note("F♯"));
    for (int pitchClass = 0; pitchClass < 12; ++pitchClass) {
        for (const bool flats : {false, true}) {
            const Note made = Note::makeFromPitchClass(pitchClass, flats);
            EXPECT_EQ(made.pitchClass(), pitchClass);
            // Notes made from a bare pitch class use one accidental at most, whichever direction
            // is preferred.
            EXPECT_LE(std::abs(offset(made.accidental)), 1);
        }
    }
}

} // namespace
} // namespace qv
