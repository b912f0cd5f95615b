/*
 * Chooses note names for library scales. An interval map gives each of the twelve semitone
 * distances an interval, or leaves it empty; spellingMap transposes the root by those intervals
 * and keys the resulting notes by pitch class. preferredSpellingMap does this for the sharp and
 * the flat name of a root and keeps the one with fewer accidentals.
 */
#include "MusicTheory/LibraryScaleSpelling.h"

#include "MusicTheory/PitchClass.h"

#include <cstdlib>

namespace qv {

namespace {

bool spellsEvery(const IntervalMap& map, std::span<const int> offsets)
{
    // An empty offset list passes, so with an unknown id it takes the first candidate, ionian.
    for (const int offset : offsets) {
        if (!map[static_cast<std::size_t>(pitchClassOf(offset))]) {
            return false;
        }
    }
    return true;
}

} // namespace

IntervalMap intervalMap(ScaleMode mode)
{
    // Distances outside the mode stay empty, and callers must check for that.
    IntervalMap map{};
    map[0] = Interval::unison;
    for (const auto& interval : intervals(mode)) {
        map[static_cast<std::size_t>(pitchClassOf(interval.semitones()))] = interval;
    }
    return map;
}

const IntervalMap& chromaticIntervalMap()
{
    // Every slot is filled, so this map can serve any scale; distance 6 is a diminished fifth.
    static const IntervalMap map{Interval::unison,          Interval::minorSecond,  Interval::majorSecond,
                                 Interval::minorThird,      Interval::majorThird,   Interval::perfectFourth,
                                 Interval::diminishedFifth, Interval::perfectFifth, Interval::minorSixth,
                                 Interval::majorSixth,      Interval::minorSeventh, Interval::majorSeventh};
    return map;
}

IntervalMap libraryIntervalMap(std::string_view scaleID, std::span<const int> offsets)
{
    if (const auto mode = scaleModeForScaleID(scaleID)) {
        return intervalMap(*mode);
    }
    if (const auto mode = scaleModeFromIntervals(offsets)) {
        return intervalMap(*mode);
    }
    // Scales that fit no mode are spelled through the first common mode that holds all their
    // tones: the minor pentatonic reads as aeolian.
    using enum ScaleMode;
    // The order decides when several modes fit: 0, 2, 4, 7, 9 also lies in mixolydian and lydian
    // but is spelled as ionian. A scale with 0, 3, 5, 6, 7, 10 fits none and gets the chromatic
    // map.
    for (const ScaleMode candidate :
         {ionian, aeolian, dorian, mixolydian, lydian, phrygian, harmonicMinor, melodicMinor}) {
        const IntervalMap map = intervalMap(candidate);
        if (spellsEvery(map, offsets)) {
            return map;
        }
    }
    return chromaticIntervalMap();
}

SpellingMap spellingMap(std::string_view scaleID, std::span<const int> offsets, const Note& root)
{
    const IntervalMap map = libraryIntervalMap(scaleID, offsets);
    const bool preferFlats = root.accidental == Accidental::flat;
    SpellingMap spelling;
    for (const int offset : offsets) {
        const int distance = pitchClassOf(offset);
        std::optional<Note> note;
        if (const auto& interval = map[static_cast<std::size_t>(distance)]) {
            note = root.transposed(*interval);
        }
        // Still empty when the mode lacks this distance or the interval's letter would need too
        // many accidentals. A plain name for the pitch class stands in, so no tone is dropped.
        if (!note) {
            note = Note::makeFromPitchClass(root.pitchClass() + distance, preferFlats);
        }
        spelling.insert_or_assign(note->pitchClass(), *note);
    }
    return spelling;
}

int accidentalCount(const SpellingMap& spelling)
{
    int count = 0;
    for (const auto& [pitchClass, note] : spelling) {
        // A double sharp or double flat counts as two.
        count += std::abs(offset(note.accidental));
    }
    return count;
}

SpellingMap preferredSpellingMap(std::string_view scaleID, std::span<const int> offsets, int rootPitchClass)
{
    const Note sharpRoot = Note::makeFromPitchClass(rootPitchClass, false);
    const Note flatRoot = Note::makeFromPitchClass(rootPitchClass, true);
    // Natural roots have one name, so there is nothing to compare.
    if (sharpRoot == flatRoot) {
        return spellingMap(scaleID, offsets, sharpRoot);
    }
    SpellingMap sharps = spellingMap(scaleID, offsets, sharpRoot);
    SpellingMap flats = spellingMap(scaleID, offsets, flatRoot);
    // A tie goes to flats. Major on pitch class 6 has six accidentals as F♯ and as G♭, so G♭ is
    // used; natural minor on 1 has four as C♯ against eight as D♭, so C♯ is.
    return accidentalCount(sharps) < accidentalCount(flats) ? sharps : flats;
}

} // namespace qv
