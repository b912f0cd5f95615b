#include "Presets/EffectParameters.h"

#include "Presets/PresetEngine.h"

#include "QuorvalenAudio/Effects/BassChorusDSP.h"
#include "QuorvalenAudio/Effects/BoostDSP.h"
#include "QuorvalenAudio/Effects/CompressorDSP.h"
#include "QuorvalenAudio/Effects/DelayDSP.h"
#include "QuorvalenAudio/Effects/DistortionDSP.h"
#include "QuorvalenAudio/Effects/EQDSP.h"
#include "QuorvalenAudio/Effects/EnvelopeFilterDSP.h"
#include "QuorvalenAudio/Effects/FlangerDSP.h"
#include "QuorvalenAudio/Effects/FractureDSP.h"
#include "QuorvalenAudio/Effects/FuzzDSP.h"
#include "QuorvalenAudio/Effects/NoiseGateDSP.h"
#include "QuorvalenAudio/Effects/OctaverDSP.h"
#include "QuorvalenAudio/Effects/OverdriveDSP.h"
#include "QuorvalenAudio/Effects/PhaserDSP.h"
#include "QuorvalenAudio/Effects/PlasmaDSP.h"
#include "QuorvalenAudio/Effects/ReverbDSP.h"
#include "QuorvalenAudio/Effects/SwarmDSP.h"
#include "QuorvalenAudio/Effects/SynthDSP.h"
#include "QuorvalenAudio/Effects/TapeDSP.h"
#include "QuorvalenAudio/Effects/TremoloDSP.h"
#include "QuorvalenAudio/Effects/WahDSP.h"
#include "QuorvalenAudio/Effects/WarpDSP.h"

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

// One stored parameter: its key, its knob's span and how it reaches the processor field.
struct ParameterBinding {
    std::string_view key;
    ParameterRange range;
    float (*get)(DSPEffect&);
    void (*set)(DSPEffect&, float);
};

struct EffectBinding {
    std::string_view name;
    std::vector<ParameterBinding> parameters;
};

template <typename Dsp, RelaxedAtomic<float> Dsp::*member>
ParameterBinding field(std::string_view key, float minimum = 0.0f, float maximum = 1.0f)
{
    return {key,
            {minimum, maximum},
            [](DSPEffect& effect) { return (static_cast<Dsp&>(effect).*member).load(); },
            [](DSPEffect& effect, float value) { static_cast<Dsp&>(effect).*member = value; }};
}

ParameterBinding swarmVoices()
{
    return {"voices",
            {0.0f, float(SwarmDSP::maxVoices)},
            [](DSPEffect& effect) { return float(static_cast<SwarmDSP&>(effect).voices.load()); },
            [](DSPEffect& effect, float value) {
                static_cast<SwarmDSP&>(effect).voices = int(std::trunc(value));
            }};
}

ParameterBinding reverbDecay()
{
    return {"decay",
            {0.1f, 5.0f},
            [](DSPEffect& effect) { return static_cast<ReverbDSP&>(effect).decay(); },
            [](DSPEffect& effect, float value) { static_cast<ReverbDSP&>(effect).setDecay(value); }};
}

