#pragma once

#include "QuorvalenModels/Storage/DocumentJson.h"

#include <string>
#include <string_view>

namespace qv {

/// Parses JSON text (RFC 8259, UTF-8, an optional byte order mark first, anything after a
/// NUL byte that follows the value ignored) straight into events, in one pass with no copy
/// of the text: documents are read often and can be large. Numbers read as nlohmann::json reads them: whole
/// numbers as unsigned or signed 64-bit integers while they fit, others as doubles, which must be finite.
/// Throws JsonReadError.
class JsonTextParser {
public:
    JsonTextParser(std::string_view text, DocumentJsonEvents& events, int maximumDepth);
    void run();

private:
    void value(int depth);
    void object(int depth);
    void array(int depth);
    void string(std::string& out);
    void escape(std::string& out);
    void encodedCharacter(std::string& out);
    unsigned hexQuad();
    void number();
    void literal(std::string_view word, nlohmann::json&& value);
    void skipSpace();
    /// Skips space, then `c` if it comes next.
    bool accept(char c);
    void expect(char c);
    [[noreturn]] void fail(std::string_view problem) const;

    const char* begin_;
    const char* p_;
    const char* end_;
    DocumentJsonEvents& events_;
    int maximumDepth_;
    std::string text_;
};

} // namespace qv
