#pragma once

#include "QuorvalenModels/Effects/Preset.h"

#include <vector>

namespace qv {

// JSON has no form for NaN or infinity: one such value would be written as null and make the
// whole stored list unreadable. These drop non-finite effect parameters and put a non-finite
// amplifier control back to the middle of its knob. [any thread]
std::vector<EffectState> withFiniteParameters(std::vector<EffectState> effects);
Preset withFiniteValues(Preset preset);

// A preset read from a file: a user preset with finite values and every amplifier control on its
// knob (0...1).
Preset sanitizedImport(Preset preset);

} // namespace qv
