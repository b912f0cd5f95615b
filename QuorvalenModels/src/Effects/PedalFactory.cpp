/*
 * Creates pedals with the parameters that belong to their type. parametersOf holds one list per
 * type, and PedalFactory::create combines that list with the type's display name into a new
 * BasePedal. From then on the pedal finds its parameters by id, so the id strings here are what
 * callers of getParameter and setParameter must use.
 */
#include "QuorvalenModels/Effects/PedalFactory.h"

#include <optional>

namespace qv {
namespace {

using P = PedalParameter;
// Passed as the third argument when a parameter has no separate short label. Where one exists it
// is written out, such as "Thresh" for "Threshold".
const std::optional<std::string> same;

// The numbers in each entry are the starting value, the lowest and the highest, followed by a unit
// where there is one. The compressor threshold thus starts at -20 dB within -40 to 0. Starting
// values must lie inside their range, and an id must be unique within its list because lookup
// stops at the first match.
std::vector<PedalParameter> parametersOf(PedalType type)
{
    // There is no default label, which lets compilers that check switches over enums warn when a
    // new pedal type has no case.
    switch (type) {
    case PedalType::compressor:
        return {P("threshold", "Threshold", "Thresh", -20, -40, 0, "dB"), P("ratio", "Ratio", same, 4, 1, 20),
                P("attack", "Attack", same, 10, 0.1f, 100, "ms"),
                P("release", "Release", same, 100, 10, 1000, "ms"),
                P("makeup", "Makeup", same, 0, 0, 24, "dB")};
    case PedalType::noiseGate:
        return {P("threshold", "Threshold", "Thresh", -40, -80, 0, "dB"),
                P("attack", "Attack", same, 1, 0.1f, 50, "ms"), P("hold", "Hold", same, 50, 1, 500, "ms"),
                P("release", "Release", same, 100, 10, 1000, "ms")};
    // Overdrive, distortion and fuzz share the ids tone and level but name their first control
    // differently: drive, gain and fuzz. Code that sets the amount must choose the id by type.
    case PedalType::overdrive:
        return {P("drive", "Drive", same, 0.5f, 0, 1), P("tone", "Tone", same, 0.5f, 0, 1),
                P("level", "Level", same, 0.7f, 0, 1)};
    case PedalType::distortion:
        return {P("gain", "Gain", same, 0.6f, 0, 1), P("tone", "Tone", same, 0.5f, 0, 1),
                P("level", "Level", same, 0.6f, 0, 1)};
    case PedalType::fuzz:
        return {P("fuzz", "Fuzz", same, 0.7f, 0, 1), P("tone", "Tone", same, 0.4f, 0, 1),
                P("level", "Level", same, 0.5f, 0, 1)};
    // Here gain is in decibels from 0 to 24, whereas the distortion's gain runs from 0 to 1. The
    // same id does not imply the same scale across types.
    case PedalType::boost:
        return {P("gain", "Gain", same, 6, 0, 24, "dB"), P("bass", "Bass", same, 0.5f, 0, 1),
                P("treble", "Treble", same, 0.5f, 0, 1)};
    case PedalType::chorus:
        return {P("rate", "Rate", same, 0.5f, 0.1f, 10, "Hz"), P("depth", "Depth", same, 0.5f, 0, 1),
                P("mix", "Mix", same, 0.5f, 0, 1), P("feedback", "Feedback", "Fdbk", 0.2f, 0, 1)};
    case PedalType::flanger:
        return {P("rate", "Rate", same, 0.3f, 0.05f, 5, "Hz"), P("depth", "Depth", same, 0.6f, 0, 1),
                P("feedback", "Feedback", "Fdbk", 0.5f, 0, 1), P("mix", "Mix", same, 0.5f, 0, 1)};
    // The stage count is a float parameter like the rest, starting at 4 between 2 and 12.
    case PedalType::phaser:
        return {P("rate", "Rate", same, 0.5f, 0.1f, 10, "Hz"), P("depth", "Depth", same, 0.6f, 0, 1),
                P("feedback", "Feedback", "Fdbk", 0.4f, 0, 1), P("stages", "Stages", same, 4, 2, 12)};
    case PedalType::tremolo:
        return {P("rate", "Rate", same, 5, 0.5f, 20, "Hz"), P("depth", "Depth", same, 0.6f, 0, 1),
                P("wave", "Wave", same, 0, 0, 1)};
    case PedalType::wah:
        return {P("position", "Position", "Pos", 0.5f, 0, 1), P("range", "Range", same, 0.7f, 0, 1),
                P("q", "Q", same, 0.5f, 0, 1)};
    // Attack is a plain 0 to 1 amount here, not milliseconds as in the compressor and noise gate.
    case PedalType::envelopeFilter:
        return {P("sensitivity", "Sensitivity", "Sens", 0.6f, 0, 1), P("range", "Range", same, 0.7f, 0, 1),
                P("q", "Q", same, 0.5f, 0, 1), P("attack", "Attack", same, 0.3f, 0, 1),
                P("direction", "Direction", "Dir", 1, 0, 1)};
    case PedalType::delay:
        return {P("time", "Time", same, 300, 20, 2000, "ms"), P("feedback", "Feedback", "Fdbk", 0.4f, 0, 1),
                P("mix", "Mix", same, 0.4f, 0, 1), P("lowcut", "Low Cut", same, 0.2f, 0, 1),
                P("highcut", "High Cut", "HiCut", 0.8f, 0, 1)};
    // Two time units meet in this list: decay is in seconds and predelay in milliseconds.
    case PedalType::reverb:
        return {P("decay", "Decay", same, 1.5f, 0.1f, 10, "s"), P("damping", "Damping", "Damp", 0.5f, 0, 1),
                P("mix", "Mix", same, 0.3f, 0, 1), P("predelay", "Pre-Delay", "PreD", 20, 0, 100, "ms")};
    case PedalType::octaver:
        return {P("octDown1", "Oct -1", same, 0.5f, 0, 1), P("octDown2", "Oct -2", same, 0.3f, 0, 1),
                P("octUp", "Oct +1", same, 0, 0, 1), P("dry", "Dry", same, 0.7f, 0, 1)};
    // All five controls start at 0 dB in the middle of a range of 12 dB either way, so a new
    // equaliser neither boosts nor cuts.
    case PedalType::eq:
        return {P("low", "Low", same, 0, -12, 12, "dB"), P("lowMid", "Low Mid", same, 0, -12, 12, "dB"),
                P("highMid", "High Mid", "HiMid", 0, -12, 12, "dB"),
                P("high", "High", same, 0, -12, 12, "dB"), P("level", "Level", same, 0, -12, 12, "dB")};
    case PedalType::swarm:
        return {P("mix", "Mix", same, 0.5f, 0, 1),
                P("detune", "Detune", same, 10, 0, 20, "cents"),
                P("spread", "Spread", same, 0.5f, 0, 1),
                P("voices", "Voices", same, 4, 2, 6),
                P("saturation", "Saturation", "Sat", 0.3f, 0, 1),
                P("shimmer", "Shimmer", same, 0.2f, 0, 1)};
    case PedalType::plasma:
        return {P("mix", "Mix", same, 0.5f, 0, 1), P("frequency", "Frequency", "Freq", 100, 10, 500, "Hz"),
                P("chaos", "Chaos", same, 0.4f, 0, 1), P("saturation", "Saturation", "Sat", 0.5f, 0, 1),
                P("pulse", "Pulse", same, 0.3f, 0, 1)};
    case PedalType::fracture:
        return {P("mix", "Mix", same, 0.5f, 0, 1),
                P("crush", "Crush", same, 0.5f, 0, 1),
                P("sampleReduce", "Sample", "Smpl", 0.3f, 0, 1),
                P("dynamics", "Dynamics", "Dyn", 0.5f, 0, 1),
                P("distortion", "Distortion", "Dist", 0.4f, 0, 1),
                P("gate", "Gate", same, 0.2f, 0, 1)};
    // Speed is a rate in hertz from 0.1 to 5 here, while the tape pedal's speed runs from 0 to 1.
    case PedalType::warp:
        return {P("mix", "Mix", same, 0.5f, 0, 1),           P("warpAmount", "Warp", same, 0.5f, 0, 1),
                P("speed", "Speed", same, 1, 0.1f, 5, "Hz"), P("flanger", "Flanger", "Flng", 0.4f, 0, 1),
                P("drive", "Drive", same, 0.3f, 0, 1),       P("feedback", "Feedback", "Fdbk", 0.3f, 0, 1)};
    case PedalType::synth:
        return {P("mix", "Mix", same, 0.5f, 0, 1),
                P("octave", "Octave", "Oct", 0.6f, 0, 1),
                P("subOctave", "Sub Octave", "Sub", 0.3f, 0, 1),
                P("filterFreq", "Filter", "Filt", 2000, 100, 5000, "Hz"),
                P("resonance", "Resonance", "Res", 0.4f, 0, 1),
                P("saturation", "Saturation", "Sat", 0.3f, 0, 1),
                P("envelope", "Envelope", "Env", 0.5f, 0, 1)};
    case PedalType::tape:
        return {P("mix", "Mix", same, 0.5f, 0, 1),
                P("wowFlutter", "Wow/Flutter", "W/F", 0.4f, 0, 1),
                P("saturation", "Saturation", "Sat", 0.5f, 0, 1),
                P("hiss", "Hiss", same, 0.1f, 0, 1),
                P("age", "Age", same, 0.3f, 0, 1),
                P("compression", "Compression", "Comp", 0.4f, 0, 1),
                P("speed", "Speed", same, 0.5f, 0, 1)};
    }
    // Reached only by a value that matches no case. The pedal then has no parameters, so
    // getParameter returns 0 for every id and setParameter does nothing.
    return {};
}

} // namespace

// The caller becomes the sole owner of the pedal. Each call builds a fresh parameter list, so
// changing one pedal never affects another of the same type.
std::unique_ptr<BasePedal> PedalFactory::create(PedalType type)
{
    return std::make_unique<BasePedal>(std::string(displayName(type)), type, parametersOf(type));
}

} // namespace qv
