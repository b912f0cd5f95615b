/*
 * Turns the bytes of an XML document into a tree of names, attributes, text and children, then
 * answers questions about it by child name or slash-separated path. Parsing runs from the cheapest
 * check to the dearest: size and markup count, encoding, pugixml's own load, the single root, then
 * a recursive conversion with a depth bound. Lookups hand out pointers and views into the tree, so
 * it must outlive them and stay unchanged meanwhile. Splitting into words and reading integers
 * share one white-space test and so cut text at the same places.
 */
#include "QuorvalenModels/Interchange/GuitarPro/XMLTree.h"
#include "QuorvalenModels/Interchange/XmlDocumentShape.h"
#include "QuorvalenModels/Text/DecimalInteger.h"

#include "QuorvalenModels/Text/TextTrimming.h"
#include "TextDecoding.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace qv {

namespace {

// White-space-only text is kept because it can separate words: without parse_ws_pcdata, the CDATA
// sections "1" and "2" with a space between them would join as "12".
constexpr unsigned parseOptions = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_wconv_attribute
                                  | pugi::parse_eol | pugi::parse_ws_pcdata;

// Fills `tree` from `node`, depth first. On false the tree is left half filled, and parse drops
// it.
bool convert(const pugi::xml_node& node, XMLTree& tree, int depth)
{
    if (depth > XMLTree::maximumDepth) {
        return false;
    }
    tree.name = node.name();
    for (const pugi::xml_attribute& attribute : node.attributes()) {
        if (!tree.attributes.emplace(attribute.name(), attribute.value())) {
            return false; // an attribute given twice: not well-formed
        }
    }
    for (const pugi::xml_node& child : node.children()) {
        switch (child.type()) {
        case pugi::node_element:
            // The reference to the new child stays valid during the recursion, which appends to
            // the child's own list and not to this one.
            if (!convert(child, tree.children.emplace_back(), depth + 1)) {
                return false;
            }
            break;
        case pugi::node_pcdata:
        case pugi::node_cdata:
            // Text around child elements is joined in document order, without the children's own
            // text: a<b>x</b>c gives "ac".
            tree.text += child.value();
            break;
        default:
            break;
        }
    }
    return true;
}

bool hasWideByteOrderMark(std::span<const std::uint8_t> bytes)
{
    const auto startsWith = [&](std::initializer_list<std::uint8_t> mark) {
        return bytes.size() >= mark.size() && std::equal(mark.begin(), mark.end(), bytes.begin());
    };
    // The little-endian UTF-32 mark, FF FE 00 00, begins with the UTF-16 one and is caught by the
    // first test; the big-endian one needs its own.
    return startsWith({0xFF, 0xFE}) || startsWith({0xFE, 0xFF}) || startsWith({0x00, 0x00, 0xFE, 0xFF});
}

// The byte length of the white-space character (Unicode White_Space) at `i`, 0 when none.
std::size_t whitespaceLength(std::string_view text, std::size_t i)
{
    const auto byte = [&](std::size_t k) {
        // A position past the end reads as 0, so looking ahead stays within the text.
        return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0U;
    };
    const unsigned b0 = byte(0);
    if (b0 == ' ' || (b0 >= '\t' && b0 <= '\r')) {
        return 1;
    }
    if (b0 == 0xC2 && (byte(1) == 0x85 || byte(1) == 0xA0)) {
        return 2;
    }
    if (b0 == 0xE1 && byte(1) == 0x9A && byte(2) == 0x80) {
        return 3; // U+1680
    }
    if (b0 == 0xE2 && byte(1) == 0x80) {
        const unsigned b2 = byte(2);
        return b2 <= 0x8A || b2 == 0xA8 || b2 == 0xA9 || b2 == 0xAF ? 3 : 0; // U+2000…200A, 2028, 2029, 202F
    }
    if (b0 == 0xE2 && byte(1) == 0x81 && byte(2) == 0x9F) {
        return 3; // U+205F
    }
    if (b0 == 0xE3 && byte(1) == 0x80 && byte(2) == 0x80) {
        return 3; // U+3000
    }
    return 0;
}

} // namespace

std::optional<XMLTree> XMLTree::parse(std::span<const std::uint8_t> bytes)
{
    // Bytes that are not text are refused: a document without a UTF-16 or UTF-32 mark
    // must be UTF-8 throughout, so that every text taken from it is well-formed.
    if (exceedsLimits(bytes)) {
        return std::nullopt;
    }
    // Marked wide encodings skip the UTF-8 test, which they would fail; pugixml detects and
    // converts them while loading.
    if (!hasWideByteOrderMark(bytes) && !GuitarProText::isUtf8(bytes)) {
        return std::nullopt;
    }
    pugi::xml_document document;
    if (!document.load_buffer(bytes.data(), bytes.size(), parseOptions, pugi::encoding_auto)
        || !isSingleRootedXml(document, std::as_bytes(bytes))) {
        return std::nullopt;
    }
    XMLTree tree;
    // The root counts as depth 1, so a document may nest exactly maximumDepth levels.
    if (!convert(document.document_element(), tree, 1)) {
        return std::nullopt;
    }
    return tree;
}

