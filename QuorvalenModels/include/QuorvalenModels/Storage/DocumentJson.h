#pragma once

#include "QuorvalenModels/Storage/FileProblem.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

/// A document's JSON could not be read: bad syntax (a `syntax` problem at the byte where
/// reading stopped), a missing key, a wrong type or an unknown case name (`content`). The
/// text says which, for the log.
class JsonReadError : public FileProblemError {
public:
    explicit JsonReadError(const std::string& what, FileProblem problem = {FileProblem::Kind::content})
        : FileProblemError(what, problem)
    {
    }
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

/// The longest single text (a key or a string value) a document may hold. Far beyond any
/// real document, it keeps a small file that inflates to one huge text from costing
/// seconds and hundreds of megabytes to read.
inline constexpr std::size_t maximumDocumentTextBytes = 1024 * 1024;

/// Parses document text. Nesting deeper than `maximumDepth` is refused as soon as it is
/// met, so that hostile files cannot exhaust the stack, and so is a text longer than
/// maximumDocumentTextBytes. Throws JsonReadError. [any thread]
nlohmann::json parseDocumentJson(std::string_view text, int maximumDepth = 64);
nlohmann::json parseDocumentJson(const std::vector<std::uint8_t>& bytes, int maximumDepth = 64);

/// What a reader receives while document text is parsed, in document order, for readers
/// that build their values without holding the whole document. Scalars arrive as values
/// (numbers, booleans, text, null). Any exception ends the parse and passes through.
class DocumentJsonEvents {
public:
    virtual ~DocumentJsonEvents() = default;
    virtual void scalar(nlohmann::json&& value) = 0;
    virtual void startObject() = 0;
    virtual void key(std::string&& name) = 0;
    virtual void endObject() = 0;
    virtual void startArray() = 0;
    virtual void endArray() = 0;
};

/// Parses document text into `events`, with the syntax, text and nesting checks of
/// parseDocumentJson. Throws JsonReadError. [any thread]
void readDocumentJson(std::string_view text, DocumentJsonEvents& events, int maximumDepth = 64);

} // namespace qv
