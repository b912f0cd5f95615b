#pragma once

#include "QuorvalenModels/Score/PlayingTechniques.h"

#include <QColor>
#include <QPainterPath>
#include <QString>

#include <string_view>

class QPainter;

namespace qv {

// The technique keys' names, glyph texts and the vibrato wave. [main thread]
namespace TechniqueChoices {

// The localisation key of a single technique; empty for any other set.
std::string_view nameKey(PlayingTechniques technique);
QString localizedName(PlayingTechniques technique);
// "S" with slap, else "P" with pop, else "A.H." with an artificial harmonic; empty otherwise.
std::string_view markLabel(PlayingTechniques techniques);
// What the key of `technique` asks for: on when it is off in `current`, off when on.
bool switchesOn(PlayingTechniques current, PlayingTechniques technique);

// The wave the vibrato key shows, in a box of `width` × `height` (y down): half-waves
// 2.5 points long and 4.4 high from x = 6 on; empty when the box is 17 points wide or less.
QPainterPath vibratoWave(double width, double height);
// Strokes that wave into `box` in `colour`, 1.1 points wide with round caps: the vibrato
// key and the help page's sample of the sign draw it alike.
void drawVibratoWave(QPainter& painter, const QColor& colour, const QRectF& box);

} // namespace TechniqueChoices

} // namespace qv
