/*
 * Tests how library scales are spelled with letters, matched to music-theory modes and suggested
 * for chords. A spelling map goes from pitch class to note for a given root; the preferred map
 * settles which of two enharmonic roots to use. Mode tests go both by scale ID and by interval
 * pattern, since the two lookups do not recognise the same scales. The helpers at the top turn
 * short names into notes and library scales for all of these checks.
 */
#include <QuorvalenModels/Theory/ChordScaleSuggestion.h>
#include <QuorvalenModels/Theory/Scale.h>

#include <MusicTheory/NotationCore.h>

#include <gtest/gtest.h>

namespace qv {
namespace {

// Gets a note by reading the text as a bare chord name and taking its root, so the name has to be
// one the chord parser accepts.
Note root(std::string_view name)
{
    return Chord::parse(name)->root;
}

// Throws with the ID when the scale is unknown, so a mistyped ID in a test table is reported by
// name.
const Scale& scale(std::string_view id)
{
    const Scale* found = Scale::withID(id);
    if (found == nullptr) {
        throw std::invalid_argument(std::string(id));
    }
    return *found;
}

// The spelled tones in the scale's own order, written with letters.
std::string spelledTones(const Scale& library, const SpellingMap& spelling, int tonic)
{
    // Walking the scale rather than the map keeps the tones in scale order: D♭ major starts at
    // pitch class 1 and ends at 0.
    std::string text;
    for (const int pitchClass : library.pitchClasses(tonic)) {
        text += (text.empty() ? "" : " ") + displayText(spelling.at(pitchClass), NotationSystem::anglo);
    }
    return text;
}

// A scale, the pitch class of its root and the tones expected from the preferred spelling.
struct SpellingCase {
    std::string_view scaleID;
    int root;
    std::string_view tones;
};

TEST(LibraryScaleSpelling, ChosenSpellings)
{
    // The root's spelling depends on the scale: pitch class 1 is D♭ in major, but C♯ in the minor
    // pentatonic, where three sharps beat the five flats of D♭ F♭ G♭ A♭ C♭.
    const std::vector<SpellingCase> cases{
        {"major", 1, "D♭ E♭ F G♭ A♭ B♭ C"},
        {"major", 6, "G♭ A♭ B♭ C♭ D♭ E♭ F"},
        {"pentatonicMinor", 1, "C♯ E F♯ G♯ B"},
        {"pentatonicMinor", 10, "B♭ D♭ E♭ F A♭"},
        {"bluesMinor", 0, "C E♭ F G♭ G B♭"},
        {"altered", 1, "C♯ D E F G A B"},
        {"chromatic", 0, "C D♭ D E♭ E F G♭ G A♭ A B♭ B"},
        {"wholeTone", 0, "C D E G♭ A♭ B♭"},
        {"major", 0, "C D E F G A B"},
    };
    for (const auto& test : cases) {
        const Scale& library = scale(test.scaleID);
        const SpellingMap spelling = library.preferredSpellingMap(test.root);
        EXPECT_EQ(spelledTones(library, spelling, test.root), test.tones)
            << test.scaleID << " on " << test.root;
        // Equal sizes mean one spelling per interval, with no extra pitch classes in the map.
        EXPECT_EQ(spelling.size(), library.intervals.size()) << test.scaleID;
    }
}

TEST(LibraryScaleSpelling, AccidentalCountsDecideWithFlatsOnATie)
{
    const Scale& major = scale("major");
    EXPECT_EQ(accidentalCount(major.spellingMap(root("D♭"))), 5);
    EXPECT_EQ(accidentalCount(major.spellingMap(root("C♯"))), 7);
    EXPECT_EQ(accidentalCount(major.spellingMap(root("G♭"))), 6);
    EXPECT_EQ(accidentalCount(major.spellingMap(root("F♯"))), 6);
    // Six flats against six sharps is a tie, so G♭ wins over F♯.
    EXPECT_EQ(major.preferredSpellingMap(6).at(6), root("G♭"));
}

TEST(LibraryScaleSpelling, FallbackSpellingFollowsASingleFlatRoot)
{
    const Scale& altered = scale("altered");
    // On F♭ the diminished fourth would be B♭♭♭: its pitch class falls back to a flat spelling.
    const SpellingMap onFFlat = altered.spellingMap(root("F♭"));
    // F♭ is pitch class 4 and the fourth adds 4 semitones, giving 8. Only this tone falls back;
    // the minor second keeps its regular letter as G♭♭.
    EXPECT_EQ(onFFlat.at(8), root("A♭"));
    EXPECT_EQ(onFFlat.at(5), root("G♭♭"));
    // On C♭♭ the minor second would be D♭♭♭; a double-flat root falls back to sharps.
    const SpellingMap onCDoubleFlat = altered.spellingMap(root("C♭♭"));
    EXPECT_EQ(onCDoubleFlat.at(11), root("B"));
    for (const auto* spelling : {&onFFlat, &onCDoubleFlat}) {
        EXPECT_EQ(spelling->size(), 7u);
        for (const auto& [pitchClass, note] : *spelling) {
            // Whatever letter is chosen, the note must still sound at the pitch class it is stored
            // under.
            EXPECT_EQ(note.pitchClass(), pitchClass);
        }
    }
}

TEST(LibraryScaleModes, ModesOfLibraryScales)
{
    // Two IDs lead to dorian, but the way back gives just one of them, so the ID mapping is not a
    // round trip.
    EXPECT_EQ(scaleModeForScaleID("minorDorian"), ScaleMode::dorian);
    EXPECT_EQ(scaleModeForScaleID("dorian"), ScaleMode::dorian);
    EXPECT_EQ(scaleIDForMode(ScaleMode::dorian), "dorian");
    EXPECT_EQ(scaleIDForMode(ScaleMode::ionian), "major");
    EXPECT_EQ(scaleIDForMode(ScaleMode::aeolian), "minorNatural");
    // This ID has no mode of its own, yet its intervals are recognised as harmonic minor in the
    // next check.
    EXPECT_FALSE(scaleModeForScaleID("harmonicMinor1"));
    EXPECT_EQ(scaleModeFromIntervals(scale("harmonicMinor1").intervals), ScaleMode::harmonicMinor);
    EXPECT_EQ(scaleModeFromIntervals(scale("indian").intervals), ScaleMode::mixolydian);
    // Refused in turn: seven distinct steps that fit no mode, seven steps with a repeated root,
    // and a scale of only five steps.
    EXPECT_FALSE(scaleModeFromIntervals(std::vector<int>{0, 1, 3, 5, 7, 8, 11}));
    EXPECT_FALSE(scaleModeFromIntervals(std::vector<int>{0, 0, 2, 4, 5, 7, 9}));
    EXPECT_FALSE(scaleModeFromIntervals(scale("pentatonicMinor").intervals));
    // Every mode's library scale exists and maps back to a scale of the same tones.
    for (const ScaleMode mode : allScaleModes()) {
        const Scale* library = Scale::withID(scaleIDForMode(mode));
        ASSERT_NE(library, nullptr) << scaleIDForMode(mode);
        EXPECT_EQ(library->musicScale(0, false)->mode, mode);
    }
}

TEST(LibraryScaleModes, MusicScaleOfALibraryScale)
{
    // The flag selects the flat name of the tonic, D♭ rather than C♯. A tonic of 13 is reduced to
    // 1 first.
    EXPECT_EQ(scale("minorMelodic").musicScale(1, true), (MusicScale{root("D♭"), ScaleMode::melodicMinor}));
    EXPECT_EQ(scale("dorian").musicScale(13, false), (MusicScale{root("C♯"), ScaleMode::dorian}));
    EXPECT_FALSE(scale("pentatonicMinor").musicScale(0, false));
    EXPECT_FALSE(scale("minorNeapolitan").musicScale(0, false));
    // A five-note scale has no music scale but is still spelled.
    EXPECT_EQ(scale("pentatonicMinor").spellingMap(root("A")).size(), 5u);
}

TEST(LibraryScaleModes, IntervalMaps)
{
    const IntervalMap pentatonic = scale("pentatonicMinor").intervalMap();
    // The pentatonic borrows the whole aeolian map, including steps it does not itself contain;
    // the blues scale gets the chromatic map.
    EXPECT_EQ(pentatonic, intervalMap(ScaleMode::aeolian));
    EXPECT_EQ(scale("bluesMinor").intervalMap(), chromaticIntervalMap());
    EXPECT_EQ(chromaticIntervalMap()[6], Interval::diminishedFifth);
    const IntervalMap lydian = intervalMap(ScaleMode::lydian);
    // Six semitones are named by context: augmented fourth in lydian, diminished fifth in the
    // chromatic map. Steps outside the mode stay empty.
    EXPECT_EQ(lydian[6], Interval::augmentedFourth);
    EXPECT_FALSE(lydian[5]);
}

TEST(ChordScaleSuggestion, PrimaryModeScaleOnTheRoot)
{
    // The chord quality picks the scale and the chord root becomes the tonic: Ebm gives dorian on
    // 3, and F#7alt gives altered on 6.
    const std::vector<std::pair<std::string_view, ScaleChoice>> cases{
        {"C7", {"mixolydian", 0}},  {"Am7", {"dorian", 9}}, {"Bm7b5", {"locrian", 11}},
        {"Cmaj7", {"major", 0}},    {"Ebm", {"dorian", 3}}, {"G7b9", {"phrygianDominant", 7}},
        {"F#7alt", {"altered", 6}},
    };
    for (const auto& [text, choice] : cases) {
        EXPECT_EQ(suggestedScale(*Chord::parse(text)), choice) << text;
    }
}

} // namespace
} // namespace qv
