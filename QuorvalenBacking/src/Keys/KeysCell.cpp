/*
 * Reads a keyboard pattern written as text, right hand before the slash and left hand after it,
 * into timed steps. Each hand is stripped of its spacing and parsed separately, then the steps are
 * merged in order of beat. Position in the text is time: each remaining character takes one step,
 * whether or not it means anything.
 */
#include "QuorvalenBacking/Keys/KeysCell.h"

#include <algorithm>
#include <optional>
#include <string>

namespace qv {

namespace {

struct StepLetter {
    KeysStep::Kind kind;
    bool held;
};

// The hands have separate alphabets and case matters. The held flag says whether following dashes
// may lengthen the step.
std::optional<StepLetter> letterOf(char c, bool right)
{
    using Kind = KeysStep::Kind;
    if (right) {
        switch (c) {
        case 'X':
            return StepLetter{Kind::chord, true};
        case 'x':
            return StepLetter{Kind::short_, false};
        case 'n':
            return StepLetter{Kind::note, true};
        case 'o':
            return StepLetter{Kind::octave, true};
        case 'g':
            return StepLetter{Kind::grace, false};
        default:
            return std::nullopt;
        }
    }
    switch (c) {
    case 'B':
        return StepLetter{Kind::root, true};
    case 'b':
        return StepLetter{Kind::rootShort, false};
    case 'w':
        return StepLetter{Kind::boogie, false};
    case 'p':
        return StepLetter{Kind::pump, false};
    case 'c':
        return StepLetter{Kind::shell, true};
    case 'f':
        return StepLetter{Kind::fifth, false};
    default:
        return std::nullopt;
    }
}

/// The half without its spaces and bars, which only make long cells readable.
std::string positionsOf(std::string_view half)
{
    std::string positions;
    for (const char c : half) {
        if (c != ' ' && c != '|') {
            positions += c;
        }
    }
    return positions;
}

void parseHalf(const std::string& positions, bool right, int stepsPerPulse, std::vector<KeysStep>& steps)
{
    // This divides by stepsPerPulse, which must be positive.
    const double position = 1.0 / stepsPerPulse;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const auto letter = letterOf(positions[i], right);
        // Dashes and unknown characters produce no step but still use up their position, so later
        // steps keep their time.
        if (!letter) {
            continue;
        }
        double length = position;
        if (letter->held) {
            // With four steps per pulse, "X--x" gives a chord at 0 lasting 0.75 and a short one at
            // 0.75 lasting 0.25.
            for (std::size_t j = i + 1; j < positions.size() && positions[j] == '-'; ++j) {
                length += position;
            }
        }
        const int index = static_cast<int>(i);
        steps.push_back({index * position, length, letter->kind, index % stepsPerPulse == 0, index});
    }
}

} // namespace

KeysCell KeysCell::parse(std::string_view text, int stepsPerPulse)
{
    const std::size_t slash = text.find('/');
    const std::string right = positionsOf(text.substr(0, slash));
    std::string left;
    if (slash != std::string_view::npos) {
        const std::string_view rest = text.substr(slash + 1);
        // A further slash and whatever follows it are ignored. Without a slash the left hand stays
        // empty.
        left = positionsOf(rest.substr(0, rest.find('/')));
    }
    KeysCell cell;
    parseHalf(right, true, stepsPerPulse, cell.steps);
    parseHalf(left, false, stepsPerPulse, cell.steps);
    // The sort has to be stable: at equal beats the right hand, parsed first, stays ahead of the
    // left.
    std::stable_sort(cell.steps.begin(), cell.steps.end(),
                     [](const KeysStep& a, const KeysStep& b) { return a.beat < b.beat; });
    // The longer hand sets the span, with rests and dashes counted, so a cell may end in silence:
    // eight characters at four per pulse span 2.
    cell.span = static_cast<double>(std::max(right.size(), left.size())) * (1.0 / stepsPerPulse);
    return cell;
}

} // namespace qv
