#pragma once

#include "QuorvalenModels/Theory/ScaleCategory.h"

#include <MusicTheory/LibraryScaleSpelling.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qv {

/// An entry of the scale library: intervals above a tonic, with French display texts. Library
/// scales have no tonic; every query takes one as a pitch class. Ids are a stored format.
struct Scale {
    std::string id;
    std::string name;
    ScaleCategory category = ScaleCategory::major;
    std::vector<int> intervals;       ///< semitones above the tonic, ascending, from 0, below 12
    std::vector<std::string> degrees; ///< one label per interval ("1", "♭3", "♯4", "𝄫7")
    std::string formula;
    std::string description;
    std::vector<std::string> applications;
    std::vector<std::string> relatedChords;
    std::string tips;

    bool operator==(const Scale&) const = default;

    /// The 69 library scales, category by category. Built once. [any thread]
    static const std::vector<Scale>& all();
    /// The scale with exactly this id (case and spaces count); null when there is none. [any thread]
    static const Scale* withID(std::string_view id);
    /// The library scales of a category, in library order. [any thread]
    static const std::vector<Scale>& inCategory(ScaleCategory category);
    using CategoryGroup = std::pair<ScaleCategory, std::reference_wrapper<const std::vector<Scale>>>;
    /// Every category that has scales, in declaration order, with its scales. [any thread]
    static std::vector<CategoryGroup> byCategory();

    /// (tonic + interval) mod 12 for each interval, in interval order.
    std::vector<int> pitchClasses(int tonic) const;
    /// Whether the pitch (a MIDI note or pitch class) is in the scale on this tonic.
    bool contains(int pitch, int tonic) const;
    /// The position in `intervals` and `degrees` of the pitch; none outside the scale.
    std::optional<std::size_t> degreeIndex(int pitch, int tonic) const;

    /// `pitchClasses` of the library scale with that id; empty for an unknown id. [any thread]
    static std::vector<int> pitchClassesForID(std::string_view id, int tonic);
    /// Whether any integer pitch (−1 counts as 11) is in that library scale; false for an unknown id.
    static bool containsForID(int pitch, std::string_view id, int tonic);
    /// The degree label of the pitch in that library scale; none for an unknown id or a pitch
    /// outside the scale.
    static std::optional<std::string> degreeLabel(int pitch, std::string_view id, int tonic);

    /// The scale as a music scale on a root pitch class, when one of the 21 modes fits it (by id,
    /// else by its intervals). [any thread]
    std::optional<MusicScale> musicScale(int root, bool preferFlats) const;
    /// The interval that spells each of the scale's offsets.
    IntervalMap intervalMap() const;
    /// The scale's tones spelled from a spelled root, by pitch class.
    SpellingMap spellingMap(const Note& root) const;
    /// The spelling on a root pitch class with the fewer accidentals; a tie takes flats.
    SpellingMap preferredSpellingMap(int root) const;
};

} // namespace qv
