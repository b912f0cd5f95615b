#pragma once

#include "QuorvalenBacking/Chart/ChordChart.h"
#include "QuorvalenBacking/Library/BackingPassage.h"

#include <cstdint>
#include <variant>

namespace qv {

// A section's repeat marks read as one choice.
struct SectionRepeat {
    // No repeat start, repeat end or ending in the section.
    struct None {
        bool operator==(const None&) const = default;
    };
    // Repeated as a whole: start on the first bar, the count on the last.
    struct Times {
        std::int64_t count = 2;
        bool operator==(const Times&) const = default;
    };
    // Played twice with a first and a second ending closing it.
    struct WithEndings {
        bool operator==(const WithEndings&) const = default;
    };
    // Anything else, such as marks typed in the chart text; choosing it changes nothing.
    struct Custom {
        bool operator==(const Custom&) const = default;
    };

    std::variant<None, Times, WithEndings, Custom> choice{None{}};
    bool operator==(const SectionRepeat&) const = default;

    /// How many times the section plays in a row: the count of `Times`, 2 with endings, else 1.
    std::int64_t passes() const;
};

/// The repeat marks of one block of the chart, read as one choice.
SectionRepeat sectionRepeat(const ChordChart& chart, const SectionBlock& block);

} // namespace qv
