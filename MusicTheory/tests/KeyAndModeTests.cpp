/*
 * Checks the scale mode tables against independent columns of sizes and spellings, then the key
 * calculations built on spelled tonics. Modes are tied to a parent pattern and a degree within it,
 * and the tests follow that link in both directions. Keys ignore the octave of their tonic, count
 * their signature in fifths and derive related keys by transposing or by switching mode.
 */
#include "NoteText.h"

#include <MusicTheory/Key.h>
#include <MusicTheory/ScaleMode.h>

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::note;

TEST(ScaleMode, TablesAreConsistent)
{
    // Each row holds the semitones from the tonic to the second through seventh notes. Rows are
    // found by rawIndex, so adding or reordering modes means changing both columns in step.
    const std::vector<std::array<int, 6>> semitoneColumn{
        {2, 4, 5, 7, 9, 11}, {2, 3, 5, 7, 9, 10}, {1, 3, 5, 7, 8, 10}, {2, 4, 6, 7, 9, 11},
        {2, 4, 5, 7, 9, 10}, {2, 3, 5, 7, 8, 10}, {1, 3, 5, 6, 8, 10}, {2, 3, 5, 7, 8, 11},
        {1, 3, 5, 6, 9, 10}, {2, 4, 5, 8, 9, 11}, {2, 3, 6, 7, 9, 10}, {1, 4, 5, 7, 8, 10},
        {3, 4, 6, 7, 9, 11}, {1, 3, 4, 6, 8, 9},  {2, 3, 5, 7, 9, 11}, {1, 3, 5, 7, 9, 10},
        {2, 4, 6, 8, 9, 11}, {2, 4, 6, 7, 9, 10}, {2, 4, 5, 7, 8, 10}, {2, 3, 5, 6, 8, 10},
        {1, 3, 4, 6, 8, 10}};
    // The spellings, not only the sizes: they decide the letters of every scale note.
    const std::vector<std::string_view> spellingColumn{
        "M2 M3 P4 P5 M6 M7", "M2 m3 P4 P5 M6 m7", "m2 m3 P4 P5 m6 m7", "M2 M3 A4 P5 M6 M7",
        "M2 M3 P4 P5 M6 m7", "M2 m3 P4 P5 m6 m7", "m2 m3 P4 d5 m6 m7", "M2 m3 P4 P5 m6 M7",
        "m2 m3 P4 d5 M6 m7", "M2 M3 P4 A5 M6 M7", "M2 m3 A4 P5 M6 m7", "m2 M3 P4 P5 m6 m7",
        "A2 M3 A4 P5 M6 M7", "m2 m3 d4 d5 m6 d7", "M2 m3 P4 P5 M6 M7", "m2 m3 P4 P5 M6 m7",
        "M2 M3 A4 A5 M6 M7", "M2 M3 A4 P5 M6 m7", "M2 M3 P4 P5 m6 m7", "M2 m3 P4 d5 m6 m7",
        "m2 m3 d4 d5 m6 m7"};
    ASSERT_EQ(allScaleModes().size(), 21u);
    for (const ScaleMode mode : allScaleModes()) {
        const auto index = static_cast<std::size_t>(rawIndex(mode));
        const auto& row = semitoneColumn[index];
        std::string spelling;
        for (std::size_t degree = 0; degree < 6; ++degree) {
            EXPECT_TRUE(intervals(mode)[degree].isValid());
            EXPECT_EQ(intervals(mode)[degree].semitones(), row[degree]) << displayName(mode);
            // The separator is skipped for the first interval so that the joined text matches the
            // column exactly. Size alone would miss an error: a diminished fourth and a major
            // third both span 4 semitones but lead to different letters.
            spelling += (degree == 0 ? "" : " ") + intervals(mode)[degree].shortName();
        }
        EXPECT_EQ(spelling, spellingColumn[index]) << displayName(mode);
        const auto& family = modes(pattern(mode));
        // Parent degrees start at 1 and array positions at 0, hence the subtraction. Going from a
        // mode to its family and back by degree must return the same mode.
        EXPECT_EQ(family[static_cast<std::size_t>(parentDegree(mode) - 1)], mode) << displayName(mode);
        // No mode reports natural minor as its parent. Aeolian belongs to the major family at
        // degree 6, whereas it sits at index 0 of the natural minor family, so the lookup above
        // would fail for it under that parent.
        EXPECT_NE(pattern(mode), ScalePattern::naturalMinor);
    }
    EXPECT_EQ(parentDegree(ScaleMode::aeolian), 6);
    EXPECT_EQ(rootMode(ScalePattern::naturalMinor), ScaleMode::aeolian);
    using enum ScaleMode;
    // Natural minor reuses the seven major modes, rotated to begin with aeolian.
    EXPECT_EQ(modes(ScalePattern::naturalMinor),
              (std::array<ScaleMode, 7>{aeolian, locrian, ionian, dorian, phrygian, lydian, mixolydian}));
    EXPECT_EQ(displayName(ScaleMode::superLocrianDoubleFlat7), "Super Locrian ♭♭7");
    EXPECT_EQ(displayName(ScaleMode::locrianNatural6), "Locrian ♮6");
    EXPECT_EQ(displayName(ScalePattern::naturalMinor), "Natural Minor");
}

