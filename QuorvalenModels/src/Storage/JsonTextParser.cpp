/*
 * Parses JSON by recursive descent over one moving pointer, reporting what it meets as events
 * instead of building a tree. run() reads one value; value() looks at the next character and hands
 * over to the method for that kind, and object() and array() call value() again for their
 * contents. Each method leaves the pointer just after what it consumed. Strings and keys are
 * gathered in one shared buffer that is moved into the event. Errors are thrown, so the receiver
 * may already have been sent part of a document when one occurs.
 */
#include "JsonTextParser.h"

#include "QuorvalenModels/Text/Utf8.h"

#include <array>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace qv {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Text that is read in bulk: printable ASCII other than the quote and the backslash.
constexpr std::array<bool, 256> plainCharacters = [] {
    std::array<bool, 256> plain{};
    // The range also takes in 0x7F, which JSON allows unescaped. Bytes from 0x80 up stay false, so
    // that string() checks them as UTF-8.
    for (int c = 0x20; c < 0x80; ++c) {
        plain[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    }
    return plain;
}();

bool isPlain(char c)
{
    return plainCharacters[static_cast<unsigned char>(c)];
}

// Numbers too large or too small for from_chars; the C locale keeps '.' the decimal point.
double parseOutOfRange(const char* first, const char* last)
{
    // Created on the first call and kept for the life of the process, so later calls share it.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    // strtod_l reads up to a terminator, which a piece of the parsed text does not have, so it
    // needs a copy.
    const std::string copy(first, last);
    return strtod_l(copy.c_str(), nullptr, cLocale);
}

} // namespace

// Keeps pointers into `text` and a reference to `events`, so both must outlive the parser.
JsonTextParser::JsonTextParser(std::string_view text, DocumentJsonEvents& events, int maximumDepth)
    : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()), events_(events),
      maximumDepth_(maximumDepth)
{
}

void JsonTextParser::run()
{
    if (end_ - p_ >= 3 && std::string_view(p_, 3) == "\xEF\xBB\xBF") {
        // Only the reading position moves; begin_ stays, so byte positions in errors count the
        // mark too.
        p_ += 3;
    }
    value(0);
    skipSpace();
    // A NUL byte ends the text, as it always has for documents read by nlohmann::json.
    if (p_ != end_ && *p_ != '\0') {
        fail("text after the value");
    }
}

void JsonTextParser::fail(std::string_view problem) const
{
    // The position is where reading stopped. Escapes are consumed before they are judged, so their
    // errors point just past the offending character.
    const std::int64_t byte = p_ - begin_;
    throw JsonReadError("syntax error at byte " + std::to_string(byte) + ": " + std::string(problem),
                        {FileProblem::Kind::syntax, byte});
}

void JsonTextParser::skipSpace()
{
    while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) {
        ++p_;
    }
}

bool JsonTextParser::accept(char c)
{
    skipSpace();
    if (p_ == end_ || *p_ != c) {
        return false;
    }
    ++p_;
    return true;
}

void JsonTextParser::expect(char c)
{
    if (!accept(c)) {
        fail(std::string("expected '") + c + "'");
    }
}

// `depth` counts the objects and arrays open around the value.
void JsonTextParser::value(int depth)
{
    skipSpace();
    if (p_ == end_) {
        fail("expected a value");
    }
    switch (*p_) {
    case '{':
    case '[':
        // Checked before descending, which bounds the recursion and so the call stack. With a
        // maximum of 1, [1] is read and [[1]] is refused.
        if (depth + 1 > maximumDepth_) {
            throw JsonReadError("the document nests values too deeply", {FileProblem::Kind::tooLarge});
        }
        *p_ == '{' ? object(depth + 1) : array(depth + 1);
        return;
    case '"':
        // The last event may have moved the buffer's contents away, which leaves it in an
        // unspecified state; clearing makes it usable again.
        text_.clear();
        string(text_);
        events_.scalar(nlohmann::json(std::move(text_)));
        return;
    case 't':
        return literal("true", true);
    case 'f':
        return literal("false", false);
    case 'n':
        return literal("null", nullptr);
    default:
        if (*p_ == '-' || isDigit(*p_)) {
            return number();
        }
        fail("expected a value");
    }
}

void JsonTextParser::object(int depth)
{
    ++p_;
    events_.startObject();
    if (!accept('}')) {
        // A comma must be followed by another key, so {"a":1,} fails here with "expected a key". A
        // repeated key is reported each time it occurs, and the receiver decides what that means.
        do {
            skipSpace();
            if (p_ == end_ || *p_ != '"') {
                fail("expected a key");
            }
            text_.clear();
            string(text_);
            // The key leaves the shared buffer before value() runs, since a string value would
            // overwrite it.
            events_.key(std::move(text_));
            expect(':');
            value(depth);
        } while (accept(','));
        expect('}');
    }
    events_.endObject();
}

void JsonTextParser::array(int depth)
{
    ++p_;
    events_.startArray();
    if (!accept(']')) {
        do {
            // After a comma a value is required, so [1,] fails on the bracket.
            value(depth);
        } while (accept(','));
        expect(']');
    }
    events_.endArray();
}

