#pragma once

#include "QuorvalenModels/Score/Score.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace qv {

/// Writes a written score as plain-text bass tablature: a title, a header with tuning,
/// signature and tempo, the grid's resolution, then systems of measures wrapped to a line
/// width, one row per string. Pure. [any thread]
class ASCIITabExport {
public:
    ASCIITabExport() = delete;

    struct Failure {
        enum class Kind { resolutionTooFine, unplayable, notWritten, empty };
        Kind kind;
        /// The columns per quarter of `resolutionTooFine`, the notes of `unplayable`.
        std::int64_t count = 0;

        /// The French text shown when the refusal key has no translation.
        std::string message() const;
        friend bool operator==(const Failure&, const Failure&) = default;
    };

    /// `tuningLabel` is printed in the header; the tuning's own name when absent.
    static std::variant<std::string, Failure> exportScore(const Score& score, int lineWidth,
                                                          const std::optional<std::string>& tuningLabel);
};

} // namespace qv
