#pragma once

#include "QuorvalenModels/Interchange/GuitarPro/XMLAttributes.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

/// A parsed XML element with its attributes, child elements and the character data lying
/// directly inside it (CDATA included, never trimmed). A plain value. [any thread]
struct XMLTree {
    std::string name;
    XMLAttributes attributes;
    std::vector<XMLTree> children;
    std::string text;

    /// The document's outermost element; none when the bytes are not a well-formed
    /// document, hold no element, nest deeper than `maximumDepth`, or are larger than
    /// `maximumBytes` or hold more than `maximumMarkup` "<" (an upper bound of the element
    /// count, checked before anything is built). No DTD is processed and no external entity
    /// is fetched.
    static std::optional<XMLTree> parse(std::span<const std::uint8_t> bytes);
    static constexpr int maximumDepth = 256;
    /// A few times the largest real Guitar Pro score; the tree costs about a hundred times
    /// the markup count in bytes, so these bound a parse to a few hundred megabytes.
    static constexpr std::size_t maximumBytes = std::size_t{32} << 20;
    static constexpr std::size_t maximumMarkup = 2'000'000;
    /// True when `parse` refuses the bytes for their size or their markup count.
    static bool exceedsLimits(std::span<const std::uint8_t> bytes);
    /// How many start tags of elements named `elementName` the bytes hold, found by a scan
    /// without parsing: an upper bound of the count a parse would give (a tag written inside
    /// a comment or CDATA section counts too), that costs no allocation.
    static std::size_t countStartTags(std::span<const std::uint8_t> bytes, std::string_view elementName);

    /// The first child with this exact name.
    const XMLTree* child(std::string_view childName) const;
    std::vector<const XMLTree*> childrenNamed(std::string_view childName) const;
    /// The attribute's value, unchanged.
    std::optional<std::string_view> attribute(std::string_view attributeName) const;
    /// The trimmed text of the element reached by following first children named by the
    /// "/"-separated pieces of `path` (empty pieces dropped); none when a step is missing.
    std::optional<std::string> textAt(std::string_view path) const;
    /// The decimal integers among the white-space separated words of `textAt(path)`.
    std::vector<std::int64_t> integersAt(std::string_view path) const;
};

/// A finite number in C-locale notation (optional sign, digits, fraction, exponent).
std::optional<double> parseDecimalNumber(std::string_view text);
/// The words of a text cut at white space.
std::vector<std::string_view> whitespaceWords(std::string_view text);

} // namespace qv
