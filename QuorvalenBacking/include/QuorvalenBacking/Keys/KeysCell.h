#pragma once

#include <string_view>
#include <vector>

namespace qv {

/// One step of a keys comping cell.
struct KeysStep {
    /// Right hand: chord, short, note, octave, grace; left hand: root, rootShort, boogie, pump,
    /// shell, fifth. Chord, note, octave, root and shell are held by following dashes.
    enum class Kind { chord, short_, note, octave, grace, root, rootShort, boogie, pump, shell, fifth };

    /// Beats from the start of the cell.
    double beat = 0;
    /// Written length in beats.
    double length = 0;
    Kind kind = Kind::chord;
    bool onBeat = false;
    /// The character's position in its half, spaces and bars left out.
    int index = 0;

    bool operator==(const KeysStep&) const = default;
};

/// A one- or two-bar comping rhythm written as text, such as "X---n.n./B---f...": the right
/// hand before the "/", the left hand after it, one character per step position.
struct KeysCell {
    /// Sorted by beat, the right hand first at equal beats.
    std::vector<KeysStep> steps{};
    /// Beats.
    double span = 0;

    bool operator==(const KeysCell&) const = default;

    /// Never fails: unknown characters are rests. `stepsPerPulse` is at least 1. [any thread]
    static KeysCell parse(std::string_view text, int stepsPerPulse);
};

} // namespace qv