// Starts on the opening quote and ends just after the closing one. Each round appends a run of
// plain characters in one go, then deals with the single character that stopped it.
void JsonTextParser::string(std::string& out)
{
    ++p_;
    for (;;) {
        const char* run = p_;
        while (p_ != end_ && isPlain(*p_)) {
            ++p_;
        }
        // Escapes and multi-byte characters are added without a check of their own, but the next
        // round counts them here, and the closing quote is only looked at after this test. No text
        // over the limit is ever returned.
        if (out.size() + static_cast<std::size_t>(p_ - run) > maximumDocumentTextBytes) {
            throw JsonReadError("the document holds a text too long", {FileProblem::Kind::tooLarge});
        }
        out.append(run, p_);
        if (p_ == end_) {
            fail("unterminated text");
        }
        // Where char is signed, bytes from 0x80 up are negative and would pass for control
        // characters without this conversion.
        const auto c = static_cast<unsigned char>(*p_);
        if (c == '"') {
            ++p_;
            return;
        }
        if (c == '\\') {
            escape(out);
        } else if (c < 0x20) {
            fail("control character in text");
        } else {
            encodedCharacter(out);
        }
    }
}

void JsonTextParser::escape(std::string& out)
{
    ++p_;
    if (p_ == end_) {
        fail("unterminated text");
    }
    const char c = *p_++;
    switch (c) {
    case '"':
    case '\\':
    case '/':
        out += c;
        return;
    case 'b':
        out += '\b';
        return;
    case 'f':
        out += '\f';
        return;
    case 'n':
        out += '\n';
        return;
    case 'r':
        out += '\r';
        return;
    case 't':
        out += '\t';
        return;
    case 'u':
        break;
    default:
        fail("invalid escape");
    }
    // Characters beyond U+FFFF are written as two escapes, a high surrogate and then a low one;
    // either alone is refused because it has no UTF-8 form.
    unsigned code = hexQuad();
    if (code >= 0xDC00 && code <= 0xDFFF) {
        fail("low surrogate without a high one");
    }
    if (code >= 0xD800 && code <= 0xDBFF) {
        if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') {
            fail("high surrogate without a low one");
        }
        p_ += 2;
        const unsigned low = hexQuad();
        if (low < 0xDC00 || low > 0xDFFF) {
            fail("high surrogate without a low one");
        }
        // Each half carries ten bits: D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    }
    appendUtf8(out, code);
}

unsigned JsonTextParser::hexQuad()
{
    if (end_ - p_ < 4) {
        fail("invalid \\u escape");
    }
    unsigned code = 0;
    for (int i = 0; i < 4; ++i) {
        const int digit = hexValue(*p_++);
        if (digit < 0) {
            fail("invalid \\u escape");
        }
        code = code * 16 + static_cast<unsigned>(digit);
    }
    return code;
}

// One well-formed UTF-8 sequence of two to four bytes (no overlong forms, no surrogates,
// nothing beyond U+10FFFF), copied as it is.
void JsonTextParser::encodedCharacter(std::string& out)
{
    const std::size_t length =
        utf8SequenceLength(reinterpret_cast<const unsigned char*>(p_), static_cast<std::size_t>(end_ - p_));
    // Zero also covers a sequence cut off by the end of the text. Any other length moves the
    // pointer on, so the loop in string() always makes progress.
    if (length == 0) {
        fail("text that is not UTF-8");
    }
    out.append(p_, p_ + length);
    p_ += static_cast<std::ptrdiff_t>(length);
}

// First walks the text to enforce JSON's grammar, which is stricter than the conversion functions,
// then converts exactly the characters walked over.
void JsonTextParser::number()
{
    const char* first = p_;
    const bool negative = *p_ == '-';
    if (negative) {
        ++p_;
    }
    const auto digits = [&] {
        const char* start = p_;
        while (p_ != end_ && isDigit(*p_)) {
            ++p_;
        }
        return p_ != start;
    };
    // A leading zero stands alone. In 01 the number ends after the 0, and the 1 left behind makes
    // the caller fail.
    if (p_ != end_ && *p_ == '0') {
        ++p_;
    } else if (!digits()) {
        fail("invalid number");
    }
    bool whole = true;
    if (p_ != end_ && *p_ == '.') {
        ++p_;
        whole = false;
        if (!digits()) {
            fail("invalid number");
        }
    }
    if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
        ++p_;
        whole = false;
        if (p_ != end_ && (*p_ == '+' || *p_ == '-')) {
            ++p_;
        }
        if (!digits()) {
            fail("invalid number");
        }
    }
    // Non-negative numbers go into the unsigned type, so 18446744073709551615 stays exact, while
    // one more no longer fits and falls through to the double below.
    if (whole) {
        if (negative) {
            std::int64_t integer = 0;
            if (std::from_chars(first, p_, integer).ec == std::errc()) {
                events_.scalar(nlohmann::json(integer));
                return;
            }
        } else {
            std::uint64_t integer = 0;
            if (std::from_chars(first, p_, integer).ec == std::errc()) {
                events_.scalar(nlohmann::json(integer));
                return;
            }
        }
    }
    // Whole numbers beyond 64 bits are read as doubles, as nlohmann::json reads them.
    double number = 0;
    // The grammar is already checked, so the only failure left is a result out of range, either
    // way. strtod_l then tells them apart: 1e400 becomes infinity and is refused below, 1e-400
    // becomes zero and is accepted.
    if (std::from_chars(first, p_, number).ec != std::errc()) {
        number = parseOutOfRange(first, p_);
    }
    if (!std::isfinite(number)) {
        fail("number overflow");
    }
    events_.scalar(nlohmann::json(number));
}

void JsonTextParser::literal(std::string_view word, nlohmann::json&& value)
{
    // The length is compared first so that the view cannot reach past the end of the text.
    if (static_cast<std::size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) {
        fail("invalid literal");
    }
    p_ += word.size();
    events_.scalar(std::move(value));
}

} // namespace qv
