/*
 * Mends preset values around file access: withFiniteValues replaces or drops what is not finite,
 * and sanitizedImport adds the limits and the user mark.
 */
#include "Presets/FiniteValues.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace qv {
namespace {

// The pointers lead into the given preset and hold only while it lives.
std::array<float*, 7> ampControls(Preset& preset)
{
    return {&preset.ampGain,  &preset.ampBass,   &preset.ampMid,  &preset.ampTreble,
            &preset.ampDrive, &preset.ampMaster, &preset.ampBlend};
}

} // namespace

std::vector<EffectState> withFiniteParameters(std::vector<EffectState> effects)
{
    for (EffectState& effect : effects)
        std::erase_if(effect.parameters, [](const auto& entry) { return !std::isfinite(entry.second); });
    return effects;
}

Preset withFiniteValues(Preset preset)
{
    for (float* control : ampControls(preset))
        if (!std::isfinite(*control))
            *control = 0.5f;
    preset.effects = withFiniteParameters(std::move(preset.effects));
    return preset;
}

Preset sanitizedImport(Preset preset)
{
    // This comes before the clamp, which would let NaN through and turn infinity into 1 instead of
    // 0.5.
    preset = withFiniteValues(std::move(preset));
    preset.isFactory = false;
    for (float* control : ampControls(preset))
        *control = std::clamp(*control, 0.0f, 1.0f);
    return preset;
}

} // namespace qv
