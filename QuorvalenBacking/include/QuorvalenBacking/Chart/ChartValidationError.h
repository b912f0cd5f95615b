#pragma once

#include <cstdint>
#include <string>

namespace qv {

/// The first rule a chord chart breaks. Bars are 0-based indices into the written bars.
/// `symbolTooLong` is a chart text's word in a chord's place longer than any chord symbol.
struct ChartValidationError {
    enum class Kind {
        chordBeyondBar,
        chordsNotOrdered,
        repeatCount,
        endingNumber,
        meter,
        jumpWithoutTarget,
        formSection,
        empty,
        tooManyBars,
        symbolTooLong
    };

    Kind kind = Kind::empty;
    std::int64_t bar = 0;
    /// The offending chord's beat, for chordBeyondBar.
    std::int64_t beat = 0;
    /// The form name that labels no bar, for formSection.
    std::string name{};

    bool operator==(const ChartValidationError&) const = default;
};

} // namespace qv
