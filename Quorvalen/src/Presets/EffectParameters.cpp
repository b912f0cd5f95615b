/*
 * Ties the stored keys of each built-in pedal to the functions that read and write its processor.
 * One table, built on first use from the knob catalogue, serves range lookup, applying and
 * capturing, so all three agree on keys, units and order. Applying takes a stored value through
 * the conversion of old units and a clamp into the rack. Capturing walks the same table and reads
 * the rack back.
 */
#include "Presets/EffectParameters.h"

#include "Pedals/PedalKnob.h"
#include "Presets/PresetEngine.h"

#include "QuorvalenAudio/Pedalboard/EffectRack.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace qv {
namespace {

// One stored parameter: its key and how it reaches the processor, in the processor's units.
struct ParameterBinding {
    // Views a string literal from the table below, so nothing has to own the text.
    std::string_view key;
    // The minimum is never above the maximum, which std::clamp requires when a value is applied.
    ParameterRange range;
    KnobParameter parameter;
};

// The name serves three lookups: the effect name in a preset, the pedal in the knob catalogue and
// the processor in the rack. It has to be spelled the same in all of them.
struct EffectBinding {
    std::string_view name;
    std::vector<ParameterBinding> parameters;
};

// The knob's span converted to the processor's units: presets store what the processor holds.
ParameterRange processorRange(const PedalKnob& knob)
{
    // A conversion may run downwards: a knob from 0 to 1 that converts to 1 and 0 still has to
    // give the range 0 to 1, hence the min and max.
    const float lower = knob.conversion.parameter(knob.lower);
    const float upper = knob.conversion.parameter(knob.upper);
    return {std::min(lower, upper), std::max(lower, upper)};
}

// A stored key read and written through the pedal's knob of that label.
ParameterBinding knob(const QString& pedal, std::string_view key, const char* label)
{
    // The stored key and the label are separate names, such as "octDown1" and "OCT -1". Changing a
    // label in the catalogue means changing it in the table too, while the key must stay so that
    // stored presets are still read.
    for (const PedalKnob& candidate : *PedalKnob::knobs(pedal))
        if (candidate.label == QLatin1String(label))
            return {key, processorRange(candidate), candidate.parameter};
    std::abort(); // the table below names only knobs the catalogue has
}

// The envelope filter's decay is stored but no knob shows it, so its span lives here.
ParameterBinding envelopeDecay()
{
    // No knob conversion applies here: the span and the value are both what the processor itself
    // holds.
    return {"decay",
            {0.01f, 2.0f},
            {[](const EffectRack& rack) { return rack.envelopeFilter.decay.load(); },
             [](EffectRack& rack, float value) { rack.envelopeFilter.decay = value; }}};
}

// Finds the knobs of all keys while the table is built, so one wrong label aborts on the first use
// of any binding, whichever pedal was asked for.
EffectBinding effect(const char* name, std::initializer_list<std::pair<std::string_view, const char*>> keys)
{
    const QString pedal = QString::fromUtf8(name);
    EffectBinding binding{name, {}};
    for (const auto& [key, label] : keys)
        binding.parameters.push_back(knob(pedal, key, label));
    return binding;
}

// In the capture order; each pedal's keys in their stored order, with the label of their knob.
std::vector<EffectBinding> makeBindings()
{
    std::vector<EffectBinding> table{
        effect("Noise Gate", {{"threshold", "THRESHOLD"}}),
        effect("Compressor", {{"threshold", "THRESHOLD"},
                              {"ratio", "RATIO"},
                              {"attack", "ATTACK"},
                              {"release", "RELEASE"},
                              {"makeupGain", "MAKEUP"}}),
        effect("Octaver",
               {{"octDown1", "OCT -1"}, {"octDown2", "OCT -2"}, {"octUp", "OCT +1"}, {"dry", "DRY"}}),
        effect("Wah", {{"rate", "RATE"}, {"range", "RANGE"}, {"q", "Q"}}),
        effect("Envelope Filter",
               {{"sensitivity", "SENSITIVITY"}, {"range", "RANGE"}, {"q", "Q"}, {"attack", "ATTACK"}}),
        effect("Boost", {{"gain", "GAIN"}, {"bass", "BASS"}, {"treble", "TREBLE"}}),
        effect("Overdrive", {{"drive", "DRIVE"}, {"tone", "TONE"}, {"level", "LEVEL"}}),
        effect("Distortion", {{"gain", "GAIN"}, {"tone", "TONE"}, {"level", "LEVEL"}}),
        effect("Fuzz", {{"fuzz", "FUZZ"}, {"tone", "TONE"}, {"level", "LEVEL"}}),
        effect("Chorus", {{"rate", "RATE"}, {"depth", "DEPTH"}, {"mix", "MIX"}}),
        effect("Flanger", {{"rate", "RATE"}, {"depth", "DEPTH"}, {"feedback", "FEEDBACK"}}),
        effect("Phaser", {{"rate", "RATE"}, {"depth", "DEPTH"}, {"feedback", "FEEDBACK"}}),
        effect("Tremolo", {{"rate", "RATE"}, {"depth", "DEPTH"}}),
        effect("Delay", {{"time", "TIME"}, {"feedback", "FEEDBACK"}, {"mix", "MIX"}}),
        effect("Reverb", {{"mix", "MIX"}, {"decay", "DECAY"}, {"damping", "DAMPING"}}),
        effect("EQ", {{"lowGain", "LOW"},
                      {"lowMidGain", "LOW-MID"},
                      {"highMidGain", "HIGH-MID"},
                      {"highGain", "HIGH"}}),
        effect("Swarm", {{"voices", "VOICES"},
                         {"spread", "SPREAD"},
                         {"detune", "DETUNE"},
                         {"saturation", "SATURATION"},
                         {"mix", "MIX"}}),
        effect(
            "Plasma",
            {{"frequency", "FREQUENCY"}, {"chaos", "CHAOS"}, {"saturation", "SATURATION"}, {"mix", "MIX"}}),
        effect("Fracture",
               {{"crush", "CRUSH"}, {"sampleReduce", "SAMPLE"}, {"dynamics", "DYNAMICS"}, {"mix", "MIX"}}),
        effect("Warp", {{"warpAmount", "WARP"},
                        {"speed", "SPEED"},
                        {"flanger", "FLANGER"},
                        {"drive", "DRIVE"},
                        {"mix", "MIX"}}),
        effect("Synth", {{"mix", "MIX"},
                         {"octave", "OCTAVE"},
                         {"subOctave", "SUB OCT"},
                         {"filterFreq", "FILTER"},
                         {"resonance", "RESONANCE"}}),
        effect("Tape", {{"saturation", "SATURATION"},
                        {"wowFlutter", "WOW/FLUTTER"},
                        {"hiss", "HISS"},
                        {"age", "AGE"},
                        {"mix", "MIX"}}),
    };
    // Index 4 is the Envelope Filter, counting from the Noise Gate at 0. A pedal inserted before
    // it would shift these two extra keys onto another pedal unless the index is changed as well.
    auto& envelope = table[4].parameters;
    // The four keys from the table fill positions 0 to 3, so "decay" becomes the fifth and
    // "direction" the sixth.
    envelope.insert(envelope.begin() + 4, envelopeDecay());
    envelope.push_back(knob(QStringLiteral("Envelope Filter"), "direction", "DIRECTION"));
    return table;
}

const std::vector<EffectBinding>& bindings()
{
    // Built once and never changed afterwards, so the pointers that findBinding gives out stay
    // valid.
    static const std::vector<EffectBinding> table = makeBindings();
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
    // Anything up to 1 is taken as a knob position already. Above that, a Plasma frequency of 255
    // gives (255 - 10) / 490 = 0.5 and a Synth filter of 2550 gives (2550 - 100) / 4900 = 0.5. A
    // value such as 5 for the Plasma comes out slightly negative and is left to the caller's
    // clamp.
    if (value <= 1.0f)
        return value;
    if (effect == "Plasma" && key == "frequency")
        return (value - 10.0f) / 490.0f;
    if (effect == "Synth" && key == "filterFreq")
        return (value - 100.0f) / 4900.0f;
    return value;
}

} // namespace

