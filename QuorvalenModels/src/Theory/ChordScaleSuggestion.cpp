/*
 * Proposes the scale of a chord symbol's primary mode, set on the chord's root, or nothing when
 * the library has no scale with that id.
 */
#include "QuorvalenModels/Theory/ChordScaleSuggestion.h"

#include "QuorvalenModels/Theory/Scale.h"

namespace qv {

std::optional<ScaleChoice> suggestedScale(const Chord& chord)
{
    const auto scaleID = scaleIDForMode(chord.symbol.primaryScaleMode());
    if (Scale::withID(scaleID) == nullptr) {
        return std::nullopt;
    }
    return ScaleChoice{std::string(scaleID), chord.root.pitchClass()};
}

} // namespace qv
