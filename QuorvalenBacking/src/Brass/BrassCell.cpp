/*
 * Turns a text pattern into timed brass strokes, one character per step, with times and lengths
 * measured in pulses.
 */
#include "QuorvalenBacking/Brass/BrassCell.h"

#include <algorithm>
#include <string>

namespace qv {

BrassCell BrassCell::parse(std::string_view text, int stepsPerPulse)
{
    // Bars and spaces are removed first, so they take no time and a held note can run across them.
    std::string steps;
    for (const char c : text) {
        if (c != '|' && c != ' ') {
            steps.push_back(c);
        }
    }
    const double step = 1.0 / static_cast<double>(std::max(stepsPerPulse, 1));
    BrassCell cell;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const auto at = static_cast<double>(i) * step;
        switch (steps[i]) {
        case 'X':
            cell.strokes.push_back({at, step, BrassStroke::Accent::accent});
            break;
        case 'x':
            cell.strokes.push_back({at, step, BrassStroke::Accent::normal});
            break;
        case 'g':
            cell.strokes.push_back({at, step, BrassStroke::Accent::ghost});
            break;
        case 'L':
        case 'S': {
            std::size_t held = 1;
            // With two steps per pulse, "L--x" gives a held stroke at 0 lasting 1.5 and a normal
            // one at 1.5, with a span of 2. The dashes are visited again by the outer loop and
            // fall to the default case, where they use up time without adding a stroke.
            while (i + held < steps.size() && steps[i + held] == '-') {
                ++held;
            }
            cell.strokes.push_back(
                {at, static_cast<double>(held) * step,
                 steps[i] == 'L' ? BrassStroke::Accent::held : BrassStroke::Accent::swell});
            break;
        }
        default:
            break;
        }
    }
    cell.span = static_cast<double>(steps.size()) * step;
    return cell;
}

} // namespace qv
