#pragma once

#include "QuorvalenModels/Score/ScoreMarks.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qv {

// The band of navigation marks above one engraved line: rehearsal labels, segno and coda,
// the end-of-measure texts (To Coda, Fine, jumps, repeat counts) and the ending brackets.
// A pure function of the marks, the line's measures and their x positions; the editor
// canvas, the reader and the printed pages build it alike. [main thread]
struct MarksBand {
    enum class Sign { segno, coda };

    struct Rehearsal {
        std::string label;
        double x = 0;
        friend bool operator==(const Rehearsal&, const Rehearsal&) = default;
    };
    struct Glyph {
        QString text;
        double x = 0;
        bool trailing = false; // ends at x instead of starting there
        std::vector<Sign> signs;
        QString help; // lines joined by a line feed
        friend bool operator==(const Glyph&, const Glyph&) = default;
    };
    struct Bracket {
        QString title; // "1." or "1.2."; empty when the mark gives none
        double from = 0;
        double to = 0;
        bool opens = false;
        bool closes = false;
        friend bool operator==(const Bracket&, const Bracket&) = default;
    };

    static constexpr double glyphRowHeight = 20;
    static constexpr double printedGlyphRowHeight = 13;
    static constexpr double bracketLaneHeight = 18;
    static constexpr double printedBracketLaneHeight = 14;
    static constexpr double rowSpacing = 2;

    std::vector<Rehearsal> rehearsals;
    std::vector<Glyph> glyphs;
    std::vector<Bracket> brackets;
    double width = 0;
    bool printed = false;
    bool reservesEndings = false;

    // `xOfMeasure` gives the start of a 1-based measure in band coordinates (for last + 1,
    // the end of the line). Requires first <= last.
    static MarksBand makeBand(std::int64_t first, std::int64_t last, const ScoreMarks& marks,
                              const std::function<double(std::int64_t)>& xOfMeasure, double width);

    bool isEmpty() const { return rehearsals.empty() && glyphs.empty() && brackets.empty(); }
    bool hasGlyphRow() const { return printed || !rehearsals.empty() || !glyphs.empty(); }
    bool hasBracketLane() const { return !brackets.empty() || reservesEndings; }
    double height() const;
};

} // namespace qv