// The comparison is exact: "Noise Gate" is found, "noise gate" is not.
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
    // Reached for an unknown effect as well as for an unknown key of a known one.
    return std::nullopt;
}

void applyEffectParameters(std::string_view effect, const std::map<std::string, float>& parameters,
                           PresetEngine& engine)
{
    const EffectBinding* binding = findBinding(effect);
    if (binding == nullptr)
        return;
    EffectRack& rack = engine.rack();
    // Walks the table, not the stored map, which is how unknown keys are ignored. A key the map
    // lacks leaves the processor's present value alone, so a caller who wants defaults has to
    // reset them first.
    for (const ParameterBinding& parameter : binding->parameters) {
        const auto stored = parameters.find(std::string(parameter.key));
        // NaN has to be stopped here, because std::clamp compares and would hand it through
        // unchanged.
        if (stored == parameters.end() || !std::isfinite(stored->second))
            continue;
        // Converted before the clamp: the other way round, an old value of 255 hertz would be cut
        // to the end of the range and its setting lost.
        const float value = storedToKnob(effect, parameter.key, stored->second);
        parameter.parameter.write(rack, std::clamp(value, parameter.range.minimum, parameter.range.maximum));
    }
    // Without this, a preset that lacks the key would keep the direction left by whatever was set
    // before.
    if (effect == "Envelope Filter" && !parameters.contains("direction"))
        rack.envelopeFilter.direction = 1.0f;
}

std::vector<EffectState> captureEffectStates(PresetEngine& engine, const std::set<std::string>& boardIds)
{
    std::vector<EffectState> states;
    EffectRack& rack = engine.rack();
    for (const EffectBinding& binding : bindings()) {
        const bool enabled = rack.effectForName(binding.name).isEnabled;
        // A pedal that is off but on the board is still captured, so its settings are kept with
        // the preset.
        if (!enabled && !boardIds.contains(std::string(binding.name)))
            continue;
        EffectState state{std::string(binding.name), enabled, {}};
        for (const ParameterBinding& parameter : binding.parameters) {
            // A value that is not finite would make the stored preset unreadable.
            if (const float value = parameter.parameter.read(rack); std::isfinite(value))
                state.parameters.emplace(parameter.key, value);
        }
        states.push_back(std::move(state));
    }
    // Runs after the main loop, so an added Compressor stands at the end and not in its usual
    // second place. Its parameters are empty, and applying such a state writes no values to the
    // processor.
    for (const std::string_view always : {std::string_view("Compressor"), std::string_view("EQ")}) {
        if (std::none_of(states.begin(), states.end(),
                         [&](const EffectState& s) { return s.name == always; }))
            states.push_back({std::string(always), false, {}});
    }
    return states;
}

} // namespace qv
