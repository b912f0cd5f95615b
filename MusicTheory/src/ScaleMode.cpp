/*
 * Holds the table of the 21 scale modes and the lookups over it: display name, intervals above the
 * tonic, parent pattern and degree within that pattern. Mode queries go through row(), which
 * indexes the table by the mode's raw value. A second table lists the seven modes of each pattern
 * in degree order.
 */
#include "MusicTheory/ScaleMode.h"

#include <cstddef>

namespace qv {

namespace {

// One mode's fixed data. intervals holds the six tones above the tonic and leaves out the unison,
// so users of the list add the tonic themselves. parentDegree counts from 1.
struct ModeRow {
    std::string_view displayName;
    std::array<Interval, 6> intervals;
    ScalePattern pattern;
    int parentDegree;
};

// These short builders are constexpr so that the table below can be a compile-time constant and
// still read like interval shorthand.
constexpr Interval d(int number)
{
    return {number, Quality::diminished};
}
constexpr Interval m(int number)
{
    return {number, Quality::minor};
}
constexpr Interval P(int number)
{
    return {number, Quality::perfect};
}
constexpr Interval M(int number)
{
    return {number, Quality::major};
}
constexpr Interval A(int number)
{
    return {number, Quality::augmented};
}

// The interval lists are the modes' own spellings, not rotations of their patterns.
constexpr std::array<ModeRow, scaleModeCount> modeRows{{
    {"Ionian", {M(2), M(3), P(4), P(5), M(6), M(7)}, ScalePattern::major, 1},
    {"Dorian", {M(2), m(3), P(4), P(5), M(6), m(7)}, ScalePattern::major, 2},
    {"Phrygian", {m(2), m(3), P(4), P(5), m(6), m(7)}, ScalePattern::major, 3},
    {"Lydian", {M(2), M(3), A(4), P(5), M(6), M(7)}, ScalePattern::major, 4},
    {"Mixolydian", {M(2), M(3), P(4), P(5), M(6), m(7)}, ScalePattern::major, 5},
    {"Aeolian", {M(2), m(3), P(4), P(5), m(6), m(7)}, ScalePattern::major, 6},
    {"Locrian", {m(2), m(3), P(4), d(5), m(6), m(7)}, ScalePattern::major, 7},
    {"Harmonic Minor", {M(2), m(3), P(4), P(5), m(6), M(7)}, ScalePattern::harmonicMinor, 1},
    {"Locrian ♮6", {m(2), m(3), P(4), d(5), M(6), m(7)}, ScalePattern::harmonicMinor, 2},
    {"Ionian ♯5", {M(2), M(3), P(4), A(5), M(6), M(7)}, ScalePattern::harmonicMinor, 3},
    {"Dorian ♯4", {M(2), m(3), A(4), P(5), M(6), m(7)}, ScalePattern::harmonicMinor, 4},
    {"Phrygian Dominant", {m(2), M(3), P(4), P(5), m(6), m(7)}, ScalePattern::harmonicMinor, 5},
    {"Lydian ♯2", {A(2), M(3), A(4), P(5), M(6), M(7)}, ScalePattern::harmonicMinor, 6},
    {"Super Locrian ♭♭7", {m(2), m(3), d(4), d(5), m(6), d(7)}, ScalePattern::harmonicMinor, 7},
    {"Melodic Minor", {M(2), m(3), P(4), P(5), M(6), M(7)}, ScalePattern::melodicMinor, 1},
    {"Dorian ♭2", {m(2), m(3), P(4), P(5), M(6), m(7)}, ScalePattern::melodicMinor, 2},
    {"Lydian Augmented", {M(2), M(3), A(4), A(5), M(6), M(7)}, ScalePattern::melodicMinor, 3},
    {"Lydian Dominant", {M(2), M(3), A(4), P(5), M(6), m(7)}, ScalePattern::melodicMinor, 4},
    {"Mixolydian ♭6", {M(2), M(3), P(4), P(5), m(6), m(7)}, ScalePattern::melodicMinor, 5},
    {"Aeolian ♭5", {M(2), m(3), P(4), d(5), m(6), m(7)}, ScalePattern::melodicMinor, 6},
    {"Super Locrian (Altered)", {m(2), m(3), d(4), d(5), m(6), m(7)}, ScalePattern::melodicMinor, 7},
}};

const ModeRow& row(ScaleMode mode)
{
    // No bounds check is made here. The rows must stay in the order of the ScaleMode values, or
    // each lookup would describe another mode.
    return modeRows[static_cast<std::size_t>(rawIndex(mode))];
}

} // namespace

const std::array<ScaleMode, scaleModeCount>& allScaleModes()
{
    // Built once at compile time, so the returned reference stays valid for the whole run.
    static constexpr auto modes = [] {
        std::array<ScaleMode, scaleModeCount> list{};
        for (int index = 0; index < scaleModeCount; ++index) {
            // The cast relies on the enum values running from 0 without gaps.
            list[static_cast<std::size_t>(index)] = static_cast<ScaleMode>(index);
        }
        return list;
    }();
    return modes;
}

std::string_view displayName(ScalePattern pattern)
{
    // Follows the declaration order of ScalePattern, as does the list table in modes().
    constexpr std::array<std::string_view, 4> names{"Major", "Natural Minor", "Harmonic Minor",
                                                    "Melodic Minor"};
    return names[static_cast<std::size_t>(pattern)];
}

const std::array<ScaleMode, 7>& modes(ScalePattern pattern)
{
    using enum ScaleMode;
    // The second list is the major family started from aeolian. The same seven modes name major as
    // their pattern in modeRows, so asking a mode from this list for its pattern leads to major
    // and not back here.
    static constexpr std::array<std::array<ScaleMode, 7>, 4> lists{{
        {ionian, dorian, phrygian, lydian, mixolydian, aeolian, locrian},
        {aeolian, locrian, ionian, dorian, phrygian, lydian, mixolydian},
        {harmonicMinor, locrianNatural6, ionianSharp5, dorianSharp4, phrygianDominant, lydianSharp2,
         superLocrianDoubleFlat7},
        {melodicMinor, dorianFlat2, lydianAugmented, lydianDominant, mixolydianFlat6, aeolianFlat5,
         superLocrian},
    }};
    return lists[static_cast<std::size_t>(pattern)];
}

ScaleMode rootMode(ScalePattern pattern)
{
    // The first entry of each list is the mode on degree 1, so the order inside the lists matters.
    return modes(pattern).front();
}

const std::array<Interval, 6>& intervals(ScaleMode mode)
{
    return row(mode).intervals;
}

std::string_view displayName(ScaleMode mode)
{
    return row(mode).displayName;
}

ScalePattern pattern(ScaleMode mode)
{
    // Aeolian answers major here, since its row counts it as the sixth mode of that family.
    return row(mode).pattern;
}

int parentDegree(ScaleMode mode)
{
    // Mixolydian gives 5: G mixolydian has the notes of C major, whose fifth degree is G. For the
    // pattern the row names, modes(pattern)[parentDegree - 1] is the mode itself.
    return row(mode).parentDegree;
}

} // namespace qv
