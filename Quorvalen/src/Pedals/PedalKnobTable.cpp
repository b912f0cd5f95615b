/*
 * Defines every built-in pedal's knobs as rows of text, limits, parameter and conversion, and
 * turns them into PedalKnob objects the first time table() is called. The parameter macro yields
 * two captureless functions that take the rack as an argument, so the same pair serves the live
 * rack and the pristine one. Reading goes through load() to float; writing casts back to the
 * field's own type, which for an integer field drops any fraction. Defaults come from the pristine
 * rack, so building the table does not touch the engine.
 */
#include "Pedals/PedalKnob.h"
#include "Pedals/PedalRackAccess.h"

#include "QuorvalenAudio/Pedalboard/EffectRack.h"

#include <algorithm>

// A parameter of a processor of the rack, read as a float and written through its own type.
#define QV_KNOB_PARAMETER(unit, field)                                                                       \
    KnobParameter                                                                                            \
    {                                                                                                        \
        [](const EffectRack& rack) { return static_cast<float>(rack.unit.field.load()); },                   \
            [](EffectRack& rack, float value) {                                                              \
                rack.unit.field = static_cast<decltype(rack.unit.field.load())>(value);                      \
            }                                                                                                \
    }

namespace qv {
namespace {

using C = KnobConversion;

// One line of the table below, filled by position, so the order of these fields must match the
// order in every row.
struct Row {
    const char* label;
    // Limits are in display units, not the processor's: PedalKnob::set() clamps first and converts
    // afterwards.
    float lower;
    float upper;
    const char* unit;
    KnobParameter parameter;
    // Last on purpose: a row that needs no special conversion can leave it out.
    KnobConversion conversion = C::plain();
};

PedalKnob makeKnob(const Row& row)
{
    PedalKnob knob;
    knob.label = QString::fromUtf8(row.label);
    knob.lower = row.lower;
    knob.upper = row.upper;
    knob.unit = QString::fromUtf8(row.unit);
    // Only whole-number knobs get a step; for all others it stays empty.
    if (row.conversion.kind == C::Kind::wholeNumber)
        knob.step = 1.0f;
    knob.parameter = row.parameter;
    knob.conversion = row.conversion;
    // Converted to display units, so the default can be compared with the row's limits.
    const float initial = row.conversion.displayed(row.parameter.read(pristineRack()));
    // Plain and millisecond defaults are pulled into the range, while affine and whole-number ones
    // stay as converted. A plain default of -70 on a -60 to 0 knob would become -60; an affine
    // default of 25 on a 0 to 20 knob would stay 25.
    const bool clampsDefault =
        row.conversion.kind == C::Kind::plain || row.conversion.kind == C::Kind::milliseconds;
    knob.defaultValue = clampsDefault ? std::min(std::max(initial, row.lower), row.upper) : initial;
    return knob;
}

// Keeps the order of the rows, which becomes the knob order on screen and in currentValues().
std::vector<PedalKnob> knobs(std::initializer_list<Row> rows)
{
    std::vector<PedalKnob> result;
    for (const Row& row : rows)
        result.push_back(makeKnob(row));
    return result;
}

// Written by hand because the macro needs a field with load() and assignment, whereas the decay is
// reached through decay() and setDecay().
const KnobParameter reverbDecay{[](const EffectRack& rack) { return rack.reverb.decay(); },
                                [](EffectRack& rack, float value) { rack.reverb.setDecay(value); }};

// The keys are the identifiers PedalKnob::knobs() looks up exactly, so a changed spelling makes
// that lookup return null. Moving a row shifts the index of its value in every values vector.
std::map<QString, std::vector<PedalKnob>> makeTable()
{
    std::map<QString, std::vector<PedalKnob>> table;
    table["Noise Gate"] = knobs({
        {"THRESHOLD", -60, 0, "dB", QV_KNOB_PARAMETER(noiseGate, threshold)},
        {"RELEASE", 10, 500, "ms", QV_KNOB_PARAMETER(noiseGate, release), C::milliseconds()},
    });
    // The two times go through the millisecond conversion; threshold, ratio and makeup gain use
    // the plain one.
    table["Compressor"] = knobs({
        {"THRESHOLD", -40, 0, "dB", QV_KNOB_PARAMETER(compressor, threshold)},
        {"RATIO", 1, 20, ":1", QV_KNOB_PARAMETER(compressor, ratio)},
        {"ATTACK", 1, 100, "ms", QV_KNOB_PARAMETER(compressor, attack), C::milliseconds()},
        {"RELEASE", 50, 500, "ms", QV_KNOB_PARAMETER(compressor, release), C::milliseconds()},
        {"MAKEUP", 0, 24, "dB", QV_KNOB_PARAMETER(compressor, makeupGain)},
    });
    table["Octaver"] = knobs({
        {"OCT -2", 0, 1, "", QV_KNOB_PARAMETER(octaver, octDown2)},
        {"OCT -1", 0, 1, "", QV_KNOB_PARAMETER(octaver, octDown1)},
        {"OCT +1", 0, 1, "", QV_KNOB_PARAMETER(octaver, octUp)},
        {"DRY", 0, 1, "", QV_KNOB_PARAMETER(octaver, dry)},
    });
    // FILTER maps a parameter of 0 to 1 onto 100 to 5000 Hz as 100 + 4900 x parameter, so 0.5
    // shows as 2550 Hz. Seven knobs make the editor wrap them into rows of four and three.
    table["Synth"] = knobs({
        {"MIX", 0, 1, "", QV_KNOB_PARAMETER(synth, mix)},
        {"OCTAVE", 0, 1, "", QV_KNOB_PARAMETER(synth, octave)},
        {"SUB OCT", 0, 1, "", QV_KNOB_PARAMETER(synth, subOctave)},
        {"FILTER", 100, 5000, "Hz", QV_KNOB_PARAMETER(synth, filterFreq), C::affine(100, 4900)},
        {"RESONANCE", 0, 1, "", QV_KNOB_PARAMETER(synth, resonance)},
        {"SATURATION", 0, 1, "", QV_KNOB_PARAMETER(synth, saturation)},
        {"ENVELOPE", 0, 1, "", QV_KNOB_PARAMETER(synth, envelope)},
    });
    table["Wah"] = knobs({
        {"RATE", 0, 1, "", QV_KNOB_PARAMETER(wah, rate)},
        {"RANGE", 0, 1, "", QV_KNOB_PARAMETER(wah, range)},
        {"Q", 0, 1, "", QV_KNOB_PARAMETER(wah, q)},
    });
    // DIRECTION is continuous: without the whole-number conversion it has no step, so 0.3 is as
    // valid as -1 or 1.
    table["Envelope Filter"] = knobs({
        {"SENSITIVITY", 0, 1, "", QV_KNOB_PARAMETER(envelopeFilter, sensitivity)},
        {"RANGE", 0, 1, "", QV_KNOB_PARAMETER(envelopeFilter, range)},
        {"Q", 0, 1, "", QV_KNOB_PARAMETER(envelopeFilter, q)},
        {"ATTACK", 1, 100, "ms", QV_KNOB_PARAMETER(envelopeFilter, attack), C::milliseconds()},
        {"DIRECTION", -1, 1, "", QV_KNOB_PARAMETER(envelopeFilter, direction)},
    });
    // GAIN starts at 0 dB, so this knob can raise the level but not cut it.
    table["Boost"] = knobs({
        {"GAIN", 0, 24, "dB", QV_KNOB_PARAMETER(boost, gain)},
        {"BASS", 0, 1, "", QV_KNOB_PARAMETER(boost, bass)},
        {"TREBLE", 0, 1, "", QV_KNOB_PARAMETER(boost, treble)},
    });
    table["Overdrive"] = knobs({
        {"DRIVE", 0, 1, "", QV_KNOB_PARAMETER(overdrive, drive)},
        {"TONE", 0, 1, "", QV_KNOB_PARAMETER(overdrive, tone)},
        {"LEVEL", 0, 1, "", QV_KNOB_PARAMETER(overdrive, level)},
    });
    table["Distortion"] = knobs({
        {"GAIN", 0, 1, "", QV_KNOB_PARAMETER(distortion, gain)},
        {"TONE", 0, 1, "", QV_KNOB_PARAMETER(distortion, tone)},
        {"LEVEL", 0, 1, "", QV_KNOB_PARAMETER(distortion, level)},
    });
    table["Fuzz"] = knobs({
        {"FUZZ", 0, 1, "", QV_KNOB_PARAMETER(fuzz, fuzz)},
        {"TONE", 0, 1, "", QV_KNOB_PARAMETER(fuzz, tone)},
        {"LEVEL", 0, 1, "", QV_KNOB_PARAMETER(fuzz, level)},
    });
    // FREQUENCY shows 10 + 490 x parameter: 0.5 gives 255 Hz, and the upper limit of 500 Hz is a
    // parameter of 1.
    table["Plasma"] = knobs({
        {"MIX", 0, 1, "", QV_KNOB_PARAMETER(plasma, mix)},
        {"FREQUENCY", 10, 500, "Hz", QV_KNOB_PARAMETER(plasma, frequency), C::affine(10, 490)},
        {"CHAOS", 0, 1, "", QV_KNOB_PARAMETER(plasma, chaos)},
        {"SATURATION", 0, 1, "", QV_KNOB_PARAMETER(plasma, saturation)},
        {"PULSE", 0, 1, "", QV_KNOB_PARAMETER(plasma, pulse)},
    });
    // The SAMPLE knob drives the field sampleReduce; label and field names need not match, as only
    // the macro's arguments bind them.
    table["Fracture"] = knobs({
        {"MIX", 0, 1, "", QV_KNOB_PARAMETER(fracture, mix)},
        {"CRUSH", 0, 1, "", QV_KNOB_PARAMETER(fracture, crush)},
        {"SAMPLE", 0, 1, "", QV_KNOB_PARAMETER(fracture, sampleReduce)},
        {"DYNAMICS", 0, 1, "", QV_KNOB_PARAMETER(fracture, dynamics)},
        {"DISTORTION", 0, 1, "", QV_KNOB_PARAMETER(fracture, distortion)},
        {"GATE", 0, 1, "", QV_KNOB_PARAMETER(fracture, gate)},
    });
    // The processor's detune of 1 moves the outer voices by 20 cents, so the knob shows cents.
    table["Swarm"] = knobs({
        {"MIX", 0, 1, "", QV_KNOB_PARAMETER(swarm, mix)},
        {"DETUNE", 0, 20, "ct", QV_KNOB_PARAMETER(swarm, detune), C::affine(0, 20)},
        {"SPREAD", 0, 1, "", QV_KNOB_PARAMETER(swarm, spread)},
        {"VOICES", 2, 6, "", QV_KNOB_PARAMETER(swarm, voices), C::wholeNumber()},
        {"SATURATION", 0, 1, "", QV_KNOB_PARAMETER(swarm, saturation)},
        {"SHIMMER", 0, 1, "", QV_KNOB_PARAMETER(swarm, shimmer)},
    });
    // The processor's LFO runs at 0.1 + 5 x speed Hz; the knob shows that rate.
    table["Warp"] = knobs({
        {"MIX", 0, 1, "", QV_KNOB_PARAMETER(warp, mix)},
        {"WARP", 0, 1, "", QV_KNOB_PARAMETER(warp, warpAmount)},
        {"SPEED", 0.1f, 5, "Hz", QV_KNOB_PARAMETER(warp, speed), C::affine(0.1f, 5)},
        {"FLANGER", 0, 1, "", QV_KNOB_PARAMETER(warp, flanger)},
        {"DRIVE", 0, 1, "", QV_KNOB_PARAMETER(warp, drive)},
        {"FEEDBACK", 0, 0.9f, "", QV_KNOB_PARAMETER(warp, feedback)},
    });
    // RATE spans the same 0.1 to 5 Hz as SPEED on Warp, but with the plain conversion instead of
    // an affine one.
    table["Chorus"] = knobs({
        {"RATE", 0.1f, 5, "Hz", QV_KNOB_PARAMETER(chorus, rate)},
        {"DEPTH", 0, 1, "", QV_KNOB_PARAMETER(chorus, depth)},
        {"MIX", 0, 1, "", QV_KNOB_PARAMETER(chorus, mix)},
    });
    // FEEDBACK ends at 0.95, so the knob cannot write 1, the gain at which a feedback loop stops
    // dying away.
    table["Flanger"] = knobs({
        {"RATE", 0.05f, 2, "Hz", QV_KNOB_PARAMETER(flanger, rate)},
        {"DEPTH", 0, 1, "", QV_KNOB_PARAMETER(flanger, depth)},
        {"FEEDBACK", 0, 0.95f, "", QV_KNOB_PARAMETER(flanger, feedback)},
        {"MIX", 0, 1, "", QV_KNOB_PARAMETER(flanger, mix)},
    });
    // STAGES moves in steps of 1 from 2 to 12, which makes eleven settings.
    table["Phaser"] = knobs({
        {"RATE", 0.1f, 5, "Hz", QV_KNOB_PARAMETER(phaser, rate)},
        {"DEPTH", 0, 1, "", QV_KNOB_PARAMETER(phaser, depth)},
        {"FEEDBACK", 0, 0.9f, "", QV_KNOB_PARAMETER(phaser, feedback)},
        {"STAGES", 2, 12, "", QV_KNOB_PARAMETER(phaser, stages), C::wholeNumber()},
    });
    // WAVE has no step, so it can rest anywhere between 0 and 1.
    table["Tremolo"] = knobs({
        {"RATE", 0.5f, 15, "Hz", QV_KNOB_PARAMETER(tremolo, rate)},
        {"DEPTH", 0, 1, "", QV_KNOB_PARAMETER(tremolo, depth)},
        {"WAVE", 0, 1, "", QV_KNOB_PARAMETER(tremolo, wave)},
    });
    // SPEED is a bare 0 to 1 amount here, unlike the knob of that name on Warp, which shows Hz.
    table["Tape"] = knobs({
        {"MIX", 0, 1, "", QV_KNOB_PARAMETER(tape, mix)},
        {"WOW/FLUTTER", 0, 1, "", QV_KNOB_PARAMETER(tape, wowFlutter)},
        {"SATURATION", 0, 1, "", QV_KNOB_PARAMETER(tape, saturation)},
        {"HISS", 0, 1, "", QV_KNOB_PARAMETER(tape, hiss)},
        {"AGE", 0, 1, "", QV_KNOB_PARAMETER(tape, age)},
        {"COMPRESSION", 0, 1, "", QV_KNOB_PARAMETER(tape, compression)},
        {"SPEED", 0, 1, "", QV_KNOB_PARAMETER(tape, speed)},
    });
    // The two cut ranges do not meet: LOW CUT ends at 500 Hz and HIGH CUT starts at 1000 Hz, so no
    // pair of knob settings can cross them.
    table["Delay"] = knobs({
        {"TIME", 50, 1000, "ms", QV_KNOB_PARAMETER(delay, time), C::milliseconds()},
        {"FEEDBACK", 0, 0.9f, "", QV_KNOB_PARAMETER(delay, feedback)},
        {"MIX", 0, 1, "", QV_KNOB_PARAMETER(delay, mix)},
        {"LOW CUT", 20, 500, "Hz", QV_KNOB_PARAMETER(delay, lowCut)},
        {"HIGH CUT", 1000, 12000, "Hz", QV_KNOB_PARAMETER(delay, highCut)},
    });
    // DECAY is the one row that uses the hand-written accessor pair instead of the macro.
    table["Reverb"] = knobs({
        {"DECAY", 0.1f, 5, "s", reverbDecay},
        {"DAMPING", 0, 1, "", QV_KNOB_PARAMETER(reverb, damping)},
        {"MIX", 0, 1, "", QV_KNOB_PARAMETER(reverb, mix)},
        {"PRE-DELAY", 0, 100, "ms", QV_KNOB_PARAMETER(reverb, preDelay), C::milliseconds()},
    });
    // The ranges are symmetric, so 0 dB sits in the middle: normalized(0) is (0 + 12) / 24 = 0.5.
    table["EQ"] = knobs({
        {"LOW", -12, 12, "dB", QV_KNOB_PARAMETER(eq, lowGain)},
        {"LOW-MID", -12, 12, "dB", QV_KNOB_PARAMETER(eq, lowMidGain)},
        {"HIGH-MID", -12, 12, "dB", QV_KNOB_PARAMETER(eq, highMidGain)},
        {"HIGH", -12, 12, "dB", QV_KNOB_PARAMETER(eq, highGain)},
    });
    return table;
}

} // namespace

const std::map<QString, std::vector<PedalKnob>>& PedalKnob::table()
{
    // A local static is initialised once even if several threads arrive together; the later ones
    // wait. The map is const from then on, so the pointers handed out by PedalKnob::knobs() stay
    // valid until static objects are destroyed at exit.
    static const std::map<QString, std::vector<PedalKnob>> built = makeTable();
    return built;
}

} // namespace qv
