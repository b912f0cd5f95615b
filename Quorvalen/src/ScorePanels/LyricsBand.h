#pragma once

#include "QuorvalenModels/Engraving/ScoreSystem.h"
#include "QuorvalenModels/Engraving/TabRenderer.h"
#include "QuorvalenModels/Score/Lyrics.h"

#include <QSizeF>

#include <cstdint>
#include <functional>
#include <vector>

class QPainter;

namespace qv {

class Score;

// The lyric lines tied to one line's measures, written at the x where their measure
// starts; lines of the same measure stack in rows, in document order. [main thread]
struct LyricsBand {
    struct Placed {
        LyricLine line;
        int row = 0;
        double x = 0;
    };

    static constexpr double rowHeight = 16;
    static constexpr double rowSpacing = 1;
    static constexpr double fontSize = 12;

    std::vector<LyricLine> lines;
    std::function<double(std::int64_t)> measureX;
    double endX = 0;

    // One placement per line: its rank among its measure's lines, its x kept within
    // 0 … endX − 24. A line without a measure counts as measure 1.
    std::vector<Placed> place() const;
    // The room of a placed line: up to the next line of its row (or endX), less 6, at least 48.
    double textWidth(const Placed& placed, const std::vector<Placed>& all) const;
    QSizeF size() const;
    void paint(QPainter& painter) const;

    // The x of a measure start on a line's tablature.
    static double measureOffset(std::int64_t measure, const TabRenderer& tab, const ScoreSystem& system,
                                double measureDuration);
    // The lines drawn after the last line: free ones and those tied beyond its last measure.
    static std::vector<LyricLine> trailingLines(const Score& score, const std::vector<ScoreSystem>& systems);
};

// The free and trailing lines under a small heading, one under the other. [main thread]
namespace LyricsBlock {
QSizeF size(const std::vector<LyricLine>& lines, double width);
void paint(QPainter& painter, const std::vector<LyricLine>& lines, double width);
} // namespace LyricsBlock

} // namespace qv
