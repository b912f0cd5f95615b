#pragma once

#include "QuorvalenModels/Theory/ScaleChoice.h"
#include "QuorvalenModels/Theory/ScalePalette.h"

#include <QString>

#include <string>

namespace qv {

class Localizer;

// Names the scale palette picker shows. [main thread]
namespace ScalePaletteNames {

// The flat spelling of a pitch class (D♭).
QString localizedPitchClassName(int pitchClass);
// The tonic's name and the scale's display name; the tonic alone when the scale is not in
// the library. A language that writes a key's quality in lower case after its tonic ("G
// majeur") writes the scale's name so too ("G mixolydien"), unless the name is a proper
// one of several capitalised words ("Man Gong").
QString choiceTitle(const ScaleChoice& choice);
// The scale's display name as it stands after a tonic in the localiser's language.
QString nameAfterTonic(const QString& name, const Localizer& localizer);
// The palette already holds `scaleID` on `tonic`: its catalogue row is dimmed.
bool holds(const ScalePalette& palette, const std::string& scaleID, int tonic);
// The formula a catalogue row shows; the chromatic scale's stored words are translated.
QString formulaText(const std::string& formula);

} // namespace ScalePaletteNames

} // namespace qv
