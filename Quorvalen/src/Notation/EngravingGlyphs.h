#pragma once

#include "QuorvalenModels/Notation/RhythmicValue.h"
#include "QuorvalenModels/Notation/TimeSignature.h"
#include "QuorvalenModels/Score/GrooveHit.h"
#include "QuorvalenModels/Score/PlayingTechniques.h"

#include <QColor>
#include <QFont>
#include <QPainterPath>

#include <functional>
#include <vector>

class QPainter;

namespace qv {

/// Drawing primitives the staff and the tablature share: stroked digits, rest figures,
/// the drum row and centred texts. All draw in the painter's current (scaled) space.
/// [main thread]
namespace EngravingGlyphs {

/// The outline of a digit 0-9 in the unit square (x right, y down); empty otherwise.
QPainterPath digitPath(int digit);

/// A time signature of digits `digitHeight` high: the beats centred on `upperY`, the
/// unit's denominator on `lowerY`, both centred on `centreX`.
void drawSignature(QPainter& painter, const TimeSignature& signature, double centreX, double upperY,
                   double lowerY, const QColor& colour);

/// A rest figure at `x` on a staff whose middle is `middleY`, in units of `unit` (the
/// line spacing, or half a string spacing), with `dots` dots of `dotRadius`.
void drawRest(QPainter& painter, RhythmicValue value, int dots, double x, double middleY, double unit,
              double dotRadius, const QColor& colour);

/// A row of drum hits on a line at `lineY`, in units of `unit`, from `startX` to `endX`.
void drawDrumRow(QPainter& painter, const std::vector<GrooveHit>& hits,
                 const std::function<double(double)>& xOf, double unit, double lineY, double startX,
                 double endX, const QColor& primary);

/// A font of the interface family at a pixel size and weight, with the music-sign
/// fallback behind it.
QFont font(double size, QFont::Weight weight);
/// The same with digits of one width, for the tablature's fret numbers and labels, which
/// stand in columns.
QFont monospacedFont(double size, QFont::Weight weight);
/// The bundled music-sign font at a pixel size (clef and accidentals).
QFont musicFont(double size, QFont::Weight weight = QFont::Normal);

enum class Anchor { centre, leading, bottomCentre };
/// `text` placed by its anchor at (x, y); vertically centred unless bottom-anchored.
/// Returns the text's width.
double drawText(QPainter& painter, const QString& text, const QFont& font, const QColor& colour, double x,
                double y, Anchor anchor = Anchor::centre);

/// A stroked path in one call.
void strokePath(QPainter& painter, const QPainterPath& path, const QColor& colour, double width,
                Qt::PenCapStyle cap = Qt::FlatCap, Qt::PenJoinStyle join = Qt::MiterJoin);
void fillPath(QPainter& painter, const QPainterPath& path, const QColor& colour);
/// A filled crescent between two quadratic curves over the same ends.
QPainterPath crescent(QPointF from, QPointF to, QPointF outer, QPointF inner);

/// "P.M." with its leading edge at (startX, y), then a dashed line with an end tick
/// up to `endX` when there is room for it.
void drawPalmMuteLine(QPainter& painter, double startX, double endX, double y, double fontSize,
                      const QColor& text, const QColor& line);
/// A vibrato wave from `startX` to at most `stopX` on `y`: humps 2.5 wide whose control
/// points alternate `amplitude` above and below, the first one above.
QPainterPath vibratoWave(double startX, double stopX, double y, double amplitude);

/// The letter a technique writes above a note: "S" for slap, else "P" for pop, else
/// "A.H." for an artificial harmonic; none otherwise.
const char* techniqueLetter(PlayingTechniques techniques);

/// The write cursor: a line from 6 above `top` to 6 below `bottom` and a marker 10 wide
/// pointing down onto `top`.
void drawCursor(QPainter& painter, double x, double top, double bottom, const QColor& colour);

} // namespace EngravingGlyphs

} // namespace qv
