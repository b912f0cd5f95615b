#pragma once

#include "Pedals/PedalSpec.h"
#include "Shell/Localization/Localizer.h"

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace qv {

// The numbers the pedal displays derive from knob values, kept apart from drawing so that they can
// be checked headless. Every function tolerates fewer values than it reads (missing ones count as 0).

// The knob value at `index`, or 0 when the pedal has fewer values.
float valueAt(const std::vector<float>& values, std::size_t index);

struct SaturationShape {
    float amount = 0;
    float level = 0;
};
// The drive curve's amount and level: "Boost" from its GAIN alone, other drives from their first
// and third knobs.
SaturationShape saturationShape(const PedalSpec& spec, const std::vector<float>& values);

// The wah's centre frequency and the top of its sweep (RANGE in values[1]).
float wahTop(const std::vector<float>& values);
float wahCenter(const std::vector<float>& values);

// The envelope filter's centre and its sweep (SENSITIVITY and RANGE in values[0] and values[1]).
float envelopeCenter(const std::vector<float>& values);
std::pair<float, float> envelopeSweep(const std::vector<float>& values);

struct Echo {
    float seconds = 0;
    float height = 0; // fraction of the full bar
};
// The delay's echoes within `seconds`: TIME (ms), FEEDBACK and MIX in values[0..2].
std::vector<Echo> delayEchoes(const std::vector<float>& values, float seconds);

// The dynamics body's gain-reduction level 0...1, worked in single precision from the knob
// settings.
float gainReductionLevel(const PedalSpec& spec, const std::vector<float>& values, bool isOn);
// Whether segment i (0...9) of the gain-reduction meter is lit.
bool gainReductionSegmentLit(float level, int segment);

// The reverb display's legend: PRE-DELAY (ms, values[3]) and DECAY (s, values[0], at least 0.1),
// the decay with the decimal mark of the app's language.
QString reverbLegend(const std::vector<float>& values, const Localizer& localizer = Localizer::shared());

// The caption of the large display.
QString displayCaption(const PedalSpec& spec, const std::vector<float>& values);

} // namespace qv
