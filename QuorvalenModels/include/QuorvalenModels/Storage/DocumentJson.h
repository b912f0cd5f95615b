#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

/// A document's JSON could not be read: bad syntax, a missing key, a wrong type or an
/// unknown case name. The text says which.
class JsonReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A value cannot be written as JSON (a number that is not finite, text that is not UTF-8).
class JsonWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The one way documents are written: keys sorted, two-space indentation, numbers in
/// the C locale, so that the same value always gives the same bytes. Throws
/// JsonWriteError when the value holds a number that is not finite or text that is not
/// UTF-8. [any thread]
std::string writeDocumentJson(const nlohmann::json& value);

/// Parses document text. Nesting deeper than `maximumDepth` is refused before parsing so
/// that hostile files cannot exhaust the stack. Throws JsonReadError. [any thread]
nlohmann::json parseDocumentJson(std::string_view text, int maximumDepth = 64);
nlohmann::json parseDocumentJson(const std::vector<std::uint8_t>& bytes, int maximumDepth = 64);

} // namespace qv
