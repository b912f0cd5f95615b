/*
 * Carries knob values between display units and the rack's parameters. Reading falls back to the
 * pristine rack while no engine is live; writing then reaches no rack.
 */
#include "Pedals/PedalKnob.h"

#include "Pedals/PedalRackAccess.h"

#include "QuorvalenAudio/Pedalboard/EffectRack.h"

#include <algorithm>
#include <cmath>

namespace qv {

float PedalKnob::get() const
{
    const EffectRack* live = PedalRackAccess::current().liveRack();
    return conversion.displayed(parameter.read(live ? *live : pristineRack()));
}

void PedalKnob::set(float value) const
{
    // NaN would pass through clamped() and reach the processor.
    if (std::isnan(value))
        return;
    PedalRackAccess& access = PedalRackAccess::current();
    // Clamps before converting, because the limits are in display units.
    if (EffectRack* live = access.liveRack())
        parameter.write(*live, conversion.parameter(clamped(value)));
    // Sent even when there was no live rack to write to.
    access.parametersChanged();
}

float PedalKnob::clamped(float value) const
{
    if (std::isnan(value))
        return value;
    return std::min(std::max(value, lower), upper);
}

std::vector<float> currentValues(const std::vector<PedalKnob>& knobs)
{
    std::vector<float> values;
    values.reserve(knobs.size());
    for (const PedalKnob& knob : knobs)
        values.push_back(knob.get());
    return values;
}

const std::vector<PedalKnob>* PedalKnob::knobs(const QString& pedalId)
{
    const auto& all = table();
    // find() leaves the shared table untouched for an unknown identifier.
    const auto found = all.find(pedalId);
    return found == all.end() ? nullptr : &found->second;
}

} // namespace qv
