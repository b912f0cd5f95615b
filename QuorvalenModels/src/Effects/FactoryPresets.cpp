/*
 * Builds the fixed list of factory presets once and hands out references to it. Small helpers turn
 * compact rows of numbers into Preset and EffectState values, and factoryPreset picks an entry by
 * the numeric value of its enumerator.
 */
#include "QuorvalenModels/Effects/FactoryPresets.h"

#include <cstddef>

namespace qv {
namespace {

// Rows are filled by position, so the order of these members gives the numbers their meaning.
// "Practice Clean" reads as gain 0.4, bass, mid and treble 0.5, drive 0, master 0.7 and blend 1.
// The model and cabinet are plain text that must match the raw names exactly, including the ×
// sign; the compiler cannot check this.
struct AmpSettings {
    const char* model;
    float gain, bass, mid, treble, drive, master, blend;
    const char* cabinet;
};

// Marks the preset as a factory one and switches its cabinet on, so a row cannot choose otherwise.
Preset makePreset(const char* name, const AmpSettings& a, std::vector<EffectState> effects)
{
    Preset p;
    p.name = name;
    p.isFactory = true;
    p.ampModel = a.model;
    p.ampGain = a.gain;
    p.ampBass = a.bass;
    p.ampMid = a.mid;
    p.ampTreble = a.treble;
    p.ampDrive = a.drive;
    p.ampMaster = a.master;
    p.ampBlend = a.blend;
    p.cabEnabled = true;
    p.cabType = a.cabinet;
    p.effects = std::move(effects);
    return p;
}

// Makes an effect that is already enabled; parameters left out of the map are simply absent from
// the state.
EffectState on(const char* name, std::map<std::string, float> parameters)
{
    return EffectState{name, true, std::move(parameters)};
}

// All five arguments are floats, so a swapped pair would compile unnoticed. The call with -22, 3,
// 0.015, 0.1 and 2 sets threshold, ratio, attack, release and makeup in that order.
EffectState compressor(float threshold, float ratio, float attack, float release, float makeup)
{
    return on("Compressor", {{"threshold", threshold},
                             {"ratio", ratio},
                             {"attack", attack},
                             {"release", release},
                             {"makeupGain", makeup}});
}

// The order of the presets must match the FactoryPreset enumerators, since factoryPreset uses them
// as an index; add or move an entry in both places together. Effects keep the order in which they
// are listed, so "Metal" has its noise gate ahead of the compressor.
std::vector<Preset> makeFactoryPresets()
{
    return {
        makePreset("Practice Clean", {"Velvet", 0.4f, 0.5f, 0.5f, 0.5f, 0.0f, 0.7f, 1.0f, "4×10 Tight"},
                   {compressor(-22, 3, 0.015f, 0.1f, 2)}),
        makePreset("Warm", {"Thunder", 0.5f, 0.65f, 0.5f, 0.45f, 0.2f, 0.7f, 1.0f, "1×15 Round"},
                   {compressor(-18, 3, 0.015f, 0.12f, 2),
                    on("Boost", {{"gain", 6}, {"bass", 0.6f}, {"treble", 0.4f}})}),
        makePreset("Rock", {"Granite", 0.55f, 0.55f, 0.6f, 0.5f, 0.2f, 0.75f, 1.0f, "8×10 Stadium"},
                   {compressor(-15, 4, 0.008f, 0.08f, 4),
                    on("Overdrive", {{"drive", 0.4f}, {"tone", 0.5f}, {"level", 0.6f}})}),
        makePreset(
            "Funk", {"Mirage", 0.5f, 0.5f, 0.55f, 0.7f, 0.15f, 0.7f, 1.0f, "4×10 Tight"},
            {compressor(-12, 6, 0.005f, 0.06f, 5),
             on("Envelope Filter",
                {{"sensitivity", 0.7f}, {"range", 0.7f}, {"q", 0.6f}, {"attack", 0.01f}, {"decay", 0.15f}})}),
        makePreset("Dub", {"Tempest", 0.45f, 0.75f, 0.4f, 0.35f, 0.2f, 0.65f, 1.0f, "1×15 Round"},
                   {compressor(-20, 3, 0.02f, 0.15f, 2),
                    on("Delay", {{"time", 0.35f}, {"feedback", 0.5f}, {"mix", 0.3f}}),
                    on("Reverb", {{"mix", 0.3f}, {"decay", 1.5f}, {"damping", 0.5f}})}),
        makePreset("Metal", {"Obsidian", 0.5f, 0.6f, 0.35f, 0.65f, 0.1f, 0.8f, 0.85f, "8×10 Stadium"},
                   {on("Noise Gate", {{"threshold", -40}}), compressor(-10, 6, 0.005f, 0.05f, 6),
                    on("Distortion", {{"gain", 0.6f}, {"tone", 0.55f}, {"level", 0.7f}})}),
        makePreset("Synthwave", {"Thunder", 0.5f, 0.6f, 0.5f, 0.5f, 0.2f, 0.7f, 1.0f, "4×10 Tight"},
                   {on("Synth", {{"mix", 0.5f},
                                 {"octave", 0.6f},
                                 {"subOctave", 0.3f},
                                 {"filterFreq", 0.5f},
                                 {"resonance", 0.4f}}),
                    on("Chorus", {{"rate", 0.4f}, {"depth", 0.5f}, {"mix", 0.4f}}),
                    on("Delay", {{"time", 0.25f}, {"feedback", 0.3f}, {"mix", 0.25f}})}),
        makePreset(
            "Lo-Fi", {"Tempest", 0.45f, 0.55f, 0.5f, 0.4f, 0.3f, 0.65f, 1.0f, "1×12 Bright"},
            {on("Tape",
                {{"saturation", 0.5f}, {"wowFlutter", 0.4f}, {"hiss", 0}, {"age", 0.3f}, {"mix", 0.6f}}),
             compressor(-18, 3, 0.02f, 0.15f, 2)}),
    };
}

} // namespace

const std::vector<Preset>& factoryPresets()
{
    // A function-local static is built on the first call, and C++ guarantees this happens once
    // even with several threads. References to it stay valid until the program's static objects
    // are destroyed.
    static const std::vector<Preset> presets = makeFactoryPresets();
    return presets;
}

const Preset& factoryPreset(FactoryPreset which)
{
    // The index is not checked, so the enumerator must have an entry in the list.
    return factoryPresets()[static_cast<std::size_t>(which)];
}

} // namespace qv
