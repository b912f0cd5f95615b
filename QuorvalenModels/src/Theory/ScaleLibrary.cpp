/*
 * Builds the scale library on first use and answers which scales exist and which pitches they hold
 * on a given tonic. One builder per category fills a list, all() copies those lists into a joined
 * one, and withID searches that. The functions taking an id look the scale up and pass the work to
 * the instance methods. The lists are constant and static, so references and pointers into them
 * stay valid until static destruction at exit.
 */
#include "QuorvalenModels/Theory/Scale.h"

#include "ScaleLibraryData.h"

#include <MusicTheory/PitchClass.h>

#include <algorithm>
#include <array>

namespace qv {

namespace {

using Builder = std::vector<Scale> (*)();

// The position is the category's enum value, so the order must match the enumerators. An entry
// left out would be a null pointer, called as soon as the lists are built.
constexpr std::array<Builder, scaleCategoryCount> builders{
    ScaleLibraryData::majorScales,
    ScaleLibraryData::minorScales,
    ScaleLibraryData::pentatonicScales,
    ScaleLibraryData::modesMajorScales,
    ScaleLibraryData::modesMinorHarmonicScales,
    ScaleLibraryData::modesMinorMelodicScales,
    ScaleLibraryData::bluesScales,
    ScaleLibraryData::bebopScales,
    ScaleLibraryData::symmetricScales,
    ScaleLibraryData::exoticScales,
    ScaleLibraryData::ethnicScales,
    ScaleLibraryData::otherScales,
};

} // namespace

const std::vector<Scale>& Scale::inCategory(ScaleCategory category)
{
    // Each list is built once, on first use, safely from any thread.
    static const std::array<std::vector<Scale>, scaleCategoryCount> lists = [] {
        std::array<std::vector<Scale>, scaleCategoryCount> built;
        // The first call fills the lists of all the categories, whichever one was asked for.
        for (std::size_t index = 0; index < built.size(); ++index) {
            built[index] = builders[index]();
        }
        return built;
    }();
    return lists[static_cast<std::size_t>(category)];
}

const std::vector<Scale>& Scale::all()
{
    static const std::vector<Scale> library = [] {
        std::vector<Scale> joined;
        for (const ScaleCategory category : allScaleCategories()) {
            const auto& scales = inCategory(category);
            // The scales are copied, so a pointer from withID and an element of inCategory are
            // different objects for the same scale; compare ids, not addresses.
            joined.insert(joined.end(), scales.begin(), scales.end());
        }
        return joined;
    }();
    return library;
}

// Scans the library in order, so the first scale wins if an id occurs twice. The result is null
// for an unknown id and is owned by the library.
const Scale* Scale::withID(std::string_view id)
{
    const auto& library = all();
    const auto found =
        std::find_if(library.begin(), library.end(), [id](const Scale& scale) { return scale.id == id; });
    return found == library.end() ? nullptr : &*found;
}

std::vector<Scale::CategoryGroup> Scale::byCategory()
{
    std::vector<CategoryGroup> groups;
    for (const ScaleCategory category : allScaleCategories()) {
        const auto& scales = inCategory(category);
        if (!scales.empty()) {
            // Passes a reference to the static list instead of a copy; categories without scales
            // are left out.
            groups.emplace_back(category, std::cref(scales));
        }
    }
    return groups;
}

std::vector<int> Scale::pitchClasses(int tonic) const
{
    std::vector<int> classes;
    classes.reserve(intervals.size());
    for (const int interval : intervals) {
        // Both parts are reduced before the sum, which keeps it small even for a tonic near the
        // integer limits. Tonic 9 with interval 4 gives 13, which is class 1. The result keeps the
        // order of the intervals, so it need not ascend.
        classes.push_back(pitchClassOf(pitchClassOf(tonic) + pitchClassOf(interval)));
    }
    return classes;
}

bool Scale::contains(int pitch, int tonic) const
{
    return degreeIndex(pitch, tonic).has_value();
}

// Returns the position in intervals, which also serves as the index into degrees. With tonic 0 and
// intervals 0, 2, 4, pitch 64 is class 4 and gives index 2; the octave plays no part.
std::optional<std::size_t> Scale::degreeIndex(int pitch, int tonic) const
{
    const int pitchClass = pitchClassOf(pitch);
    for (std::size_t index = 0; index < intervals.size(); ++index) {
        if (pitchClassOf(pitchClassOf(tonic) + pitchClassOf(intervals[index])) == pitchClass) {
            return index;
        }
    }
    return std::nullopt;
}

std::vector<int> Scale::pitchClassesForID(std::string_view id, int tonic)
{
    const Scale* scale = withID(id);
    return scale == nullptr ? std::vector<int>{} : scale->pitchClasses(tonic);
}

bool Scale::containsForID(int pitch, std::string_view id, int tonic)
{
    const Scale* scale = withID(id);
    return scale != nullptr && scale->contains(pitch, tonic);
}

// Gives nullopt in three cases: the id is unknown, the pitch is not in the scale, or the scale has
// no label at that position.
std::optional<std::string> Scale::degreeLabel(int pitch, std::string_view id, int tonic)
{
    const Scale* scale = withID(id);
    if (scale == nullptr) {
        return std::nullopt;
    }
    const auto index = scale->degreeIndex(pitch, tonic);
    if (!index || *index >= scale->degrees.size()) {
        return std::nullopt;
    }
    return scale->degrees[*index];
}

} // namespace qv