// In the capture order; each pedal's keys in their stored order.
const std::vector<EffectBinding>& bindings()
{
    using Gate = NoiseGateDSP;
    using Env = EnvelopeFilterDSP;
    static const std::vector<EffectBinding> table{
        {"Noise Gate", {field<Gate, &Gate::threshold>("threshold", -60, 0)}},
        {"Compressor",
         {field<CompressorDSP, &CompressorDSP::threshold>("threshold", -40, 0),
          field<CompressorDSP, &CompressorDSP::ratio>("ratio", 1, 20),
          field<CompressorDSP, &CompressorDSP::attack>("attack", 0.001f, 0.1f),
          field<CompressorDSP, &CompressorDSP::release>("release", 0.05f, 0.5f),
          field<CompressorDSP, &CompressorDSP::makeupGain>("makeupGain", 0, 24)}},
        {"Octaver",
         {field<OctaverDSP, &OctaverDSP::octDown1>("octDown1"),
          field<OctaverDSP, &OctaverDSP::octDown2>("octDown2"),
          field<OctaverDSP, &OctaverDSP::octUp>("octUp"), field<OctaverDSP, &OctaverDSP::dry>("dry")}},
        {"Wah",
         {field<WahDSP, &WahDSP::rate>("rate"), field<WahDSP, &WahDSP::range>("range"),
          field<WahDSP, &WahDSP::q>("q")}},
        {"Envelope Filter",
         {field<Env, &Env::sensitivity>("sensitivity"), field<Env, &Env::range>("range"),
          field<Env, &Env::q>("q"), field<Env, &Env::attack>("attack", 0.001f, 0.1f),
          field<Env, &Env::decay>("decay", 0.01f, 2), field<Env, &Env::direction>("direction", -1, 1)}},
        {"Boost",
         {field<BoostDSP, &BoostDSP::gain>("gain", 0, 24), field<BoostDSP, &BoostDSP::bass>("bass"),
          field<BoostDSP, &BoostDSP::treble>("treble")}},
        {"Overdrive",
         {field<OverdriveDSP, &OverdriveDSP::drive>("drive"),
          field<OverdriveDSP, &OverdriveDSP::tone>("tone"),
          field<OverdriveDSP, &OverdriveDSP::level>("level")}},
        {"Distortion",
         {field<DistortionDSP, &DistortionDSP::gain>("gain"),
          field<DistortionDSP, &DistortionDSP::tone>("tone"),
          field<DistortionDSP, &DistortionDSP::level>("level")}},
        {"Fuzz",
         {field<FuzzDSP, &FuzzDSP::fuzz>("fuzz"), field<FuzzDSP, &FuzzDSP::tone>("tone"),
          field<FuzzDSP, &FuzzDSP::level>("level")}},
        {"Chorus",
         {field<BassChorusDSP, &BassChorusDSP::rate>("rate", 0.1f, 5),
          field<BassChorusDSP, &BassChorusDSP::depth>("depth"),
          field<BassChorusDSP, &BassChorusDSP::mix>("mix")}},
        {"Flanger",
         {field<FlangerDSP, &FlangerDSP::rate>("rate", 0.05f, 2),
          field<FlangerDSP, &FlangerDSP::depth>("depth"),
          field<FlangerDSP, &FlangerDSP::feedback>("feedback", 0, 0.95f)}},
        {"Phaser",
         {field<PhaserDSP, &PhaserDSP::rate>("rate", 0.1f, 5), field<PhaserDSP, &PhaserDSP::depth>("depth"),
          field<PhaserDSP, &PhaserDSP::feedback>("feedback", 0, 0.9f)}},
        {"Tremolo",
         {field<TremoloDSP, &TremoloDSP::rate>("rate", 0.5f, 15),
          field<TremoloDSP, &TremoloDSP::depth>("depth")}},
        {"Delay",
         {field<DelayDSP, &DelayDSP::time>("time", 0.05f, 1),
          field<DelayDSP, &DelayDSP::feedback>("feedback", 0, 0.9f), field<DelayDSP, &DelayDSP::mix>("mix")}},
        {"Reverb",
         {field<ReverbDSP, &ReverbDSP::mix>("mix"), reverbDecay(),
          field<ReverbDSP, &ReverbDSP::damping>("damping")}},
        {"EQ",
         {field<EQDSP, &EQDSP::lowGain>("lowGain", -12, 12),
          field<EQDSP, &EQDSP::lowMidGain>("lowMidGain", -12, 12),
          field<EQDSP, &EQDSP::highMidGain>("highMidGain", -12, 12),
          field<EQDSP, &EQDSP::highGain>("highGain", -12, 12)}},
        {"Swarm",
         {swarmVoices(), field<SwarmDSP, &SwarmDSP::spread>("spread"),
          field<SwarmDSP, &SwarmDSP::detune>("detune", 0, 20),
          field<SwarmDSP, &SwarmDSP::saturation>("saturation"), field<SwarmDSP, &SwarmDSP::mix>("mix")}},
        {"Plasma",
         {field<PlasmaDSP, &PlasmaDSP::frequency>("frequency"), field<PlasmaDSP, &PlasmaDSP::chaos>("chaos"),
          field<PlasmaDSP, &PlasmaDSP::saturation>("saturation"), field<PlasmaDSP, &PlasmaDSP::mix>("mix")}},
        {"Fracture",
         {field<FractureDSP, &FractureDSP::crush>("crush"),
          field<FractureDSP, &FractureDSP::sampleReduce>("sampleReduce"),
          field<FractureDSP, &FractureDSP::dynamics>("dynamics"),
          field<FractureDSP, &FractureDSP::mix>("mix")}},
        {"Warp",
         {field<WarpDSP, &WarpDSP::warpAmount>("warpAmount"),
          field<WarpDSP, &WarpDSP::speed>("speed", 0.1f, 5), field<WarpDSP, &WarpDSP::flanger>("flanger"),
          field<WarpDSP, &WarpDSP::drive>("drive"), field<WarpDSP, &WarpDSP::mix>("mix")}},
        {"Synth",
         {field<SynthDSP, &SynthDSP::mix>("mix"), field<SynthDSP, &SynthDSP::octave>("octave"),
          field<SynthDSP, &SynthDSP::subOctave>("subOctave"),
          field<SynthDSP, &SynthDSP::filterFreq>("filterFreq"),
          field<SynthDSP, &SynthDSP::resonance>("resonance")}},
        {"Tape",
         {field<TapeDSP, &TapeDSP::saturation>("saturation"),
          field<TapeDSP, &TapeDSP::wowFlutter>("wowFlutter"), field<TapeDSP, &TapeDSP::hiss>("hiss"),
          field<TapeDSP, &TapeDSP::age>("age"), field<TapeDSP, &TapeDSP::mix>("mix")}},
    };
    return table;
}