TEST(Key, ConstructionDropsTheOctave)
{
    // The constructor discards the octave, so keys written with and without one compare equal.
    EXPECT_EQ(Key(note("G♯4"), KeyMode::major), Key(note("G♯"), KeyMode::major));
    EXPECT_FALSE(Key(note("G♯4"), KeyMode::major).tonic.octave);
    EXPECT_EQ(Key::defaultKey, Key::cMajor);
}

TEST(Key, Fifths)
{
    // A minor key counts the signature of its relative major, so A minor has 0 and A♯ minor 7. G♯
    // major needs 8 sharps: fifths still reports that number, but the signature is not standard
    // because it lies outside -7 to 7.
    const std::vector<std::tuple<std::string_view, KeyMode, int>> cases{
        {"C", KeyMode::major, 0},   {"A", KeyMode::minor, 0},   {"G", KeyMode::major, 1},
        {"F", KeyMode::major, -1},  {"E♭", KeyMode::major, -3}, {"C♯", KeyMode::major, 7},
        {"C♭", KeyMode::major, -7}, {"A♯", KeyMode::minor, 7},  {"G♯", KeyMode::major, 8},
    };
    for (const auto& [tonic, mode, fifths] : cases) {
        const Key key(note(tonic), mode);
        EXPECT_EQ(key.fifths(), fifths) << key.name();
        EXPECT_EQ(key.hasStandardSignature(), fifths >= -7 && fifths <= 7) << key.name();
    }
}

TEST(Key, RelativeParallelAndName)
{
    EXPECT_EQ(Key::cMajor.relative(), Key::aMinor);
    EXPECT_EQ(Key::aMinor.relative(), Key::cMajor);
    EXPECT_EQ(Key(note("C"), KeyMode::minor).relative(), Key(note("E♭"), KeyMode::major));
    EXPECT_EQ(Key(note("E♭"), KeyMode::major).relative(), Key(note("C"), KeyMode::minor));
    EXPECT_EQ(Key(note("D♯"), KeyMode::minor).relative(), Key(note("F♯"), KeyMode::major));
    // The relative minor lies a minor third below the tonic. From B𝄪 that would be G with three
    // sharps, which cannot be spelled, so the result is empty.
    EXPECT_FALSE(Key(note("B𝄪"), KeyMode::major).relative());
    // The parallel key keeps the tonic and changes just the mode, unlike the relative key, which
    // changes both.
    EXPECT_EQ(Key::cMajor.parallel(), Key(note("C"), KeyMode::minor));
    EXPECT_EQ(Key(note("F♯"), KeyMode::minor).name(), "F♯ minor");
    EXPECT_EQ(Key(note("B♭"), KeyMode::major).name(), "B♭ major");
    EXPECT_EQ(Key::cMajor.name(), "C major");
}

TEST(KeyMode, RawValues)
{
    EXPECT_EQ(keyModeFromRaw("major"), KeyMode::major);
    EXPECT_EQ(keyModeFromRaw("minor"), KeyMode::minor);
    // Matching is case-sensitive, and an unknown or empty text gives no value rather than a
    // default mode.
    EXPECT_FALSE(keyModeFromRaw("Major"));
    EXPECT_FALSE(keyModeFromRaw(""));
}

} // namespace
} // namespace qv
