#include "QuorvalenModels/Interchange/GuitarPro/XMLTree.h"

#include "QuorvalenModels/Score/TextTrimming.h"
#include "TextDecoding.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace qv {

namespace {

constexpr unsigned parseOptions = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_wconv_attribute
                                  | pugi::parse_eol | pugi::parse_ws_pcdata;

bool convert(const pugi::xml_node& node, XMLTree& tree, int depth)
{
    if (depth > XMLTree::maximumDepth) {
        return false;
    }
    tree.name = node.name();
    for (const pugi::xml_attribute& attribute : node.attributes()) {
        if (!tree.attributes.emplace(attribute.name(), attribute.value()).second) {
            return false; // an attribute given twice: not well-formed
        }
    }
    for (const pugi::xml_node& child : node.children()) {
        switch (child.type()) {
        case pugi::node_element:
            if (!convert(child, tree.children.emplace_back(), depth + 1)) {
                return false;
            }
            break;
        case pugi::node_pcdata:
        case pugi::node_cdata:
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
    return startsWith({0xFF, 0xFE}) || startsWith({0xFE, 0xFF}) || startsWith({0x00, 0x00, 0xFE, 0xFF});
}

bool isAsciiSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace

std::optional<XMLTree> XMLTree::parse(std::span<const std::uint8_t> bytes)
{
    // Bytes that are not text are refused: a document without a UTF-16 or UTF-32 mark
    // must be UTF-8 throughout, so that every text taken from it is well-formed.
    if (!hasWideByteOrderMark(bytes) && !GuitarProText::isUtf8(bytes)) {
        return std::nullopt;
    }
    pugi::xml_document document;
    if (!document.load_buffer(bytes.data(), bytes.size(), parseOptions, pugi::encoding_auto)) {
        return std::nullopt;
    }
    pugi::xml_node element;
    int elementCount = 0;
    for (const pugi::xml_node& node : document.children()) {
        if (node.type() == pugi::node_element) {
            element = node;
            ++elementCount;
        }
    }
    if (elementCount != 1) {
        return std::nullopt;
    }
    XMLTree tree;
    if (!convert(element, tree, 1)) {
        return std::nullopt;
    }
    return tree;
}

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
    const auto it = attributes.find(attributeName);
    if (it == attributes.end()) {
        return std::nullopt;
    }
    return std::string_view(it->second);
}

std::optional<std::string> XMLTree::textAt(std::string_view path) const
{
    const XMLTree* element = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view piece = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (piece.empty()) {
            continue;
        }
        element = element->child(piece);
        if (element == nullptr) {
            return std::nullopt;
        }
    }
    return trimmedWhitespace(element->text);
}

std::vector<std::int64_t> XMLTree::integersAt(std::string_view path) const
{
    const std::string text = textAt(path).value_or(std::string());
    std::vector<std::int64_t> numbers;
    for (const std::string_view word : whitespaceWords(text)) {
        if (const auto n = parseDecimalInteger(word)) {
            numbers.push_back(*n);
        }
    }
    return numbers;
}

std::optional<std::int64_t> parseDecimalInteger(std::string_view text)
{
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') {
            return std::nullopt;
        }
    }
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()
        || (text.front() == '-' && text.size() == 1)) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> parseDecimalNumber(std::string_view text)
{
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
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::vector<std::string_view> whitespaceWords(std::string_view text)
{
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && isAsciiSpace(text[i])) {
            ++i;
        }
        const std::size_t start = i;
        while (i < text.size() && !isAsciiSpace(text[i])) {
            ++i;
        }
        if (i > start) {
            words.push_back(text.substr(start, i - start));
        }
    }
    return words;
}

} // namespace qv
