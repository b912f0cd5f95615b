/*
 * Turns XML bytes into a checked tree and replays that tree as events, and holds the number, text
 * and onset checks that go with reading a reference. Bytes go through loadXML, which applies its
 * limits from cheapest to dearest, and then walk reports elements and character data in document
 * order. The integer readers meet in boundedPitch, so one range holds for all of them.
 * timedReference turns a finished note list into a result.
 */
#include "ReferenceParsing.h"

#include "QuorvalenModels/Interchange/XmlDocumentShape.h"
#include "QuorvalenModels/Score/ScoreLimits.h"

#include <algorithm>
#include <cmath>

namespace qv::ReferenceScore::detail {

namespace {

// Measured without recursion, so that the limit and not the stack decides.
bool nestsWithin(const pugi::xml_document& document, int limit)
{
    pugi::xml_node node = document.document_element();
    int depth = 1;
    while (node) {
        // Depth counts from 1 at the root and text nodes are ignored: with a limit of 2, a child
        // of the root passes and an element inside that child fails.
        if (node.type() == pugi::node_element && depth > limit) {
            return false;
        }
        if (const pugi::xml_node child = node.first_child()) {
            node = child;
            ++depth;
            continue;
        }
        while (!node.next_sibling()) {
            node = node.parent();
            --depth;
            if (node.type() == pugi::node_document) {
                return true;
            }
        }
        node = node.next_sibling();
    }
    return true;
}

// Visits the tree in document order without recursion. An element without children gets its end at
// once; one with children gets it while climbing back, after its last child, so each start has a
// matching end.
void walk(const pugi::xml_document& document, XMLEvents& events)
{
    pugi::xml_node node = document.document_element();
    while (node) {
        if (node.type() == pugi::node_element) {
            events.start(node.name(), node);
            if (const pugi::xml_node child = node.first_child()) {
                node = child;
                continue;
            }
            events.end(node.name());
        } else if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
            events.characters(node.value());
        }
        while (!node.next_sibling()) {
            node = node.parent();
            if (node.type() == pugi::node_document) {
                return;
            }
            events.end(node.name());
        }
        node = node.next_sibling();
    }
}

} // namespace

bool loadXML(std::span<const std::uint8_t> data, pugi::xml_document& document)
{
    // Every element needs at least one '<', so counting that byte bounds the size of the tree
    // before the parser allocates any of it.
    if (data.size() > maximumBytes
        || static_cast<std::size_t>(std::count(data.begin(), data.end(), std::uint8_t{'<'}))
               > maximumMarkup) {
        return false;
    }
    // The && order matters: the two later checks look at the tree, which is complete only once
    // parsing has succeeded.
    return document.load_buffer(data.data(), data.size(), pugi::parse_default)
           && isSingleRootedXml(document, std::as_bytes(data)) && nestsWithin(document, maximumDepth);
}

bool parseXML(std::span<const std::uint8_t> data, XMLEvents& events)
{
    pugi::xml_document document;
    if (!loadXML(data, document)) {
        return false;
    }
    walk(document, events);
    return true;
}

std::optional<std::int64_t> boundedPitch(std::int64_t value)
{
    if (value > maximumNoteNumber || value < -maximumNoteNumber) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::int64_t> boundedInteger(std::string_view text)
{
    const auto value = parseDecimalInteger(text);
    return value ? boundedPitch(*value) : std::nullopt;
}

std::optional<std::int64_t> integerOrRounded(std::string_view text)
{
    // An integer out of range ends here with none and is not tried again as a decimal.
    if (parseDecimalInteger(text)) {
        return boundedInteger(text);
    }
    const auto value = parseDecimalNumber(text);
    // The bound is tested before rounding, since llround has no specified result for a value that
    // does not fit. 60.5 becomes 61 and -60.5 becomes -61.
    if (!value || std::abs(*value) > static_cast<double>(maximumNoteNumber)) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(std::llround(*value));
}

std::string upperCased(std::string_view text)
{
    std::string upper(text);
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    return upper;
}

bool onsetsInRange(const std::vector<Note>& notes)
{
    return std::all_of(notes.begin(), notes.end(),
                       [](const Note& note) { return note.onset >= 0 && note.onset <= maximumOnset; });
}

std::optional<Reference> timedReference(std::vector<Note> notes, std::string name)
{
    // The onset check accepts an empty list, so emptiness is tested apart. Both come before the
    // sort, because a NaN onset would break the ordering it relies on.
    if (notes.empty() || !onsetsInRange(notes)) {
        return std::nullopt;
    }
    std::stable_sort(notes.begin(), notes.end(),
                     [](const Note& a, const Note& b) { return a.onset < b.onset; });
    return Reference{std::move(notes), true, std::move(name)};
}

} // namespace qv::ReferenceScore::detail
