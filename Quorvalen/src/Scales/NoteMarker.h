#pragma once

#include "QuorvalenModels/Theory/HarmonicImportance.h"

#include <QColor>
#include <QPointF>

#include <optional>
#include <string>

class QPainter;
class QWidget;

namespace qv {

class PaletteManager;

// The round marker of one note on a drawn neck.
struct NoteMarkerStyle {
    std::string label;
    std::optional<std::string> chordRoleLabel; ///< replaces the label when present
    int fingering = 0;                         ///< 1…4, 0 for none
    bool showFingering = false;
    bool isRoot = false;
    bool isCurrentlyPlaying = false;
    HarmonicImportance importance = HarmonicImportance::other;
    bool useHarmonicGradient = false;
    bool isChordSelected = false;
    double scale = 1;
};

// The fill: gold while sounding or without degree colours, else the palette's
// colour of the note's role (a tension at half opacity).
QColor noteMarkerFill(const NoteMarkerStyle& style, const PaletteManager& palette, const QWidget* widget);
// The disc's diameter: a chord or scale root is drawn larger.
double noteMarkerDiameter(const NoteMarkerStyle& style);
// The size factor of the main label: a label of three or more characters (as a reader
// counts them, so "F𝄪" is two) is drawn at 9/11 of the size of a shorter one.
double noteMarkerLabelScale(const NoteMarkerStyle& style);
// How far from its centre the marker draws: its disc, or a root's ring around it.
double noteMarkerReach(const NoteMarkerStyle& style);

// Paints the marker centred on `centre`, in the colours of `widget`'s scheme.
void paintNoteMarker(QPainter& painter, QPointF centre, const NoteMarkerStyle& style,
                     const PaletteManager& palette, const QWidget* widget);

} // namespace qv
