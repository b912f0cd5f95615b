#pragma once

#include "QuorvalenModels/Score/Articulation.h"

#include <string>
#include <vector>

namespace qv {

// What the articulation popover offers for the current articulation: one choice per case
// of each axis, the other axis kept as it is. [any thread]
namespace ArticulationChoices {

struct Choice {
    Articulation applied;
    std::string labelKey;
    bool selected = false;
};

std::vector<Choice> attacks(const Articulation& current);
std::vector<Choice> lengths(const Articulation& current);
// The row's glyph: the current articulation, or an accent while nothing is set.
Articulation rowGlyph(const Articulation& current);

} // namespace ArticulationChoices

} // namespace qv
