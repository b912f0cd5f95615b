#pragma once

#include <cstddef>
#include <span>

namespace pugi {
class xml_document;
}

namespace qv {

/// Whether `document`, parsed from `bytes`, is one well-formed element with nothing but white
/// space, comments, processing instructions and a document type around it. The parser lets
/// through what a well-formed document never holds (an undeclared entity, a bare "&", a "<"
/// in an attribute value, "]]>" in text, a control character, text outside the root), so the
/// bytes are read once more for it. Every reader of XML from outside asks it, so that the same
/// bytes are refused by all of them.
bool isSingleRootedXml(const pugi::xml_document& document, std::span<const std::byte> bytes);

} // namespace qv
