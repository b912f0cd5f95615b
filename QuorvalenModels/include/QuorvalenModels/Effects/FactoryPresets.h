#pragma once

#include "QuorvalenModels/Effects/Preset.h"

#include <vector>

namespace qv {

/// The eight presets every user has, in menu order.
enum class FactoryPreset { practiceClean, warm, rock, funk, dub, metal, synthwave, loFi };

/// Made once per run on first use and shared; never stored. Their ids and dates differ from run to
/// run, so a factory preset is recognised across runs by its name. [any thread]
const std::vector<Preset>& factoryPresets();
const Preset& factoryPreset(FactoryPreset which);

} // namespace qv
