/*
 * Walks a parsed XML tree in document order, feeds a Reader with the events it meets, and then
 * turns the flags the Reader has set into a failure or into none.
 */
#include "Interchange/MusicXml/DocumentReading.h"

namespace qv::musicxml {

namespace {

// Without recursion, so that deep nesting cannot exhaust the stack.
void walk(const pugi::xml_document& document, Reader& reader)
{
    pugi::xml_node node = document.document_element();
    while (node) {
        if (node.type() == pugi::node_element) {
            Attributes attributes;
            for (const pugi::xml_attribute attribute : node.attributes()) {
                attributes.emplace(attribute.name(), attribute.value());
            }
            reader.start(node.name(), attributes);
            // An element with children gets its end call later, when the climb below leaves its
            // last child.
            if (const pugi::xml_node child = node.first_child()) {
                node = child;
                continue;
            }
            reader.end(node.name());
        } else if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
            reader.characters(node.value());
        }
        while (node && !node.next_sibling()) {
            node = node.parent();
            if (!node || node.type() == pugi::node_document) {
                return;
            }
            reader.end(node.name());
        }
        // The root can have siblings such as a trailing comment; stopping here keeps the walk
        // inside the root.
        if (node == document.document_element()) {
            return;
        }
        node = node.next_sibling();
    }
}

} // namespace

std::optional<MusicXMLImport::Failure> readDocument(const pugi::xml_document& document, Reader& reader)
{
    walk(document, reader);
    // Order decides which failure is told: a document over the limit that also has no events
    // counts as tooLarge.
    if (reader.tooLarge) {
        return MusicXMLImport::Failure::tooLarge;
    }
    if (reader.invalidBeatType || reader.invalidTiming) {
        return MusicXMLImport::Failure::unreadable;
    }
    if (reader.events.empty()) {
        return MusicXMLImport::Failure::empty;
    }
    return std::nullopt;
}

} // namespace qv::musicxml
