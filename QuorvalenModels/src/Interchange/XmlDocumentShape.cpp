/*
 * Accepts a parsed document when its top level holds exactly one element and no stray text, and
 * its raw bytes then pass the well-formedness scan, which is skipped when the tree already fails.
 */
#include "QuorvalenModels/Interchange/XmlDocumentShape.h"

#include "Interchange/MusicXml/XmlNumbers.h"
#include "Interchange/XmlWellFormedness.h"

#include <pugixml.hpp>

namespace qv {

namespace {

bool hasOneElementAlone(const pugi::xml_document& document)
{
    int elements = 0;
    for (const pugi::xml_node node : document.children()) {
        if (node.type() == pugi::node_element) {
            ++elements;
        } else if ((node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
                   && !musicxml::trimmed(node.value()).empty()) {
            return false;
        }
    }
    // Zero elements fail as well as two; top-level comments, declarations and processing
    // instructions don't count.
    return elements == 1;
}

} // namespace

bool isSingleRootedXml(const pugi::xml_document& document, std::span<const std::byte> bytes)
{
    return hasOneElementAlone(document) && isWellFormedXmlText(bytes);
}

} // namespace qv
