// The spelling and neck queries of the practice state.
#include "MusicTheory/NotationCore.h"
#include "MusicTheory/PitchClass.h"
#include "Shell/Localization/NoteNaming.h"
#include "Shell/State/AppState.h"

namespace qv {

namespace {

constexpr int fingeringGridFrets = 12;
constexpr int fingeringWindowFirst = 1;
// Both ends of the window count: a root on the open string or above fret 7 is passed over.
constexpr int fingeringWindowLast = 7;
// The E and A strings of a four- or five-string bass, searched first for the root.
constexpr int preferredFingeringStrings[] = {3, 2};

bool isFlat(Accidental accidental)
{
    return accidental == Accidental::flat || accidental == Accidental::doubleFlat;
}

bool isSharp(Accidental accidental)
{
    return accidental == Accidental::sharp || accidental == Accidental::doubleSharp;
}

} // namespace

int AppState::root() const
{
    return pitchClassOf(rootNote_);
}

// The map is rebuilt only when the root note or the scale id differs from the cached key, so
// changing either needs no explicit reset. The intervals are not in the key, so one id must stand
// for one set of intervals. The returned reference points into the cache and must not be kept
// across a change of root or scale.
const SpellingMap& AppState::spellingMap() const
{
    std::string key = std::to_string(rootNote_) + "|" + selectedScale_.id;
    if (!spellingCache_ || spellingCache_->key != key)
        spellingCache_ = SpellingCache{
            std::move(key), preferredSpellingMap(selectedScale_.id, selectedScale_.intervals, root())};
    return spellingCache_->map;
}

// An accidental on the root decides alone. With a natural root the map's accidentals are counted:
// two flats and no sharps give true, a tie gives false.
bool AppState::prefersFlats() const
{
    const SpellingMap& spelling = spellingMap();
    if (const auto found = spelling.find(root());
        found != spelling.end() && found->second.accidental != Accidental::natural)
        return isFlat(found->second.accidental);
    int flats = 0, sharps = 0;
    for (const auto& [pitchClass, note] : spelling) {
        flats += isFlat(note.accidental) ? 1 : 0;
        sharps += isSharp(note.accidental) ? 1 : 0;
    }
    return flats > sharps;
}

// Notes outside the scale have no entry in the map, so they take the flat or sharp name that suits
// the scale.
std::string AppState::noteName(int pitch) const
{
    const SpellingMap& spelling = spellingMap();
    if (const auto found = spelling.find(pitchClassOf(pitch)); found != spelling.end())
        return NoteNaming::noteName(found->second);
    return NoteNaming::pitchClassName(pitchClassOf(pitch), prefersFlats());
}

std::string AppState::scaleNotesText() const
{
    std::string text;
    for (const int pitchClass : selectedScale_.pitchClasses(rootNote_)) {
        if (!text.empty())
            text += " \u2013 ";
        text += noteName(pitchClass);
    }
    return text;
}

// Rows follow the tuning's string order and a cell's index is its fret. A negative `highestFret`
// counts as 0, so each string still has its open note.
std::vector<std::vector<FretNote>> AppState::fretNotes(int highestFret) const
{
    std::vector<std::vector<FretNote>> grid;
    const int lastFret = std::max(highestFret, 0);
    for (std::size_t string = 0; string < tuning_.strings.size(); ++string) {
        std::vector<FretNote> cells;
        cells.reserve(static_cast<std::size_t>(lastFret) + 1);
        for (int fret = 0; fret <= lastFret; ++fret) {
            const int pitchClass = pitchClassOf(tuning_.strings[string] + fret);
            const auto index = selectedScale_.degreeIndex(pitchClass, rootNote_);
            std::optional<std::string> degree;
            std::optional<int> interval;
            // `degrees` and `intervals` are read by the same index; if either is too short, both
            // values stay empty.
            if (index && *index < selectedScale_.degrees.size() && *index < selectedScale_.intervals.size()) {
                degree = selectedScale_.degrees[*index];
                interval = selectedScale_.intervals[*index];
            }
            cells.emplace_back(static_cast<int>(string), fret, pitchClass,
                               selectedScale_.contains(pitchClass, rootNote_), root() == pitchClass, degree,
                               interval);
        }
        grid.push_back(std::move(cells));
    }
    return grid;
}

// Root 9 with an open note of 28 at index 3 gives fret 5, since 33 has pitch class 9. Root 4 falls
// on frets 0 and 12 there, outside the window, so index 2 is tried: open note 33 gives fret 7.
int AppState::fingeringStartFret() const
{
    const auto grid = fretNotes(fingeringGridFrets);
    // Tunings of fewer than four strings lack the preferred strings: skip them.
    for (const int string : preferredFingeringStrings) {
        if (string >= static_cast<int>(grid.size()))
            continue;
        for (const FretNote& cell : grid[static_cast<std::size_t>(string)]) {
            if (cell.isRoot && cell.fret >= fingeringWindowFirst && cell.fret <= fingeringWindowLast)
                return cell.fret;
        }
    }
    // With no root in the window, the first fretted scale note counts, searched string by string
    // from index 0.
    for (const auto& string : grid) {
        for (const FretNote& cell : string) {
            if (cell.isInScale && cell.fret >= 1)
                return cell.fret;
        }
    }
    return 1;
}

std::vector<int> AppState::openStringMIDINotes() const
{
    return tuning_.openNotes();
}

} // namespace qv
