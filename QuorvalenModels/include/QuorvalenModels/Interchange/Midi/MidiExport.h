#pragma once

#include "QuorvalenModels/Score/Score.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace qv {

/// Writes a score, already unfolded in played order, as a Standard MIDI File of format 1:
/// a tempo and signature track, the bass on channel 1 and an optional drum track on
/// channel 10. The resolution is chosen so that every written length is a whole number of
/// ticks. Pure. [any thread]
class MIDIExport {
public:
    MIDIExport() = delete;

    struct Failure {
        enum class Kind { resolutionTooFine, empty, unrepresentableTempo };
        Kind kind;
        /// The ticks per quarter note that `resolutionTooFine` would need; 0 otherwise.
        std::int64_t ticks = 0;

        /// The French text shown when the refusal key has no translation.
        std::string message() const;
        friend bool operator==(const Failure&, const Failure&) = default;
    };

    /// `bassName` defaults to "Basse"; without `drumsName` no drum track is written and the
    /// drum hits are ignored.
    static std::variant<std::vector<std::uint8_t>, Failure>
    exportScore(const Score& score, const std::optional<std::string>& bassName,
                const std::optional<std::string>& drumsName);
};

} // namespace qv
