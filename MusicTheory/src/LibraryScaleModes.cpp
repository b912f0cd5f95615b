/*
 * Links the library's scale ids to ScaleMode in both directions and recognises a mode from bare
 * semitone offsets. libraryMusicScale tries the id first and reads the offsets when the id is
 * unknown, then builds a scale on the given root. Offsets are compared as sets of pitch classes,
 * so their order and octave do not matter.
 */
#include "MusicTheory/LibraryScaleSpelling.h"

#include "MusicTheory/PitchClass.h"

#include <algorithm>
#include <bitset>

namespace qv {

namespace {

// Several ids may name one mode, so going from id to mode and back can change the id: "ionian"
// comes back as "major".
struct IdMode {
    std::string_view scaleID;
    ScaleMode mode;
};

using enum ScaleMode;

// "harmonicMinor" and "melodicMinor" are not library ids (the library says "harmonicMinor1" and
// "melodicMinor1"); those two scales find their mode from their offsets.
constexpr std::array<IdMode, 26> modesByScaleID{{
    {"major", ionian},
    {"ionian", ionian},
    {"dorian", dorian},
    {"phrygian", phrygian},
    {"lydian", lydian},
    {"mixolydian", mixolydian},
    {"aeolian", aeolian},
    {"locrian", locrian},
    {"minorNatural", aeolian},
    {"minorHarmonic", harmonicMinor},
    {"minorMelodic", melodicMinor},
    {"minorDorian", dorian},
    {"harmonicMinor", harmonicMinor},
    {"dorianSharp4", dorianSharp4},
    {"phrygianDominant", phrygianDominant},
    {"lydianSharp2", lydianSharp2},
    {"melodicMinor", melodicMinor},
    {"dorianFlat2", dorianFlat2},
    {"lydianAugmented", lydianAugmented},
    {"lydianDominant", lydianDominant},
    {"mixolydianFlat6", mixolydianFlat6},
    {"locrianNat6", locrianNatural6},
    {"ionianAugmented", ionianSharp5},
    {"superLocrianDiminished", superLocrianDoubleFlat7},
    {"locrianNat2", aeolianFlat5},
    {"altered", superLocrian},
}};

// Indexed by rawIndex, so the order must match the ScaleMode values and change together with them.
// Each id here also appears in modesByScaleID, which lets it read back as the same mode.
constexpr std::array<std::string_view, scaleModeCount> scaleIDsByMode{
    "major",           "dorian",
    "phrygian",        "lydian",
    "mixolydian",      "minorNatural",
    "locrian",         "minorHarmonic",
    "locrianNat6",     "ionianAugmented",
    "dorianSharp4",    "phrygianDominant",
    "lydianSharp2",    "superLocrianDiminished",
    "minorMelodic",    "dorianFlat2",
    "lydianAugmented", "lydianDominant",
    "mixolydianFlat6", "locrianNat2",
    "altered"};

std::bitset<12> pitchClassSet(std::span<const int> offsets)
{
    std::bitset<12> set;
    for (const int offset : offsets) {
        set.set(static_cast<std::size_t>(pitchClassOf(offset)));
    }
    return set;
}

std::bitset<12> modeSet(ScaleMode mode)
{
    std::bitset<12> set;
    // intervals() leaves out the unison, so the root is added by hand. Offsets without a 0
    // therefore match no mode.
    set.set(0);
    for (const auto& interval : intervals(mode)) {
        set.set(static_cast<std::size_t>(pitchClassOf(interval.semitones())));
    }
    return set;
}

} // namespace

std::optional<ScaleMode> scaleModeForScaleID(std::string_view scaleID)
{
    for (const auto& entry : modesByScaleID) {
        if (entry.scaleID == scaleID) {
            return entry.mode;
        }
    }
    return std::nullopt;
}

std::string_view scaleIDForMode(ScaleMode mode)
{
    return scaleIDsByMode[static_cast<std::size_t>(rawIndex(mode))];
}

std::optional<ScaleMode> scaleModeFromIntervals(std::span<const int> offsets)
{
    // The count is taken before duplicates merge. Seven offsets with a repeat pass this check but
    // fill fewer than seven bits, and so match nothing; a list that also names the octave has
    // eight and is rejected here.
    if (offsets.size() != 7) {
        return std::nullopt;
    }
    const auto offsetSet = pitchClassSet(offsets);
    for (const ScaleMode mode : allScaleModes()) {
        // Offsets 0, 2, 3, 5, 7, 9, 10 give the dorian set.
        if (modeSet(mode) == offsetSet) {
            return mode;
        }
    }
    return std::nullopt;
}

std::optional<MusicScale> libraryMusicScale(std::string_view scaleID, std::span<const int> offsets,
                                            int rootPitchClass, bool preferFlats)
{
    auto mode = scaleModeForScaleID(scaleID);
    // A known id wins even when the offsets describe another scale.
    if (!mode) {
        mode = scaleModeFromIntervals(offsets);
    }
    if (!mode) {
        return std::nullopt;
    }
    return MusicScale{Note::makeFromPitchClass(rootPitchClass, preferFlats), *mode};
}

} // namespace qv
