/*
 * Shapes melodies as scale degrees, seven to the octave, without knowing any chord or pitch.
 * groups() cuts a rhythm into short cells of stroke indices; fillDegrees() gives the first cell
 * the idea and restates the idea's intervals on the following ones, using land() to steer where
 * cells end. answer() instead derives a new motif from an idea by changing its contour, its timing
 * or its rhythm.
 */
#include "QuorvalenBacking/Brass/BrassMotif.h"

#include <algorithm>
#include <cstdlib>

namespace qv {
namespace {

// Folds a degree into 0 to 6 across octaves, negatives included: -1 gives 6 and 9 gives 2.
int degreeClass(int degree)
{
    return ((degree % 7) + 7) % 7;
}

// A motif with fewer than two notes has no intervals; the single 0 makes it restate as a repeated
// note.
std::vector<int> intervalsOrStill(const std::vector<int>& degrees)
{
    std::vector<int> steps = BrassMotif::intervals(degrees);
    return steps.empty() ? std::vector<int>{0} : steps;
}

} // namespace

// Starts a new group after a gap of 0.75 beats or more, or once a group holds five strokes. Beats
// 0, 0.5, 1 and 2 give {0, 1, 2} and {3}. No group is ever empty, which fillDegrees() relies on
// when it takes the front and back.
std::vector<std::vector<std::size_t>> BrassMotif::groups(const std::vector<BrassStroke>& strokes)
{
    std::vector<std::vector<std::size_t>> grouped;
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        if (!grouped.empty() && grouped.back().size() <= 4
            && strokes[i].beat < strokes[grouped.back().back()].beat + 0.75) {
            grouped.back().push_back(i);
        } else {
            grouped.push_back({i});
        }
    }
    return grouped;
}

std::vector<int> BrassMotif::intervals(const std::vector<int>& degrees)
{
    std::vector<int> steps;
    for (std::size_t i = 1; i < degrees.size(); ++i) {
        steps.push_back(degrees[i] - degrees[i - 1]);
    }
    return steps;
}

// Reuses the intervals in a cycle until count degrees exist: {1, 2} from 0 with count 4 gives 0,
// 1, 3, 4.
std::vector<int> BrassMotif::degreesFromIntervals(const std::vector<int>& intervals, int start,
                                                  std::size_t count)
{
    std::vector<int> result;
    if (count == 0) {
        return result;
    }
    const std::vector<int> steps = intervals.empty() ? std::vector<int>{0} : intervals;
    result.push_back(start);
    for (std::size_t i = 0; result.size() < count; ++i) {
        result.push_back(result.back() + steps[i % steps.size()]);
    }
    return result;
}

// Moves the last degree to the nearest class in on, at most 3 away, then makes the one before it a
// step neighbour on the side it already came from. {2, 5} landing on 0 or 4 becomes {3, 4}.
std::vector<int> BrassMotif::land(std::vector<int> degrees, const std::set<int>& on)
{
    if (degrees.empty()) {
        return degrees;
    }
    const int x = degrees.back();
    int landed = x;
    // best is -1 until something is found. The strict comparison keeps the lower candidate when
    // two are equally near.
    for (int candidate = x - 3, best = -1; candidate <= x + 3; ++candidate) {
        if (on.contains(degreeClass(candidate)) && (best < 0 || std::abs(candidate - x) < best)) {
            landed = candidate;
            best = std::abs(candidate - x);
        }
    }
    degrees.back() = landed;
    if (degrees.size() >= 2) {
        int& before = degrees[degrees.size() - 2];
        if (landed < before) {
            before = landed + 1;
        } else if (landed > before) {
            before = landed - 1;
        }
    }
    return degrees;
}

