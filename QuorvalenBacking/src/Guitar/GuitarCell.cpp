/*
 * Turns a line of pattern text into timed guitar steps, one character per step. Bars and spaces
 * are layout only and are removed first, so they take no time. A letter starts a stroke, dashes
 * lengthen it if its kind can be held, and other characters pass as silence while still counting
 * towards the span.
 */
#include "QuorvalenBacking/Guitar/GuitarCell.h"

#include <optional>
#include <string>

namespace qv {

namespace {

struct GuitarLetter {
    GuitarStep::Kind kind;
    // Whether dashes after the letter extend the stroke; for the others a dash is just a silent
    // step.
    bool held;
};

std::optional<GuitarLetter> guitarLetterOf(char c)
{
    using Kind = GuitarStep::Kind;
    switch (c) {
    case 'X':
        return GuitarLetter{Kind::chord, true};
    case 'x':
        return GuitarLetter{Kind::short_, false};
    case 'c':
        return GuitarLetter{Kind::chank, false};
    case 'm':
        return GuitarLetter{Kind::scratch, false};
    case 'N':
        return GuitarLetter{Kind::note, true};
    case 'n':
        return GuitarLetter{Kind::mutedNote, false};
    case 'd':
        return GuitarLetter{Kind::sixth, false};
    case 'D':
        return GuitarLetter{Kind::sixth, true};
    case 'g':
        return GuitarLetter{Kind::sixthGrace, false};
    case 'p':
        return GuitarLetter{Kind::power, false};
    case 'P':
        return GuitarLetter{Kind::power, true};
    case 's':
        return GuitarLetter{Kind::sus, true};
    case 'b':
        return GuitarLetter{Kind::boogie, false};
    case 'k':
        return GuitarLetter{Kind::skank, false};
    case 'f':
        return GuitarLetter{Kind::four, true};
    case 'a':
        return GuitarLetter{Kind::approach, false};
    case 'r':
        return GuitarLetter{Kind::pick, true};
    default:
        return std::nullopt;
    }
}

} // namespace

// At four steps per pulse, X--x gives a chord at 0 lasting 0.75, a short stroke at 0.75 lasting
// 0.25, and a span of 1. stepsPerPulse must be at least 1, since it is used as a divisor.
GuitarCell GuitarCell::parse(std::string_view text, int stepsPerPulse)
{
    std::string positions;
    for (const char c : text) {
        if (c != '|' && c != ' ') {
            positions += c;
        }
    }
    const double step = 1.0 / stepsPerPulse;
    GuitarCell cell;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const auto letter = guitarLetterOf(positions[i]);
        if (!letter) {
            continue;
        }
        std::size_t held = 0;
        if (letter->held) {
            // Only counts the dashes; the outer loop still visits them and skips them as
            // non-letters, so each index stays equal to its step position.
            while (i + 1 + held < positions.size() && positions[i + 1 + held] == '-') {
                ++held;
            }
        }
        const int index = static_cast<int>(i);
        // Times come from the index and not from a running sum, so rounding does not build up. The
        // two flags mark odd steps and steps that fall on a pulse.
        cell.steps.push_back({index * step, step * static_cast<double>(1 + held), letter->kind,
                              index % 2 == 1, index % stepsPerPulse == 0});
    }
    cell.span = static_cast<double>(positions.size()) * step;
    return cell;
}

} // namespace qv
