#pragma once

#include <cstddef>
#include <span>

namespace qv {

/// Whether the bytes keep the rules of a well-formed XML document that the tree parser lets
/// pass: one root element with nothing but white space, comments, processing instructions and
/// a document type around it; an XML declaration only at the very start; references only to
/// the five predefined entities, to characters XML allows and to entities the document
/// declares; no "<" in an attribute value, no "]]>" in character data, no "--" in a comment
/// and no control character but tab, line feed and carriage return. A UTF-16 or UTF-32
/// document (by its byte order mark or its first character) is read in its encoding; any other
/// is read byte by byte, which serves UTF-8 and the 8-bit encodings alike. [any thread]
bool isWellFormedXmlText(std::span<const std::byte> bytes);

} // namespace qv