const EffectBinding* findBinding(std::string_view effect)
{
    const auto& table = bindings();
    const auto found =
        std::find_if(table.begin(), table.end(), [&](const auto& b) { return b.name == effect; });
    return found == table.end() ? nullptr : &*found;
}

// Older presets stored these two in hertz; a knob position is at most 1.
float storedToKnob(std::string_view effect, std::string_view key, float value)
{
    if (value <= 1.0f)
        return value;
    if (effect == "Plasma" && key == "frequency")
        return (value - 10.0f) / 490.0f;
    if (effect == "Synth" && key == "filterFreq")
        return (value - 100.0f) / 4900.0f;
    return value;
}

} // namespace

bool isBuiltInPedal(std::string_view name)
{
    return std::find(builtInPedalIds.begin(), builtInPedalIds.end(), name) != builtInPedalIds.end();
}

std::optional<ParameterRange> parameterRange(std::string_view effect, std::string_view key)
{
    if (const EffectBinding* binding = findBinding(effect))
        for (const ParameterBinding& parameter : binding->parameters)
            if (parameter.key == key)
                return parameter.range;
    return std::nullopt;
}

void applyEffectParameters(std::string_view effect, const std::map<std::string, float>& parameters,
                           PresetEngine& engine)
{
    const EffectBinding* binding = findBinding(effect);
    DSPEffect* processor = engine.findEffect(effect);
    if (binding == nullptr || processor == nullptr)
        return;
    for (const ParameterBinding& parameter : binding->parameters) {
        const auto stored = parameters.find(std::string(parameter.key));
        if (stored == parameters.end() || !std::isfinite(stored->second))
            continue;
        const float value = storedToKnob(effect, parameter.key, stored->second);
        parameter.set(*processor, std::clamp(value, parameter.range.minimum, parameter.range.maximum));
    }
    if (effect == "Envelope Filter" && !parameters.contains("direction"))
        static_cast<EnvelopeFilterDSP&>(*processor).direction = 1.0f;
}

std::vector<EffectState> captureEffectStates(PresetEngine& engine, const std::set<std::string>& boardIds)
{
    std::vector<EffectState> states;
    for (const EffectBinding& binding : bindings()) {
        DSPEffect* processor = engine.findEffect(binding.name);
        if (processor == nullptr)
            continue;
        const bool enabled = processor->isEnabled;
        if (!enabled && !boardIds.contains(std::string(binding.name)))
            continue;
        EffectState state{std::string(binding.name), enabled, {}};
        for (const ParameterBinding& parameter : binding.parameters) {
            // A value that is not finite would make the stored preset unreadable.
            if (const float value = parameter.get(*processor); std::isfinite(value))
                state.parameters.emplace(parameter.key, value);
        }
        states.push_back(std::move(state));
    }
    for (const std::string_view always : {std::string_view("Compressor"), std::string_view("EQ")}) {
        if (std::none_of(states.begin(), states.end(),
                         [&](const EffectState& s) { return s.name == always; }))
            states.push_back({std::string(always), false, {}});
    }
    return states;
}

} // namespace qv
