#pragma once

#include "QuorvalenModels/Draft/ScoreDraft.h"

#include <QString>

namespace qv {

class Localizer;

// The texts of the editor palette's keys and lines. [main thread]
namespace PaletteTexts {

// "2 beats": the plural variant of "scores.beats" for the count in the user's language,
// else its "other" variant, else the plain key, filled with the compact count.
QString beats(double count, const Localizer& localizer);
QString beats(double count);
// The length of a figure counted in units of the opening signature's beat.
double beatsOf(const NotatedDuration& figure, const Score& score);
// Why notes could not be grouped, as the refusal line says it.
QString groupRefusal(const ScoreDraft::TupletRefusal& refusal);
// "Quarter rest · 1 beat".
QString restKeyHelp(const NotatedDuration& figure, const Score& score);
// "Triplet — three in the time of two".
QString groupKeyHelp(const Tuplet& tuplet);

} // namespace PaletteTexts

} // namespace qv
