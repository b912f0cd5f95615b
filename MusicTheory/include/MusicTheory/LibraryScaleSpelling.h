#pragma once

#include "MusicTheory/Interval.h"
#include "MusicTheory/MusicScale.h"
#include "MusicTheory/Note.h"
#include "MusicTheory/ScaleMode.h"

#include <array>
#include <map>
#include <optional>
#include <span>
#include <string_view>

/// Library scales are stored as semitone offsets from a tonic, with no spelling. These functions
/// give them a mode where one fits and spell their tones on a root. They take the library scale's
/// id and offsets so that the theory core stays free of the library itself. [any thread]
namespace qv {

/// The interval that spells each pitch-class offset 0…11 above a tonic; unset offsets have none.
using IntervalMap = std::array<std::optional<Interval>, 12>;
/// Spelled notes by pitch class 0…11, one per distinct pitch class of a scale.
using SpellingMap = std::map<int, Note>;

/// The mode of the library ids that name one ("major" → ionian, "altered" → superLocrian …).
std::optional<ScaleMode> scaleModeForScaleID(std::string_view scaleID);
/// The library id shown for a mode; not the inverse of `scaleModeForScaleID` (ionian → "major").
std::string_view scaleIDForMode(ScaleMode mode);

/// The first mode whose seven pitch classes are exactly the offsets' (taken mod 12); none for any
/// other count of offsets or no match.
std::optional<ScaleMode> scaleModeFromIntervals(std::span<const int> offsets);

/// Offset 0 → unison, then each of the mode's intervals by its semitones mod 12.
IntervalMap intervalMap(ScaleMode mode);
/// The twelve offsets spelled m2, M2, m3, M3, P4, d5, P5, m6, M6, m7, M7 above the unison.
const IntervalMap& chromaticIntervalMap();
/// The map of the scale's mode (by id, then by offsets), else of the first common mode that spells
/// every offset, else the chromatic map.
IntervalMap libraryIntervalMap(std::string_view scaleID, std::span<const int> offsets);

/// Each tone transposed from the spelled root by its interval, or, where that fails, the plain
/// sharp or flat spelling of its pitch class (flats when the root has a single flat).
SpellingMap spellingMap(std::string_view scaleID, std::span<const int> offsets, const Note& root);
/// The sum of the absolute accidental offsets of the map's notes.
int accidentalCount(const SpellingMap& spelling);
/// The spelling of the scale on a root pitch class: a natural root is spelled as it is; otherwise
/// the sharp spelling wins only with strictly fewer accidentals than the flat one.
SpellingMap preferredSpellingMap(std::string_view scaleID, std::span<const int> offsets, int rootPitchClass);

/// The music scale of a library scale on a root pitch class, when a mode fits it.
std::optional<MusicScale> libraryMusicScale(std::string_view scaleID, std::span<const int> offsets,
                                            int rootPitchClass, bool preferFlats);

} // namespace qv
