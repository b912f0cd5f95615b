#pragma once

#include "QuorvalenModels/Theory/DisplayMode.h"
#include "QuorvalenModels/Theory/HarmonicImportance.h"
#include "QuorvalenModels/Theory/ScaleChoice.h"
#include "QuorvalenModels/Theory/Tuning.h"

#include <MusicTheory/Chord.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace qv {

// What the backing neck writes on its markers and how it colours them.
struct BackingNeckDisplay {
    DisplayMode labels = DisplayMode::intervals;
    bool colors = true;
    bool sevenths = true;

    bool operator==(const BackingNeckDisplay&) const = default;
};

// A place on the neck: a string (index into the tuning) and a fret.
struct BassPosition {
    int string = 0;
    int fret = 0;

    bool operator==(const BassPosition&) const = default;
};

// A ring over a bass-line note: the note sounding now, the next one, or a note of the bar.
struct BassMark {
    enum class Kind { now, next, bar };
    BassPosition position{};
    Kind kind = Kind::bar;

    bool operator==(const BassMark&) const = default;
};

// Sizes of the backing neck in unscaled points: frets share the width offered, between
// 34 and 70 points each, over 20 frets.
struct BackingNeckGeometry {
    static constexpr int frets = 20;
    static constexpr double stringSpacing = 32;
    static constexpr double startX = 50;
    static constexpr double startY = 30;

    int stringCount = 4;
    bool leftHanded = false;
    double fretWidth = 34;

    static BackingNeckGeometry make(int stringCount, bool leftHanded, double availableWidth);

    double fretSpan() const { return frets * fretWidth; }
    double width() const { return fretSpan() + 2 * startX; }
    double height() const { return stringSpacing * (stringCount > 1 ? stringCount - 1 : 0) + startY + 44; }
    // The x of fret line k (1…20) and of a note on fret f (on the nut for an open string),
    // before mirroring.
    double fretLineX(int fret) const { return startX + fret * fretWidth; }
    double noteX(int fret) const;
    // The y of a string's row: the first string on top, at the bottom when left-handed.
    double stringY(int string) const;
    // Mirrors an x of the right-handed neck for the left-handed one.
    double x(double rightHandedX) const { return leftHanded ? width() - rightHandedX : rightHandedX; }
};

// How the playing fretboard fits its neck into the room measured for it: the neck is laid
// out at a base width of 780 to 1500 points and scaled as a whole (0.6 to 1.15).
struct NeckSizing {
    double scale = 1;
    double baseWidth = 780;
    // The width the neck lays its frets out in.
    double availableWidth = 0;

    bool operator==(const NeckSizing&) const = default;
    static NeckSizing make(double room);
    // The header row's widest line; none before the room is measured.
    std::optional<double> headerWidth(double room) const;
    // The tab strip's bar area and the room before it for the string names, scaled with the
    // neck so that the bar spans under the neck's frets.
    double tabWidth() const;
    double tabLeading() const;
};

// One position that gets a note marker.
struct NeckSpot {
    int string = 0;
    int fret = 0;
    int pitchClass = 0;

    bool operator==(const NeckSpot&) const = default;
    int id() const { return string * 100 + fret; }
};

// The frets with position dots and emphasised numbers.
const std::set<int>& neckMarkerFrets();
// The line width of a string by index, thinnest first.
double neckStringThickness(int string);

// Everything the neck shows, compared as a whole to skip redrawing.
struct BackingNeckContent {
    Tuning tuning = Tuning::standard();
    std::optional<ScaleChoice> scale{};
    std::optional<Chord> chord{};
    bool onlyChordTones = false;
    std::vector<BassMark> bassMarks{};
    bool leftHanded = false;
    BackingNeckDisplay display{};
    double availableWidth = 0;

    bool operator==(const BackingNeckContent&) const = default;

    BackingNeckGeometry geometry() const;
    // The scale tones on every string from the open string to fret 20, string by string;
    // only the chord's tones when `onlyChordTones` and a chord is given.
    std::vector<NeckSpot> spots() const;
    // What a marker of this pitch class says under the display's labels.
    std::string label(int pitchClass) const;
    HarmonicImportance role(int pitchClass) const;
    // The role the marker is painted with after the display's colour switches.
    HarmonicImportance shownRole(int pitchClass) const;
    bool isRoot(int pitchClass) const;
};

// A diatonic degree as a Roman numeral with its quality ("ii", "vii°", "♭III+") on a
// seven-note scale; the interval label on any other scale; "" outside the scale.
std::string diatonicDegreeLabel(int pitchClass, const ScaleChoice& scale);

} // namespace qv
