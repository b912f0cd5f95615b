#pragma once

#include "QuorvalenModels/Interchange/MusicXml/HarmonySymbol.h"
#include "QuorvalenModels/Score/Score.h"
#include "QuorvalenModels/Storage/IsoDate.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace qv {

/// Writes a written score as a MusicXML 4.0 partwise document: the bass on a notation
/// staff and a tablature staff, chord symbols, navigation marks and an optional drum part.
/// Pure: nothing is kept between calls. [any thread]
class MusicXMLExport {
public:
    MusicXMLExport() = delete;

    struct Failure {
        enum class Kind { tupletAcrossBarLine, notWritten, empty, unrepresentableDurations };
        Kind kind;
        /// The 1-based measure of `tupletAcrossBarLine`; 0 otherwise.
        std::int64_t measure = 0;

        /// The French text shown when the refusal key has no translation.
        std::string message() const;
        /// "export.refusal.<case>".
        std::string localizationKey() const;
        friend bool operator==(const Failure&, const Failure&) = default;
    };

    using HarmonyFunction = std::function<std::optional<HarmonySymbol>(const std::string&)>;
    using SectionNameFunction = std::function<std::string(const std::string&)>;

    /// The document text, or the reason the score cannot be written. `partName` defaults
    /// to "Basse"; without `harmony` no chord symbol is written; without `drumsName` the
    /// drum hits are ignored entirely.
    static std::variant<std::string, Failure> exportScore(const Score& score, Timestamp date,
                                                          const std::optional<std::string>& partName,
                                                          const HarmonyFunction& harmony,
                                                          const SectionNameFunction& sectionName,
                                                          const std::optional<std::string>& drumsName);

    /// "&", "<", ">", the double quote and the apostrophe as entities; the control
    /// characters XML cannot hold are left out.
    static std::string escaped(std::string_view text);
};

} // namespace qv
