/*
 * Splits a score into systems through SystemCutter and answers where measures lie on one system.
 * Systems with varying measures read their own stored range and bars; the others compute from
 * start, duration and the given measure length.
 */
#include "QuorvalenModels/Engraving/ScoreSystem.h"

#include "QuorvalenModels/Engraving/SystemCutter.h"
#include "QuorvalenModels/Score/Score.h"

#include <algorithm>
#include <cmath>

namespace qv {

ScoreSystem::Spellings ScoreSystem::passageSpellings(const Score& score)
{
    const KeySignature key = score.displayedKeySignature();
    return PitchSpelling::spellPassage(score.writtenNotes(), key.fifths(), key.isMinor());
}

std::vector<ScoreSystem> ScoreSystem::makeSystems(const Score& score, const std::vector<MeasureRange>& groups,
                                                  const Spellings* spellings)
{
    return SystemCutter(score, spellings).systems(groups);
}

std::vector<ScoreSystem> ScoreSystem::makeFixedLines(const Score& score, int perLine, double measure)
{
    return SystemCutter(score).fixedLines(perLine, measure);
}

MeasureRange ScoreSystem::measureRange(double measure) const
{
    if (varying) {
        return varying->measures;
    }
    if (!(measure > 0)) {
        return {1, 1};
    }
    // Rounding absorbs drift in the times. With measures of 2 seconds, start 4 and duration 8 give
    // first = 3 and count = 4, so the range 3 to 6. A very short system still counts as one
    // measure.
    const auto first = static_cast<std::int64_t>(std::round(start / measure)) + 1;
    const auto count = std::max<std::int64_t>(1, static_cast<std::int64_t>(std::round(duration / measure)));
    return {first, first + count - 1};
}

double ScoreSystem::measureOffset(std::int64_t m, double measure) const
{
    if (varying) {
        // The first measure, and any before it, begins at 0; the k-th after it begins at bar k,
        // stored at index k - 1. Measures past the end stop at the last bar.
        const std::int64_t k = m - varying->measures.lower;
        const auto& bars = varying->line.bars;
        if (k <= 0 || bars.empty()) {
            return 0;
        }
        return bars[static_cast<std::size_t>(std::min<std::int64_t>(k, static_cast<std::int64_t>(bars.size()))
                                             - 1)];
    }
    // Measure 5 of 2 seconds on a system starting at 4 lies at 8 - 4 = 4. Nothing is clamped here,
    // so earlier measures give negative offsets.
    return static_cast<double>(m - 1) * measure - start;
}

// Takes the latest end, not the last note's, since an earlier note may sound longer. Without notes
// it is 0.
double ScoreSystem::lastNoteEnd() const
{
    double end = 0;
    for (const TranscribedNote& note : notes) {
        end = std::max(end, note.endTime());
    }
    return end;
}

} // namespace qv
