#pragma once

#include "QuorvalenModels/Effects/Preset.h"

#include <array>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class PresetEngine;

// The ids of the 22 built-in pedals, in the order in which their states are captured.
inline constexpr std::array<std::string_view, 22> builtInPedalIds{
    "Noise Gate", "Compressor", "Octaver",  "Wah",    "Envelope Filter", "Boost", "Overdrive", "Distortion",
    "Fuzz",       "Chorus",     "Flanger",  "Phaser", "Tremolo",         "Delay", "Reverb",    "EQ",
    "Swarm",      "Plasma",     "Fracture", "Warp",   "Synth",           "Tape"};

bool isBuiltInPedal(std::string_view name);

// The span of a stored parameter's knob, in the processor's units; none for a key the effect does
// not store.
struct ParameterRange {
    float minimum = 0.0f;
    float maximum = 1.0f;
};
std::optional<ParameterRange> parameterRange(std::string_view effect, std::string_view key);

// Writes the stored parameters of one built-in pedal into its processor. Keys the pedal does not
// store are ignored; a value that is not finite is skipped and every other value is limited to its
// knob's span, so a damaged file cannot drive a processor out of its range. Older hertz values of
// the Plasma's "frequency" and the Synth's "filterFreq" are converted to knob positions; an
// Envelope Filter without "direction" sweeps up. [main thread]
void applyEffectParameters(std::string_view effect, const std::map<std::string, float>& parameters,
                           PresetEngine& engine);

// One state per built-in pedal that is on or whose id is in `boardIds`, in the capture order, with
// every stored parameter; then an off "Compressor" and "EQ" when they are missing. [main thread]
std::vector<EffectState> captureEffectStates(PresetEngine& engine, const std::set<std::string>& boardIds);

} // namespace qv
