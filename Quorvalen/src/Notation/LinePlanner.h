#pragma once

#include "QuorvalenModels/Engraving/ScoreSystem.h"
#include "QuorvalenModels/Engraving/ScreenLinesMemo.h"

#include <optional>
#include <vector>

namespace qv {

class Score;

// How a score is broken into screen lines of a given width, shared by the reader and the
// editor canvas: measures are packed into lines left to right, each line keeping the
// standard spacing of its time axis. [main thread]
namespace LinePlanner {

inline constexpr double lineScale = 0.72;
inline constexpr double fixedOverhead = 198;
inline constexpr int maximumMeasuresPerLine = 8;
inline constexpr double lineSpacing = 16;
inline constexpr double spacingInsideLine = 6;
inline constexpr double pixelsPerSecond = 130;
// The narrowest line a window may shrink the page to.
inline constexpr double minimumLineWidth = 200;
// A last line whose natural width is below this share of the width keeps its spacing.
inline constexpr double shortLastLine = 0.6;

// The room of a line left to its measures: the width less the scaled line head.
double availableWidth(const Score& score, double width);
// Measures per fixed line: as many as fit the width, at least one.
int measuresPerLine(const Score& score, double width);
// The measure ranges of the screen lines (never more than 8 measures, at least one each);
// none when the score has no measures. `spellings`, when given, are the score's own.
std::optional<std::vector<MeasureRange>> planScreenLines(const Score& score, double width,
                                                         const ScoreSystem::Spellings* spellings = nullptr);
// The systems of the page: planned screen lines (through the memo when there is one),
// else fixed lines of `measuresPerLine`.
std::vector<ScoreSystem> systems(const Score& score, double width, double revision, bool drums,
                                 ScreenLinesMemo* memo);
// Whether a printed line is justified to the width: every line but a last
// one whose natural width fills less than `shortLastLine` of it.
bool fillsWidth(double natural, double width, bool last);
// The time on a line of the written time `shown`, none when the line does not show it.
std::optional<double> timeInSystem(double shown, double start, double duration);

} // namespace LinePlanner

} // namespace qv
