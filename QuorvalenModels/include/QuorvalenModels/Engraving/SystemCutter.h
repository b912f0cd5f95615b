#pragma once

#include "QuorvalenModels/Engraving/OnsetIndex.h"
#include "QuorvalenModels/Engraving/ScoreSystem.h"
#include "QuorvalenModels/Score/MeasureMap.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace qv {

class Score;

/// Cuts one score into systems, once or again and again (a page plan trying one measure
/// group after another): the measure map, the notes and drum hits ordered by time and the
/// spellings are prepared once for all cuts, and each cut reads only the notes and hits of
/// its own lines. The score must outlive the cutter. [any thread, one caller at a time]
class SystemCutter {
public:
    /// `spellings`, when given, are the score's own and must outlive the cutter.
    explicit SystemCutter(const Score& score, const ScoreSystem::Spellings* spellings = nullptr);

    /// The systems of `ScoreSystem::makeSystems` and `makeFixedLines`, which these do for a
    /// single cut.
    std::vector<ScoreSystem> systems(const std::vector<MeasureRange>& groups);
    std::vector<ScoreSystem> fixedLines(int perLine, double measure);
    /// How many systems `fixedLines` gives, without cutting them.
    std::int64_t fixedLineCount(int perLine, double measure) const;

private:
    std::vector<ScoreSystem> varyingLines(int perLine);
    std::vector<ScoreSystem> finish(std::vector<ScoreSystem> systems);
    ScoreSystem cut(MeasureRange group, int id) const;
    std::int64_t varyingLineCount(int perLine) const;
    std::vector<TranscribedNote> notesBetween(double start, double end) const;
    void addDrums(ScoreSystem& system) const;
    void addTies(std::vector<ScoreSystem>& systems) const;
    const ScoreSystem::Spellings& spellings();

    const Score& score_;
    MeasureMap map_;
    OnsetIndex notes_;
    OnsetIndex drums_;
    double latestEnd_ = 0;
    const ScoreSystem::Spellings* given_;
    std::optional<ScoreSystem::Spellings> spelled_;
};

} // namespace qv