std::vector<int> BrassMotif::fillDegrees(const std::vector<BrassStroke>& strokes,
                                         const std::array<int, 4>& shape, const std::vector<int>& idea,
                                         int anchor, double answerPoint,
                                         const std::vector<std::vector<std::size_t>>& groups, BrassDice& dice)
{
    std::vector<int> filled(strokes.size(), 0);
    if (groups.empty()) {
        return filled;
    }
    // Strokes of the first group beyond the idea's length keep degree 0.
    for (std::size_t i = 0; i < groups[0].size() && i < idea.size(); ++i) {
        filled[groups[0][i]] = idea[i];
    }
    int current = idea.empty() ? anchor : idea.back();
    if (groups.size() == 1) {
        return land(filled, {0, 4});
    }
    const std::vector<int> ideaSteps = intervalsOrStill(idea);
    for (std::size_t k = 1; k < groups.size(); ++k) {
        const std::vector<std::size_t>& group = groups[k];
        int start = 0;
        // Usually starts from the shape, whose four entries repeat in turn; otherwise one step
        // above or below the previous group's end. Only the second path draws another random
        // number.
        if (dice.next() < 0.7) {
            start = anchor + shape[(k - 1) % 4];
        } else {
            start = current + (dice.next() < 0.5 ? 1 : -1);
        }
        // Octave folds keep the new start within 4 degrees of the previous end: after 0, a start
        // of 6 becomes -1.
        while (start - current > 4) {
            start -= 7;
        }
        while (current - start > 4) {
            start += 7;
        }
        std::vector<int> restated = degreesFromIntervals(ideaSteps, start, group.size());
        for (int& x : restated) {
            // Folds back towards start, then reflects at the limits anchor - 4 and anchor + 6, so
            // with anchor 0 a degree of 8 becomes 4. The final clamp catches a reflection that
            // overshoots the other limit.
            while (x - start > 5) {
                x -= 7;
            }
            while (start - x > 5) {
                x += 7;
            }
            if (x < anchor - 4) {
                x = 2 * (anchor - 4) - x;
            }
            if (x > anchor + 6) {
                x = 2 * (anchor + 6) - x;
            }
            x = std::clamp(x, anchor - 4, anchor + 6);
        }
        const bool last = k + 1 == groups.size();
        // The last group to end before answerPoint closes on class 2, 1 or 6. When it is also the
        // final group, the landing below runs second and decides the ending.
        if (strokes[group.back()].beat < answerPoint
            && (last || strokes[groups[k + 1].front()].beat >= answerPoint)) {
            restated = land(restated, {2, 1, 6});
        }
        if (last) {
            restated = land(restated, {0, 4});
        }
        for (std::size_t i = 0; i < group.size(); ++i) {
            filled[group[i]] = restated[i];
        }
        current = restated.back();
    }
    return filled;
}

std::optional<BrassMotif> BrassMotif::answer(Answer answer, const BrassMotif& idea, const BrassMotif& last,
                                             const std::optional<std::vector<BrassStroke>>& cell)
{
    BrassMotif motif = idea;
    switch (answer) {
    case Answer::exact:
        break;
    case Answer::inverted:
        // Mirrors around the first degree: 0, 2, 4 becomes 0, -2, -4. With no degrees the loop
        // does not run, so front() is never called on an empty list.
        for (int& degree : motif.degrees) {
            degree = 2 * idea.degrees.front() - degree;
        }
        break;
    case Answer::augmented:
        // Only a motif whose last stroke starts by 0.9 is stretched, so doubled starts stay within
        // 1.8; a longer one is returned unchanged.
        if (!motif.strokes.empty() && motif.strokes.back().beat <= 0.9) {
            for (BrassStroke& stroke : motif.strokes) {
                stroke.beat *= 2;
                stroke.length *= 2;
            }
        }
        break;
    case Answer::displaced:
        for (BrassStroke& stroke : motif.strokes) {
            stroke.beat += 0.25;
        }
        break;
    case Answer::tail:
        // Falls back on the idea when the last motif has no strokes.
        if (!last.strokes.empty()) {
            motif = last;
        }
        break;
    case Answer::cell:
        // Takes the cell's rhythm and the idea's contour, with degrees repeated or cut to one per
        // stroke. A missing or empty cell leaves the idea as it is.
        if (cell && !cell->empty()) {
            motif.strokes = *cell;
            motif.degrees =
                degreesFromIntervals(intervalsOrStill(idea.degrees),
                                     idea.degrees.empty() ? 0 : idea.degrees.front(), cell->size());
        }
        break;
    // No motif is derived here, so the caller must handle an empty result.
    case Answer::phrase:
        return std::nullopt;
    }
    return motif;
}

} // namespace qv
