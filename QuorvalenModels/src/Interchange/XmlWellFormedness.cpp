/*
 * Tells the encoding of a document from its first bytes, rewrites UTF-16 and UTF-32 as UTF-8, and
 * walks the resulting text once from start to end. The walk is driven by a single cursor shared by
 * all the reading methods: the main loop looks at the byte under it and hands over to markup, a
 * reference or character data, which move it past what they accept. The first broken rule ends the
 * walk with false, and the cursor is then of no further use. Depth and root flags decide what may
 * stand where, while the document type fills in the entities that later references may name.
 */
#include "Interchange/XmlWellFormedness.h"

#include "QuorvalenModels/Text/Utf8.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

namespace {

enum class WideForm { none, utf16LE, utf16BE, utf32LE, utf32BE };

// markLength is the number of bytes to skip before decoding; it stays 0 when the form was told
// from "<", which belongs to the text.
struct WideStart {
    WideForm form = WideForm::none;
    std::size_t markLength = 0;
};

WideStart wideStart(std::span<const std::uint8_t> b)
{
    struct Head {
        std::initializer_list<int> bytes;
        WideStart start;
    };
    // The byte order marks, then, without a mark, the first character "<" in each width, as
    // the parser tells them.
    static const Head heads[] = {
        {{0x00, 0x00, 0xFE, 0xFF}, {WideForm::utf32BE, 4}},
        {{0xFF, 0xFE, 0x00, 0x00}, {WideForm::utf32LE, 4}},
        {{0xFE, 0xFF}, {WideForm::utf16BE, 2}},
        {{0xFF, 0xFE}, {WideForm::utf16LE, 2}},
        {{0x3C, 0x00, 0x00, 0x00}, {WideForm::utf32LE, 0}},
        {{0x00, 0x00, 0x00, 0x3C}, {WideForm::utf32BE, 0}},
        {{0x3C, 0x00}, {WideForm::utf16LE, 0}},
        {{0x00, 0x3C}, {WideForm::utf16BE, 0}},
    };
    // The first match wins, so the four-byte heads must stay ahead of the two-byte ones: FF FE 00
    // 00 also begins with FF FE, and 3C 00 00 00 with 3C 00, and would be taken for UTF-16.
    for (const Head& head : heads) {
        if (b.size() >= head.bytes.size()
            && std::equal(head.bytes.begin(), head.bytes.end(), b.begin(),
                          [](int h, std::uint8_t v) { return h == v; })) {
            return head.start;
        }
    }
    return {};
}

/// The UTF-8 form of a wide document; none when its code units do not make characters.
std::optional<std::string> narrowed(std::span<const std::uint8_t> b, WideStart start)
{
    const bool wide32 = start.form == WideForm::utf32LE || start.form == WideForm::utf32BE;
    const bool little = start.form == WideForm::utf16LE || start.form == WideForm::utf32LE;
    const std::size_t unit = wide32 ? 4 : 2;
    b = b.subspan(start.markLength);
    // A last code unit cut short cannot be decoded, and at() would read beyond the span for it.
    if (b.size() % unit != 0) {
        return std::nullopt;
    }
    const auto at = [&](std::size_t k) {
        std::uint32_t value = 0;
        for (std::size_t j = 0; j < unit; ++j) {
            // The most significant byte is taken first in both orders. The little-endian pair 3C
            // 00 is read at index 1, then 0, giving 0x003C.
            value = (value << 8) | b[k * unit + (little ? unit - 1 - j : j)];
        }
        return value;
    };
    std::string out;
    out.reserve(b.size() / unit);
    const std::size_t count = b.size() / unit;
    for (std::size_t k = 0; k < count; ++k) {
        std::uint32_t c = at(k);
        // In UTF-16 a high surrogate must be followed by a low one; the end of the text is tested
        // first so that at(k + 1) stays in range.
        if (!wide32 && c >= 0xD800 && c < 0xDC00) {
            if (k + 1 == count || at(k + 1) < 0xDC00 || at(k + 1) >= 0xE000) {
                return std::nullopt;
            }
            // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The ++k consumes
            // the second half, which the loop would otherwise refuse as a lone surrogate.
            c = 0x10000 + ((c - 0xD800) << 10) + (at(++k) - 0xDC00);
        } else if ((c >= 0xD800 && c < 0xE000) || c > 0x10FFFF) {
            // Reached by a low surrogate without its high half, by any surrogate in UTF-32, and by
            // values above the Unicode range.
            return std::nullopt;
        }
        appendUtf8(out, static_cast<char32_t>(c));
    }
    return out;
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

/// 1 for the bytes that may begin a name, 2 for those that may only follow in one.
constexpr auto nameBytes = [] {
    std::array<std::uint8_t, 256> kinds{};
    for (int b = 0; b < 256; ++b) {
        // Bytes from 0x80 up count as name letters without being decoded, so accented names pass
        // in UTF-8 and in 8-bit encodings alike.
        const bool start =
            (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || b == '_' || b == ':' || b >= 0x80;
        const bool follows = (b >= '0' && b <= '9') || b == '-' || b == '.';
        kinds[b] = start ? 1 : follows ? 2 : 0;
    }
    return kinds;
}();

bool isNameStart(char c)
{
    // The cast keeps the index within 0 to 255 where char is signed.
    return nameBytes[static_cast<unsigned char>(c)] == 1;
}

bool isNameChar(char c)
{
    return nameBytes[static_cast<unsigned char>(c)] != 0;
}

// Tests the value of a numeric reference. The surrogates, U+FFFE, U+FFFF and the control
// characters other than tab, line feed and carriage return fall between the ranges.
bool isXmlCharacter(std::uint64_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD)
           || (c >= 0x10000 && c <= 0x10FFFF);
}

// The order of the values counts: plain must be 0, which the zeroed table gives to ordinary bytes,
// and the kinds from forbidden up are those that charactersAllowed passes to allowedAt.
enum ByteKind : std::uint8_t { plain, markupStart, closingBracket, forbidden, specialsLead };

/// What each byte asks of the scan of character data: "<" and "&" end a run, "]" may begin
/// "]]>", control bytes are refused, and 0xEF may begin U+FFFE or U+FFFF.
constexpr auto byteKinds = [] {
    std::array<std::uint8_t, 256> kinds{};
    for (int b = 0; b < 0x20; ++b) {
        kinds[b] = b == '\t' || b == '\n' || b == '\r' ? plain : forbidden;
    }
    kinds['<'] = markupStart;
    kinds['&'] = markupStart;
    kinds[']'] = closingBracket;
    kinds[0xEF] = specialsLead;
    return kinds;
}();

/// One pass over the text of a document that the tree parser has read: the parser has checked
/// the nesting of the tags, this checks what it lets through.
class Scan {
public:
    explicit Scan(std::string_view text) : s_(text) {}

    // Reads the optional byte order mark and declaration, then loops over the content. Each branch
    // moves the cursor forward or returns false, so the loop ends.
    bool run()
    {
        if (s_.starts_with("\xEF\xBB\xBF")) {
            i_ = 3;
        }
        // The character after "<?xml" is checked so that a target such as "xml-stylesheet" is left
        // to markup() as an ordinary processing instruction.
        if (s_.substr(i_).starts_with("<?xml") && i_ + 5 < s_.size()
            && (isSpace(s_[i_ + 5]) || s_[i_ + 5] == '?')) {
            if (!declaration()) {
                return false;
            }
        }
        while (i_ < s_.size()) {
            const char c = s_[i_];
            if (c == '<') {
                if (!markup()) {
                    return false;
                }
            } else if (depth_ == 0) {
                if (!isSpace(c)) {
                    return false; // text outside the root element
                }
                ++i_;
            } else if (c == '&') {
                if (!reference()) {
                    return false;
                }
            } else if (!characterData()) {
                return false;
            }
        }
        // Both tests are needed: an empty or blank document ends at depth 0 without a root, and an
        // unclosed element leaves the depth above 0.
        return rootClosed_ && depth_ == 0;
    }

private:
    bool rest(std::string_view what) const { return s_.substr(i_).starts_with(what); }

    /// Control characters other than white space, and U+FFFE and U+FFFF, are no XML characters.
    static bool charactersAllowed(std::string_view text)
    {
        for (std::size_t k = 0; k < text.size(); ++k) {
            if (byteKinds[static_cast<unsigned char>(text[k])] >= forbidden && !allowedAt(text, k)) {
                return false;
            }
        }
        return true;
    }

    /// Whether the byte at `k`, of a kind that needs a look, is allowed there.
    static bool allowedAt(std::string_view text, std::size_t k)
    {
        if (byteKinds[static_cast<unsigned char>(text[k])] == forbidden) {
            return false;
        }
        // U+FFFE is EF BF BE and U+FFFF is EF BF BF; the 0xFE mask drops the last bit, the one in
        // which they differ. U+FFFD ends in BD, which masks to BC and is allowed.
        return !(k + 2 < text.size() && static_cast<unsigned char>(text[k + 1]) == 0xBF
                 && (static_cast<unsigned char>(text[k + 2]) & 0xFE) == 0xBE);
    }

    /// The text up to `end`, which must follow; the cursor moves past it.
    std::optional<std::string_view> until(std::size_t from, std::string_view end)
    {
        // When the end is not found the cursor stays where it was. The text returned leaves the
        // end mark out.
        const std::size_t at = s_.find(end, from);
        if (at == std::string_view::npos) {
            return std::nullopt;
        }
        i_ = at + end.size();
        return s_.substr(from, at - from);
    }

    // Returns an empty view, with the cursor unmoved, when no name starts here; callers take that
    // as the error.
    std::string_view name()
    {
        const std::size_t from = i_;
        if (i_ < s_.size() && isNameStart(s_[i_])) {
            ++i_;
            while (i_ < s_.size() && isNameChar(s_[i_])) {
                ++i_;
            }
        }
        return s_.substr(from, i_ - from);
    }

    bool skipSpace()
    {
        const std::size_t from = i_;
        while (i_ < s_.size() && isSpace(s_[i_])) {
            ++i_;
        }
        return i_ > from;
    }

    // Checks the characters of the declaration and draws just the standalone flag from it, which
    // reference() consults for undeclared entities.
    bool declaration()
    {
        const auto body = until(i_ + 5, "?>");
        if (!body || !charactersAllowed(*body)) {
            return false;
        }
        const std::size_t at = body->find("standalone");
        if (at != std::string_view::npos) {
            std::string_view value = body->substr(at + 10);
            // Skips the equals sign and the spaces around it, so ' = "yes"' becomes '"yes"'. The
            // min turns "nothing found" into the whole length, leaving an empty value.
            value.remove_prefix(std::min(value.find_first_not_of(" \t\r\n="), value.size()));
            standalone_ = value.starts_with("'yes'") || value.starts_with("\"yes\"");
        }
        return true;
    }

    // Expects the cursor on "<" and chooses by the next character. A "<" that ends the text yields
    // '\0' and goes to startTag(), which fails for want of a name.
    bool markup()
    {
        const char next = i_ + 1 < s_.size() ? s_[i_ + 1] : '\0';
        if (next == '/') {
            i_ += 2;
            // The depth test keeps a stray closing tag from taking the depth below zero. The name
            // must be there but is not compared with that of the opening tag.
            if (depth_ == 0 || name().empty()) {
                return false;
            }
            skipSpace();
            if (!rest(">")) {
                return false;
            }
            ++i_;
            // The assignment cannot undo a closed root: startTag() opens nothing once the root is
            // closed, so the flag is still false whenever an element is open.
            rootClosed_ = --depth_ == 0;
            return true;
        }
        if (next == '!') {
            if (rest("<!--")) {
                const auto body = until(i_ + 4, "-->");
                // The body ends at the first "-->", so "<!--a--->" has the body "a-" and is
                // refused by the test of its last character.
                return body && body->find("--") == std::string_view::npos && !body->ends_with('-')
                       && charactersAllowed(*body);
            }
            if (rest("<![CDATA[")) {
                // A CDATA section is character data, so it is refused outside the root element.
                const auto body = depth_ > 0 ? until(i_ + 9, "]]>") : std::nullopt;
                return body && charactersAllowed(*body);
            }
            return rest("<!DOCTYPE") && documentType();
        }
        if (next == '?') {
            i_ += 2;
            const std::string_view target = name();
            std::string lowered(target);
            // Setting bit 0x20 lowers ASCII letters, which is enough for the comparison with
            // "xml". This is where a declaration that is not at the very start gets refused, in
            // whatever case it is written.
            std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                           [](char c) { return static_cast<char>(c | 0x20); });
            const auto body = until(i_, "?>");
            return !target.empty() && lowered != "xml" && body && charactersAllowed(*body);
        }
        return startTag();
    }

    bool startTag()
    {
        ++i_;
        // Once the root is closed, another element at depth 0 would be a second root.
        if ((depth_ == 0 && rootClosed_) || name().empty()) {
            return false;
        }
        while (true) {
            // Space is optional before the end of the tag but required before an attribute, so
            // a="1"b="2" is refused.
            const bool spaced = skipSpace();
            if (rest("/>")) {
                i_ += 2;
                // A self-closing tag leaves the depth alone, so at depth 0 it is the whole root
                // and must close it here; inside the root the flag keeps its value.
                rootClosed_ = rootClosed_ || depth_ == 0;
                return true;
            }
            if (rest(">")) {
                ++i_;
                ++depth_;
                return true;
            }
            if (!spaced || name().empty()) {
                return false;
            }
            skipSpace();
            if (!rest("=")) {
                return false;
            }
            ++i_;
            skipSpace();
            if (!attributeValue()) {
                return false;
            }
        }
    }

    // Checks a quoted value in two passes, first its characters, then each reference in it. The
    // closing quote must be the same character as the opening one, so the other kind may appear
    // inside.
    bool attributeValue()
    {
        if (i_ >= s_.size() || (s_[i_] != '"' && s_[i_] != '\'')) {
            return false;
        }
        const std::size_t end = s_.find(s_[i_], i_ + 1);
        if (end == std::string_view::npos) {
            return false;
        }
        const std::size_t first = i_ + 1;
        const std::string_view value = s_.substr(first, end - first);
        if (value.find('<') != std::string_view::npos || !charactersAllowed(value)) {
            return false;
        }
        // reference() works on the shared cursor and on the whole text, so the cursor is set on
        // each "&" and the search resumes where it stopped. The test against end refuses a
        // reference that runs past the closing quote.
        for (std::size_t at = value.find('&'); at != std::string_view::npos;
             at = value.find('&', i_ - first)) {
            i_ = first + at;
            if (!reference() || i_ > end) {
                return false;
            }
        }
        // Sets the cursor after the closing quote, whether or not the value held references.
        i_ = end + 1;
        return true;
    }

    // Stops on "<" or "&" without consuming it, for run() to dispatch. Reaching the end of the
    // text is no error here: run() sees by the depth that the root is still open.
    bool characterData()
    {
        for (; i_ < s_.size(); ++i_) {
            const std::uint8_t kind = byteKinds[static_cast<unsigned char>(s_[i_])];
            if (kind == plain) {
                continue;
            }
            if (kind == markupStart) {
                return true;
            }
            if (kind == closingBracket) {
                if (s_.substr(i_).starts_with("]]>")) {
                    return false;
                }
            } else if (!allowedAt(s_, i_)) {
                return false;
            }
        }
        return true;
    }

    // Starts on "&" and, on success, leaves the cursor after ";". Serves both character data and
    // attribute values.
    bool reference()
    {
        ++i_;
        if (rest("#")) {
            ++i_;
            // Just the lowercase "x" announces hexadecimal; in "&#X41;" the "X" is met as a digit
            // and refused.
            const bool hex = rest("x");
            i_ += hex ? 1 : 0;
            std::uint64_t value = 0;
            const std::size_t from = i_;
            for (; i_ < s_.size() && s_[i_] != ';'; ++i_) {
                const char c = s_[i_];
                int digit = -1;
                if (c >= '0' && c <= '9') {
                    digit = c - '0';
                } else if (hex && ((c | 0x20) >= 'a' && (c | 0x20) <= 'f')) {
                    digit = (c | 0x20) - 'a' + 10;
                }
                if (digit < 0) {
                    return false;
                }
                // "&#x41;" goes 4, then 4 * 16 + 1 = 65. The cap, one above the last Unicode
                // character, keeps a long run of digits from overflowing and wrapping back to an
                // allowed value; a capped value stays capped and is refused.
                value =
                    std::min<std::uint64_t>(value * (hex ? 16 : 10) + static_cast<unsigned>(digit), 0x110000);
            }
            // Refuses "&#;" and "&#x;", which have no digits, and a reference cut off by the end
            // of the text.
            if (i_ == from || i_ >= s_.size()) {
                return false;
            }
            ++i_;
            return isXmlCharacter(value);
        }
        const std::string_view entity = name();
        if (entity.empty() || !rest(";")) {
            return false;
        }
        ++i_;
        static constexpr std::string_view predefined[] = {"lt", "gt", "amp", "apos", "quot"};
        if (std::find(std::begin(predefined), std::end(predefined), entity) != std::end(predefined)
            || std::find(declared_.begin(), declared_.end(), entity) != declared_.end()) {
            return true;
        }
        // An entity that only an external subset may declare is the reader's to miss, not an error.
        return !standalone_ && (externalSubset_ || parameterReferences_);
    }

    // The cursor must be on a quote, as the callers check; on success it is left after the
    // matching one.
    bool quoted()
    {
        const char quote = s_[i_];
        const std::size_t end = s_.find(quote, i_ + 1);
        if (end == std::string_view::npos) {
            return false;
        }
        i_ = end + 1;
        return true;
    }

    bool documentType()
    {
        i_ += 9;
        // A document may have one document type, ahead of the root element; the name after the
        // keyword is required.
        if (seenDocumentType_ || depth_ > 0 || rootClosed_ || !skipSpace() || name().empty()) {
            return false;
        }
        seenDocumentType_ = true;
        skipSpace();
        if (rest("SYSTEM") || rest("PUBLIC")) {
            externalSubset_ = true;
            i_ += 6;
            // Each identifier must have space before it. The loop condition itself consumes the
            // space, so a "[" or ">" after it is found by the tests below.
            while (skipSpace() && i_ < s_.size() && (s_[i_] == '"' || s_[i_] == '\'')) {
                if (!quoted()) {
                    return false;
                }
            }
        }
        skipSpace();
        if (rest("[") && !internalSubset()) {
            return false;
        }
        skipSpace();
        if (!rest(">")) {
            return false;
        }
        ++i_;
        return true;
    }

    // Goes through the declarations between "[" and "]" without checking their grammar, to find
    // the end of the subset and collect entity names. Comments, processing instructions and quoted
    // strings are skipped whole, so that a "]" or "%" inside them is not taken for the end or for
    // a parameter reference.
    bool internalSubset()
    {
        ++i_;
        while (i_ < s_.size()) {
            if (rest("]")) {
                ++i_;
                return true;
            }
            if (rest("<!--")) {
                if (!until(i_ + 4, "-->")) {
                    return false;
                }
            } else if (rest("<?")) {
                if (!until(i_ + 2, "?>")) {
                    return false;
                }
            } else if (s_[i_] == '"' || s_[i_] == '\'') {
                if (!quoted()) {
                    return false;
                }
            } else if (rest("<!ENTITY")) {
                i_ += 8;
                skipSpace();
                if (rest("%")) {
                    ++i_; // a parameter entity: no general entity is declared
                } else {
                    // Just the name is kept; the quoted replacement text is skipped by the next
                    // turns of the loop.
                    declared_.push_back(name());
                }
            } else {
                // A "%" out here may bring in declarations that this scan does not read, so
                // reference() becomes lenient about unknown entities unless the document is
                // standalone.
                parameterReferences_ = parameterReferences_ || s_[i_] == '%';
                ++i_;
            }
        }
        return false;
    }

    // A view, not a copy: the text must outlive the scan, and the names in declared_ point into it
    // too.
    std::string_view s_;
    std::size_t i_ = 0;
    // The number of elements open at the cursor; 0 means outside the root, before or after it, and
    // rootClosed_ tells which.
    int depth_ = 0;
    bool rootClosed_ = false;
    bool standalone_ = false;
    bool seenDocumentType_ = false;
    bool externalSubset_ = false;
    bool parameterReferences_ = false;
    std::vector<std::string_view> declared_;
};

} // namespace

bool isWellFormedXmlText(std::span<const std::byte> bytes)
{
    const std::span<const std::uint8_t> b(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    const WideStart start = wideStart(b);
    if (start.form != WideForm::none) {
        // The converted text is held in this local while the scan reads it through a view.
        const auto text = narrowed(b, start);
        return text && Scan(*text).run();
    }
    return Scan(std::string_view(reinterpret_cast<const char*>(b.data()), b.size())).run();
}

} // namespace qv
