#pragma once

#include "Pedals/KnobConversion.h"

#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace qv {

class EffectRack;

// One processor parameter as a plain value, read and written without allocation.
struct KnobParameter {
    float (*read)(const EffectRack& rack) = nullptr;
    void (*write)(EffectRack& rack, float parameter) = nullptr;
};

// A labelled control of a built-in pedal bound to one parameter of the live engine's processor.
// Knobs hold no value: it always lives in the processor, so every view bound to a knob shows the
// same value.
struct PedalKnob {
    QString label;
    float lower = 0;
    float upper = 1;
    QString unit;
    std::optional<float> step;
    float defaultValue = 0;
    KnobParameter parameter;
    KnobConversion conversion;

    // The parameter's current value in display units, read from the live engine (the pristine
    // value while there is none). [main thread]
    float get() const;
    // Writes a value in display units, clamped to the range (NaN is ignored), then sends one
    // change notification. [main thread]
    void set(float value) const;

    // (value - lower) / (upper - lower).
    float normalized(float value) const { return (value - lower) / (upper - lower); }
    // The value clamped to the range; NaN stays NaN.
    float clamped(float value) const;

    // Every pedal's knobs by pedal identifier, in the order the pedal shows them; defaults read
    // from the pristine rack, never from the engine. Built once. [any thread]
    static const std::map<QString, std::vector<PedalKnob>>& table();
    // The knobs of a pedal, or null for an identifier that names none (exact comparison).
    static const std::vector<PedalKnob>* knobs(const QString& pedalId);
};

// The current value of every knob, in knob order. [main thread]
std::vector<float> currentValues(const std::vector<PedalKnob>& knobs);

} // namespace qv
