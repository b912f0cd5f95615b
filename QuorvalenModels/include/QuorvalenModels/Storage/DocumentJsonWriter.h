#pragma once

#include "QuorvalenModels/Storage/Uuid.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

/// Writes document text as it goes, without building the whole value first, in exactly the
/// form writeDocumentJson gives: two-space indentation, numbers in the C locale. The caller
/// gives each object's keys in sorted (byte-wise) order. Throws JsonWriteError for a number
/// that is not finite or text that is not UTF-8. [any thread]
class DocumentJsonWriter {
public:
    DocumentJsonWriter();
    ~DocumentJsonWriter();
    DocumentJsonWriter(const DocumentJsonWriter&) = delete;
    DocumentJsonWriter& operator=(const DocumentJsonWriter&) = delete;

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    /// The next member's key: a plain name that needs no escaping.
    void key(std::string_view name);

    void value(std::int64_t number);
    void value(double number);
    void value(bool flag);
    void value(const Uuid& id);
    /// Any value, written whole (text, or a small object built by a value's own toJson).
    void value(const nlohmann::json& value);
    /// Text goes through value(const nlohmann::json&); this keeps a literal from turning bool.
    void value(const char* text) = delete;

    /// Room for `size` bytes of text, so that long documents are not copied as they grow.
    void reserve(std::size_t size);
    /// The text written so far; the writer is left empty.
    std::string take();

private:
    void beginValue();
    /// Ends the innermost object or array; an empty one stays on its line ("{}", "[]").
    void close(char bracket);
    void indent(std::size_t depth);

    std::string text_;
    struct Level {
        bool isArray;
        bool hasMembers;
    };
    std::vector<Level> open_;
    nlohmann::detail::serializer<nlohmann::json> serializer_;
};

} // namespace qv
