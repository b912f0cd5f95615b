/*
 * Writes the melodic hook over a given rhythm. writeHook splits the strokes into groups, lets walk
 * invent degrees for the first group, and has fillDegrees spread that idea over all strokes twice,
 * with a shape and with its mirror image. The draws come from one shared dice, so their order is
 * part of the result for a given seed.
 */
#include "QuorvalenBacking/Brass/BrassHook.h"

#include <algorithm>

namespace qv {
namespace {

BrassMotif rebasedMotif(const std::vector<BrassStroke>& strokes, const std::vector<std::size_t>& group,
                        const std::vector<int>& degreesByStroke)
{
    BrassMotif motif;
    // Beats are counted from the group's first stroke, so 2.5 and 3 become 0 and 0.5. The group
    // must not be empty, and its indices must be valid in strokes.
    const double first = strokes[group.front()].beat;
    for (const std::size_t index : group) {
        BrassStroke stroke = strokes[index];
        stroke.beat -= first;
        motif.strokes.push_back(stroke);
        if (index < degreesByStroke.size()) {
            motif.degrees.push_back(degreesByStroke[index]);
        }
    }
    return motif;
}

} // namespace

// Returns one degree per stroke, beginning at start and staying between 3 below and 5 above it.
// The clamp can turn a move at the edge into a repeat.
std::vector<int> BrassComposer::walk(const std::vector<BrassStroke>& strokes, int start,
                                     const BrassSchool& school, BrassDice& dice)
{
    std::vector<int> degrees;
    if (strokes.empty()) {
        return degrees;
    }
    const int low = start - 3;
    const int high = start + 5;
    const auto n = static_cast<std::int64_t>(strokes.size());
    const std::array<double, 4> weights{school.motion.repeat, school.motion.step, school.motion.third,
                                        school.motion.leap};
    int degree = start;
    degrees.push_back(degree);
    for (std::int64_t i = 1; i < n; ++i) {
        // The leap is drawn even if another move is then picked, so the use of the dice does not
        // depend on the choice.
        const int leap = static_cast<int>(dice.next() * 2) < 1 ? 3 : 4;
        const std::array<int, 4> moves{0, 1, 2, leap};
        // The order of moves must match that of weights: repeat, step, third, leap.
        int move = moves[dice.pick(weights)];
        // The first half tends upward and the rest downward, with odds of 0.7. For five strokes, 1
        // and 2 tend to rise, 3 and 4 to fall.
        const bool rising = i < (n + 1) / 2;
        if ((dice.next() < 0.7) != rising) {
            move = -move;
        }
        degree = std::max(low, std::min(degree + move, high));
        degrees.push_back(degree);
    }
    return degrees;
}

BrassComposer::Hook BrassComposer::writeHook(const std::vector<BrassStroke>& strokes,
                                             const BrassSchool& school, BrassDice& dice, double answerPoint)
{
    static constexpr std::array<int, 4> anchors{0, 2, 4, 4};
    static constexpr std::array<std::array<int, 4>, 4> shapes{
        {{0, 1, -1, 0}, {0, 2, 0, -1}, {1, -1, 0, 2}, {0, 0, 2, 1}}};
    Hook hook;
    hook.strokes = strokes;
    const std::vector<std::vector<std::size_t>> groups = BrassMotif::groups(strokes);
    if (groups.empty()) {
        return hook;
    }
    const int anchor = anchors[dice.nextIndex(anchors.size())];
    std::vector<BrassStroke> ideaStrokes;
    for (const std::size_t index : groups.front()) {
        ideaStrokes.push_back(strokes[index]);
    }
    const std::vector<int> ideaDegrees = walk(ideaStrokes, anchor, school, dice);
    // rebasedMotif looks degrees up by stroke index, so the idea's degrees are first spread over a
    // list as long as strokes.
    std::vector<int> ideaByStroke(strokes.size(), 0);
    for (std::size_t i = 0; i < groups.front().size(); ++i) {
        ideaByStroke[groups.front()[i]] = ideaDegrees[i];
    }
    hook.idea = rebasedMotif(strokes, groups.front(), ideaByStroke);
    const std::array<int, 4> shape = shapes[dice.nextIndex(shapes.size())];
    std::array<int, 4> mirrored{};
    std::ranges::transform(shape, mirrored.begin(), [](int offset) { return -offset; });
    hook.degrees = BrassMotif::fillDegrees(strokes, shape, ideaDegrees, anchor, answerPoint, groups, dice);
    hook.tail = BrassMotif::fillDegrees(strokes, mirrored, ideaDegrees, anchor, answerPoint, groups, dice);
    hook.lastGroup = rebasedMotif(strokes, groups.back(), hook.degrees);
    return hook;
}

} // namespace qv
