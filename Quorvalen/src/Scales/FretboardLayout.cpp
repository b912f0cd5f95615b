/*
 * Works out what the neck shows: marker positions, inlay frets, finger numbers, the marker list
 * and a spoken summary. The marker list starts from the visible notes, which leave out notes
 * outside the scale and, with a chord position picked, notes off its placements. Nothing is kept
 * between calls, so a result holds for the state it was read from. A string's index must mean the
 * same string in the notes, the open pitches and the chord placements.
 */
#include "Scales/FretboardLayout.h"

#include "Scales/ScaleTexts.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/State/AppState.h"

#include <algorithm>

namespace qv {

QPointF FretboardGeometry::markerCentre(int string, int fret, int stringCount, bool leftHanded) const
{
    // Subtracting half a fret puts the marker in the middle of its cell. With the default sizes,
    // string 0 at fret 3 of six strings lies at (202, 30); left-handed both axes flip, giving
    // (982, 190).
    const double x = fret == 0 ? startX - 18 : startX + (fret - 0.5) * fretWidth;
    return {mirror(x, leftHanded), startY + row(string, stringCount, leftHanded) * stringSpacing};
}

std::vector<int> inlayFrets(int numFrets)
{
    std::vector<int> frets;
    for (int fret : {3, 5, 7, 9, 12, 15, 17, 19})
        if (fret <= numFrets)
            frets.push_back(fret);
    return frets;
}

int fingeringNumber(int fret, int startFret, bool showFingering)
{
    if (!showFingering || fret == 0)
        return 0;
    // Notes outside the four-fret box are clamped to its end fingers. From start fret 5, fret 7
    // gives 3, fret 10 gives 4 and fret 3 gives 1.
    const int distance = fret - startFret;
    if (distance < 0)
        return 1;
    return std::min(distance, 3) + 1;
}

std::vector<std::vector<FretNote>> visibleFretNotes(const AppState& state, int numFrets)
{
    std::optional<ChordPosition> position;
    if (const auto picked = state.selectedChordPosition()) {
        // Without a selected degree the list is empty, so the range check below fails and no
        // position filter applies. The picked number counts from 1, hence the subtraction for the
        // index.
        const auto positions = state.selectedDiatonicDegree()
                                   ? state.chordPositions(*state.selectedDiatonicDegree())
                                   : std::vector<ChordPosition>{};
        if (*picked >= 1 && *picked <= static_cast<int>(positions.size()))
            position = positions[static_cast<std::size_t>(*picked - 1)];
    }
    auto strings = state.fretNotes(numFrets);
    for (std::size_t string = 0; string < strings.size(); ++string) {
        auto& notes = strings[string];
        std::erase_if(notes, [&](const FretNote& note) {
            if (!note.isInScale)
                return true;
            if (!position)
                return false;
            const FretPlacement placement{static_cast<int>(string), note.fret};
            return std::find(position->placements.begin(), position->placements.end(), placement)
                   == position->placements.end();
        });
    }
    return strings;
}

std::vector<FretMarker> fretMarkers(const AppState& state, int numFrets, const std::set<int>& soundingMidis)
{
    const auto open = state.openStringMIDINotes();
    const int startFret = state.fingeringStartFret();
    std::vector<FretMarker> markers;
    const auto strings = visibleFretNotes(state, numFrets);
    for (std::size_t string = 0; string < strings.size(); ++string) {
        for (const FretNote& note : strings[string]) {
            FretMarker marker;
            marker.string = static_cast<int>(string);
            marker.fret = note.fret;
            marker.label = state.fretNoteLabel(note);
            marker.chordRoleLabel = state.chordToneLabel(note);
            marker.fingering = fingeringNumber(note.fret, startFret, state.showFingering());
            marker.isRoot = note.isRoot;
            // The bound check keeps a string without an open pitch unlit. Equal pitches light
            // together: a sounding 64 lights both an open string at 64 and fret 5 of a string at
            // 59.
            marker.isCurrentlyPlaying =
                string < open.size() && soundingMidis.contains(open[string] + note.fret);
            marker.importance = state.harmonicImportance(note);
            markers.push_back(std::move(marker));
        }
    }
    return markers;
}

std::string fretboardSummary(const AppState& state, int numFrets)
{
    std::string tuning;
    const auto& strings = state.tuning().strings;
    for (auto it = strings.rbegin(); it != strings.rend(); ++it) {
        if (!tuning.empty())
            tuning += ' ';
        tuning += spokenNoteName(*it);
    }
    int inScale = 0;
    // Counts from the unfiltered notes, so picking a chord position leaves the spoken number
    // unchanged.
    for (const auto& string : state.fretNotes(numFrets))
        inScale += static_cast<int>(
            std::count_if(string.begin(), string.end(), [](const FretNote& note) { return note.isInScale; }));
    return localizedFormat("a11y.fretboard.summary",
                           {spokenNoteName(state.rootNote()), scaleDisplayName(state.selectedScale()), tuning,
                            static_cast<std::int64_t>(inScale), static_cast<std::int64_t>(numFrets)})
        .toStdString();
}

} // namespace qv
