#pragma once

namespace qv {

// How a knob's displayed value maps onto its processor parameter. This is the one place where the
// knob's unit and the processor's meet, so what a knob shows is what is heard.
struct KnobConversion {
    enum class Kind { plain, milliseconds, affine, wholeNumber };
    Kind kind = Kind::plain;
    // affine: displayed = offset + span * parameter.
    float offset = 0;
    float span = 1;

    static KnobConversion plain() { return {Kind::plain, 0, 1}; }
    static KnobConversion milliseconds() { return {Kind::milliseconds, 0, 1}; }
    static KnobConversion affine(float offset, float span) { return {Kind::affine, offset, span}; }
    static KnobConversion wholeNumber() { return {Kind::wholeNumber, 0, 1}; }

    // [any thread]
    float displayed(float parameter) const;
    // A whole-number parameter comes back rounded, halves away from zero. [any thread]
    float parameter(float displayed) const;
};

} // namespace qv
