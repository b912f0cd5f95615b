#pragma once

#include "QuorvalenModels/Score/Score.h"
#include "QuorvalenModels/Storage/IsoDate.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <variant>

namespace qv {

/// Reads the first part of a MusicXML partwise document into a written score: the bass
/// line of staff 1 in its first voice, with string and fret from a tablature staff, the
/// tempo, signatures, key, tuning, navigation marks, lyrics and credits. Pure; no DTD and
/// no external entity is ever fetched. [any thread]
class MusicXMLImport {
public:
    MusicXMLImport() = delete;

    enum class Failure {
        /// The bytes are not a well-formed document, or it names a beat type below 1.
        unreadable,
        /// The document holds no note of a bass line.
        empty,
    };

    using LabelNormaliser = std::function<std::string(const std::string&)>;

    /// `fallbackTitle` is used when the document has no title; `normaliser` turns a shown
    /// section name back into a stored label.
    static std::variant<Score, Failure> importScore(std::span<const std::byte> bytes,
                                                    const std::string& fallbackTitle, Timestamp date,
                                                    const LabelNormaliser& normaliser);

    /// "scores.import.unreadable" or "scores.import.empty".
    static std::string_view localizationKey(Failure failure);
};

} // namespace qv
