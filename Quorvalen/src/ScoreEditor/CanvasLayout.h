#pragma once

#include "QuorvalenModels/Engraving/ScoreSystem.h"
#include "QuorvalenModels/Engraving/ScreenLinesMemo.h"

#include <optional>
#include <vector>

namespace qv {

class Score;

// How the editor canvas breaks a score into lines of a given width. [main thread]
namespace CanvasLayout {

inline constexpr double lineScale = 0.72;
inline constexpr double fixedOverhead = 198;
inline constexpr int maximumMeasuresPerLine = 8;
inline constexpr double lineSpacing = 16;
inline constexpr double spacingInsideLine = 6;
inline constexpr double pixelsPerSecond = 130;

// Extra lead-in when any measure opens a repeat.
double repeatAllowance(const Score& score);
// Measures per fixed line: as many as fit the width, at least one.
int measuresPerLine(const Score& score, double width);
// The measure ranges of the screen lines (never more than 8 measures, at least one each);
// none when the score has no measures.
std::optional<std::vector<MeasureRange>> planScreenLines(const Score& score, double width);
// The systems of the canvas: planned screen lines (through the memo) in the editor
// window, else fixed lines of `measuresPerLine`.
std::vector<ScoreSystem> systems(const Score& score, double width, double revision, bool drums,
                                 ScreenLinesMemo* memo);
// The time on a line of the written time `shown`, none when the line does not show it.
std::optional<double> timeInSystem(double shown, double start, double duration);

} // namespace CanvasLayout

} // namespace qv
