#pragma once

#include <string_view>
#include <vector>

namespace qv {

/// One step of a guitar school's rhythm cell.
struct GuitarStep {
    enum class Kind {
        chord,
        short_,
        chank,
        scratch,
        note,
        mutedNote,
        sixth,
        sixthGrace,
        power,
        sus,
        boogie,
        skank,
        four,
        approach,
        pick,
    };

    /// Pulses from the start of the cell.
    double beat = 0;
    double length = 0;
    Kind kind = Kind::chord;
    /// At an odd character index.
    bool up = false;
    bool onBeat = false;

    bool operator==(const GuitarStep&) const = default;
};

/// A guitar rhythm written one character per step, such as "X-.xX-.x"; "|" and blanks only
/// make long cells readable.
struct GuitarCell {
    /// In ascending beat.
    std::vector<GuitarStep> steps{};
    /// Pulses.
    double span = 0;

    bool operator==(const GuitarCell&) const = default;

    /// Never fails for `stepsPerPulse` of at least 1: unknown characters are rests. [any thread]
    static GuitarCell parse(std::string_view text, int stepsPerPulse);
};

} // namespace qv
