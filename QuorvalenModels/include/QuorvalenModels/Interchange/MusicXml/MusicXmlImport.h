#pragma once

#include "QuorvalenModels/Interchange/ImportWarnings.h"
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
        /// More markup, measures or notes than a score can hold, checked while reading.
        tooLarge,
    };

    /// Elements (counted by their "<") a document may hold: a few times the largest real
    /// score, checked before the document is parsed.
    static constexpr std::size_t maximumMarkup = 8'000'000;

    using LabelNormaliser = std::function<std::string(const std::string&)>;

    /// The bytes are a document, or a compressed MusicXML package (.mxl) whose container
    /// names the document. `fallbackTitle` is used when the document has no title; `normaliser` turns a shown
    /// section name back into a stored label. Texts longer than a score holds are cut and
    /// told in `warnings`. A note or rest with no duration, a negative one or one that ends
    /// beyond the last measure a score may have makes the document unreadable.
    static std::variant<Score, Failure> importScore(std::span<const std::byte> bytes,
                                                    const std::string& fallbackTitle, Timestamp date,
                                                    const LabelNormaliser& normaliser,
                                                    ImportWarnings* warnings = nullptr);

    /// "scores.import.unreadable", "scores.import.empty" or "scores.import.tooLarge".
    static std::string_view localizationKey(Failure failure);
};

} // namespace qv
