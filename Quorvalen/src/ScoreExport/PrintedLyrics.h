#pragma once

#include "ScoreExport/PrintBlock.h"

#include "QuorvalenModels/Engraving/ScoreSystem.h"
#include "QuorvalenModels/Score/Lyrics.h"

#include <optional>
#include <vector>

namespace qv {

class Score;

/// Lyric lines on printed pages: a band under every line for the lines tied to its
/// measures, and a closing block for the others. [main thread]
namespace PrintedLyrics {

/// One line set in a band: its rank among the lines of its measure and its x.
struct Placed {
    LyricLine line;
    int row = 0;
    double x = 0;
};

/// The lines tied to a measure of the system, in stored order.
std::vector<LyricLine> linesInSystem(const ScoreSystem& system, const Score& score, double measure);
/// The lines placed at their measures on the system.
std::vector<Placed> place(const std::vector<LyricLine>& lines, const Score& score, const ScoreSystem& system,
                          double pixelsPerSecond);
/// Room of a placed line: up to the next line of its row, less 4, at least 24.
double width(const Placed& line, const std::vector<Placed>& placed, double contentWidth);
/// The rows of lines under a system; a fixed height reserves the band even when empty.
PrintBlock block(const std::vector<LyricLine>& lines, std::optional<double> fixedHeight, const Score& score,
                 const ScoreSystem& system, double pixelsPerSecond);
/// The tallest band any system needs, rounded up to a whole point; 0 without tied lines.
double bandHeight(const Score& score, const std::vector<ScoreSystem>& systems, double pixelsPerSecond);
/// The heading and then one block per line, so that a long list can run over pages.
std::vector<PrintBlock> trailingParts(const std::vector<LyricLine>& lines);
inline constexpr double trailingSpacing = 3;

} // namespace PrintedLyrics

} // namespace qv
