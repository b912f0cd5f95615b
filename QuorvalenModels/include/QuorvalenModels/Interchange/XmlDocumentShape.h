#pragma once

#include <cstddef>
#include <span>

namespace pugi {
class xml_document;
}

namespace qv {

/// Whether `document`, parsed from `bytes`, is one element with nothing but white space,
/// comments and processing instructions around it. The parser keeps no text before the first
/// markup or after the last one, so that is looked for in the bytes (of a document in an 8-bit
/// encoding; a UTF-16 one is left to the parser). Every reader of XML from outside asks it, so
/// that the same bytes are refused by all of them.
bool isSingleRootedXml(const pugi::xml_document& document, std::span<const std::byte> bytes);

} // namespace qv
