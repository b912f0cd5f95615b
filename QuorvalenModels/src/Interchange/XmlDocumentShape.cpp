#include "QuorvalenModels/Interchange/XmlDocumentShape.h"

#include "Interchange/MusicXml/XmlNumbers.h"

#include <pugixml.hpp>

#include <string_view>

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
    return elements == 1;
}

bool hasTextOutsideMarkup(std::span<const std::byte> bytes)
{
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (text.find('\0') != std::string_view::npos) {
        return false;
    }
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    const auto first = text.find('<');
    const auto last = text.rfind('>');
    return first == std::string_view::npos || !musicxml::trimmed(text.substr(0, first)).empty()
           || !musicxml::trimmed(text.substr(last + 1)).empty();
}

} // namespace

bool isSingleRootedXml(const pugi::xml_document& document, std::span<const std::byte> bytes)
{
    return hasOneElementAlone(document) && !hasTextOutsideMarkup(bytes);
}

} // namespace qv