// Needs no parsing, so it can run before memory is spent on a tree. Each '<' counts, closing tags
// included: <a></a> counts as 2.
bool XMLTree::exceedsLimits(std::span<const std::uint8_t> bytes)
{
    return bytes.size() > maximumBytes
           || static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), std::uint8_t{'<'}))
                  > maximumMarkup;
}

// Scans the raw bytes without building a tree, so a match inside a comment or CDATA section counts
// too. For "Bar", the forms <Bar>, <Bar/> and <Bar id="1"> count, while </Bar> and <Bars> do not.
std::size_t XMLTree::countStartTags(std::span<const std::uint8_t> bytes, std::string_view elementName)
{
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const auto endsName = [](char c) { return c == '>' || c == '/' || c == ' ' || (c >= '\t' && c <= '\r'); };
    std::size_t count = 0;
    for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1)) {
        // Index of the byte just after the name. It must exist, so a tag cut off by the end of the
        // bytes is not counted.
        const std::size_t after = at + 1 + elementName.size();
        if (after < text.size() && text.substr(at + 1, elementName.size()) == elementName
            && endsName(text[after]))
            ++count;
    }
    return count;
}

// Looks at direct children and returns the first match in document order, or null. The pointer
// refers into `children`.
const XMLTree* XMLTree::child(std::string_view childName) const
{
    for (const XMLTree& c : children) {
        if (c.name == childName) {
            return &c;
        }
    }
    return nullptr;
}

std::vector<const XMLTree*> XMLTree::childrenNamed(std::string_view childName) const
{
    std::vector<const XMLTree*> found;
    for (const XMLTree& c : children) {
        if (c.name == childName) {
            found.push_back(&c);
        }
    }
    return found;
}

std::optional<std::string_view> XMLTree::attribute(std::string_view attributeName) const
{
    return attributes.find(attributeName);
}

namespace {

// The element reached from `element` by the first children named by the pieces of `path`.
const XMLTree* descend(const XMLTree* element, std::string_view path)
{
    // "Bars/Bar" first looks up "Bars", then "Bar" inside it. Empty pieces are skipped, so a
    // leading or doubled slash changes nothing, and an empty path gives the element itself. A
    // missing child ends the walk with null.
    while (element != nullptr && !path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view piece = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (!piece.empty()) {
            element = element->child(piece);
        }
    }
    return element;
}

} // namespace

// A missing element gives nullopt, whereas an element without text gives an empty string, so
// callers can tell the two apart.
std::optional<std::string> XMLTree::textAt(std::string_view path) const
{
    const XMLTree* element = descend(this, path);
    return element != nullptr ? std::optional(trimmedWhitespace(element->text)) : std::nullopt;
}

// Read straight from the element's text, without trimming it or listing its words first:
// the id lists of a document are read for every bar and beat. The text is cut at the same
// white space that trimming removes, so the words are those of the trimmed text.
std::vector<std::int64_t> XMLTree::integersAt(std::string_view path) const
{
    std::vector<std::int64_t> numbers;
    const XMLTree* element = descend(this, path);
    if (element == nullptr) {
        return numbers;
    }
    const std::string_view text = element->text;
    // Every number takes at least a digit and a space: one allocation holds them all.
    numbers.reserve(text.size() / 2 + 1);
    std::size_t start = 0;
    std::size_t i = 0;
    const auto take = [&](std::size_t end) {
        // Two spaces in a row, or one at the start, leave an empty range here, which is ignored. A
        // word that is not an integer is dropped too, so "1 x 3" yields two numbers and positions
        // may shift.
        if (end > start) {
            if (const auto n = parseDecimalInteger(text.substr(start, end - start))) {
                numbers.push_back(*n);
            }
        }
    };
    while (i < text.size()) {
        const std::size_t space = whitespaceLength(text, i);
        if (space == 0) {
            // Moving by one byte is enough even inside a longer character, because no white-space
            // sequence starts with a UTF-8 continuation byte.
            ++i;
            continue;
        }
        take(i);
        i += space;
        start = i;
    }
    // The last word has no white space after it to trigger `take` in the loop.
    take(text.size());
    return numbers;
}

std::optional<double> parseDecimalNumber(std::string_view text)
{
    // std::from_chars accepts a minus but no plus, so the plus is removed by hand. "+-1" is
    // refused here, since the rest would otherwise be read as -1.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') {
            return std::nullopt;
        }
    }
    if (text.empty() || !(std::isdigit(static_cast<unsigned char>(text.back())) || text.back() == '.')) {
        return std::nullopt; // refuses "inf", "nan" and hexadecimal forms' letters at the end
    }
    double value = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // The number must use up the whole text: "1 2" stops early and is refused, as is "1e999",
    // which is out of range. "1e3" and "1." pass.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// The words are views into `text`, which must outlive them. Runs of white space produce no empty
// words.
std::vector<std::string_view> whitespaceWords(std::string_view text)
{
    std::vector<std::string_view> words;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t space = whitespaceLength(text, i);
        if (space == 0) {
            ++i;
            continue;
        }
        if (i > start) {
            words.push_back(text.substr(start, i - start));
        }
        i += space;
        start = i;
    }
    if (text.size() > start) {
        words.push_back(text.substr(start));
    }
    return words;
}

} // namespace qv
