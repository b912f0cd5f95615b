#pragma once

#include "QuorvalenModels/Theory/FretNote.h"
#include "QuorvalenModels/Theory/HarmonicImportance.h"
#include "Shell/State/DisplaySizes.h"

#include <QPointF>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace qv {

class AppState;

// The neck's geometry in unscaled neck points: equally spaced frets, strings one
// row apart, the nut at `startX`.
struct FretboardGeometry {
    double fretWidth = 52;
    double stringSpacing = 32;
    double startX = 72;
    double startY = 30;
    int numFrets = 20;

    double boardWidth() const { return numFrets * fretWidth; }
    double naturalWidth() const { return 2 * startX + boardWidth(); }
    double naturalHeight(int stringCount) const { return startY + (stringCount - 1) * stringSpacing + 50; }
    // The drawing row of a string: the highest string on top, the lowest when left-handed.
    int row(int string, int stringCount, bool leftHanded) const
    {
        return leftHanded ? stringCount - 1 - string : string;
    }
    double mirror(double x, bool leftHanded) const { return leftHanded ? boardWidth() + 2 * startX - x : x; }
    // The centre of a note's marker: the middle of its fret cell, or left of the nut
    // for an open string.
    QPointF markerCentre(int string, int fret, int stringCount, bool leftHanded) const;
};

// The fret inlays drawn on a neck of this many frets.
std::vector<int> inlayFrets(int numFrets);

// The finger for a fretted note in a one-finger-per-fret box of four frets from
// `startFret`: 0 for an open string or when the fingering is hidden.
int fingeringNumber(int fret, int startFret, bool showFingering);

// One marker of the fretboard, with everything it paints.
struct FretMarker {
    int string = 0;
    int fret = 0;
    std::string label;
    std::optional<std::string> chordRoleLabel;
    int fingering = 0;
    bool isRoot = false;
    bool isCurrentlyPlaying = false;
    HarmonicImportance importance = HarmonicImportance::other;
};

// The in-scale notes of each string of `fretNotes` that stay visible: all of them,
// or with a chord position of the selected degree picked, only the notes at that
// position's placements. A picked number outside the degree's positions filters
// nothing.
std::vector<std::vector<FretNote>> visibleFretNotes(const AppState& state, int numFrets);

// The markers of the neck for the current state and the notes now sounding (MIDI):
// a cell is lit when its own MIDI note sounds.
std::vector<FretMarker> fretMarkers(const AppState& state, int numFrets, const std::set<int>& soundingMidis);

// The spoken summary of the neck: root, scale, tuning (lowest string first), the
// number of in-scale cells and the fret count.
std::string fretboardSummary(const AppState& state, int numFrets);

} // namespace qv
