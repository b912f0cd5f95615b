/*
 * Breaks a score into systems for a given width. With a memo, lines are planned greedily from the
 * extent of each measure; without one, or when there are no measures to plan, lines of a fixed
 * measure count are used. Both routes subtract the same line head and use the same time scale. The
 * remaining functions answer questions about a finished line: whether it is stretched, and where a
 * time falls on it.
 */
#include "Notation/LinePlanner.h"

#include "QuorvalenModels/Engraving/RepeatBarEngraving.h"
#include "QuorvalenModels/Score/Score.h"

#include <algorithm>
#include <cmath>

namespace qv {

double LinePlanner::availableWidth(const Score& score, double width)
{
    // Headroom and overhead are unscaled lengths, hence the factor: without headroom, 1000 leaves
    // 1000 - 198 * 0.72 = 857.44. A narrow width can give a negative result.
    return width - (RepeatBarEngraving::headroom(score.marks) + fixedOverhead) * lineScale;
}

int LinePlanner::measuresPerLine(const Score& score, double width)
{
    const double room = availableWidth(score, width);
    const double perMeasure = ScoreSystem::signatureGutter(score, lineScale).first
                              + ScoreSystem::longestMeasureDuration(score) * pixelsPerSecond * lineScale;
    // Negated comparisons also catch NaN, which would otherwise reach the cast below.
    if (!(room > 0) || !(perMeasure > 0))
        return 1;
    const double fitting = std::floor(room / perMeasure);
    // The upper bound keeps the quotient within int when a measure is extremely short.
    return fitting < 2 ? 1 : static_cast<int>(std::min(fitting, 1.0e6));
}

std::optional<std::vector<MeasureRange>> LinePlanner::planScreenLines(const Score& score, double width,
                                                                      const ScoreSystem::Spellings* spellings)
{
    const auto extents = ScreenLinesMemo::measureExtents(score, spellings);
    if (extents.empty())
        return std::nullopt;
    const double k = pixelsPerSecond * lineScale;
    const double gutter = ScoreSystem::signatureGutter(score, lineScale).first;
    const double room = availableWidth(score, width);
    const auto last = static_cast<std::int64_t>(extents.size()) - 1;
    std::vector<MeasureRange> lines;
    std::int64_t a = 0;
    while (a <= last) {
        std::int64_t end = a;
        // Tries to add measure b to the line starting at a. The first measure is accepted
        // untested, so a line too narrow even for one still advances and the outer loop ends.
        for (std::int64_t b = a + 1;; ++b) {
            if (b > last) {
                end = last;
                break;
            }
            if (b - a >= maximumMeasuresPerLine) {
                end = a + maximumMeasuresPerLine - 1;
                break;
            }
            double running = 0;
            double need = 0;
            for (std::int64_t j = a; j <= b; ++j) {
                const auto& [duration, overhang] = extents[static_cast<std::size_t>(j)];
                // An overhang takes room past its measure's end without moving the next measure,
                // so the widest reach so far is kept apart from the running position. With k =
                // 93.6, a gutter of 10 and two measures of 2 seconds without overhang, running
                // ends at 394.4, which is also the need.
                need = std::max(need, running + (duration + overhang) * k);
                running += duration * k + gutter;
            }
            need = std::max(need, running);
            if (room < need) {
                end = b - 1;
                break;
            }
        }
        // Indices count from 0, ranges from 1 with both ends included: ten short measures give {1,
        // 8} and {9, 10}.
        lines.push_back({a + 1, end + 1});
        a = end + 1;
    }
    return lines;
}

std::vector<ScoreSystem> LinePlanner::systems(const Score& score, double width, double revision, bool drums,
                                              ScreenLinesMemo* memo)
{
    if (memo != nullptr) {
        // Planning the lines and setting up their systems both read the score's spellings:
        // a written score is spelled once for both.
        std::optional<ScoreSystem::Spellings> spellings;
        if (score.origin == ScoreContent::Origin::written)
            spellings = ScoreSystem::passageSpellings(score);
        // Points into the optional above, so it must not be used beyond this block.
        const ScoreSystem::Spellings* spelled = spellings ? &*spellings : nullptr;
        const auto& groups = memo->lineGroups(ScreenLinesMemo::Key::of(score.id(), revision, width, drums),
                                              [&] { return planScreenLines(score, width, spelled); });
        if (groups)
            return ScoreSystem::makeSystems(score, *groups, spelled);
    }
    return ScoreSystem::makeFixedLines(score, measuresPerLine(score, width), score.tempo.secondsPerMeasure());
}

bool LinePlanner::fillsWidth(double natural, double width, bool last)
{
    // At a width of 1000, a last line of 650 is stretched and one of 550 is not.
    return width > 0 && (!last || natural >= shortLastLine * width);
}

std::optional<double> LinePlanner::timeInSystem(double shown, double start, double duration)
{
    // Both ends shift by the same tolerance, so a time a rounding error before a line's start
    // counts for that line and not the one before. The result can therefore be very slightly
    // negative.
    if (start - 1e-9 <= shown && shown < start + duration - 1e-9)
        return shown - start;
    return std::nullopt;
}

} // namespace qv
