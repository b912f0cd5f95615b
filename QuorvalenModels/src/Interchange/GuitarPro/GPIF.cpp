#include "QuorvalenModels/Interchange/GuitarPro/GPIF.h"
#include "Text/DecimalInteger.h"

namespace qv {

GPIF::Event GPIF::Event::rest(double onset, double duration, std::optional<Tuplet> tuplet)
{
    Event event;
    event.onset = onset;
    event.duration = duration;
    event.tuplet = tuplet;
    return event;
}

std::optional<GPIF> GPIF::init(std::span<const std::uint8_t> bytes)
{
    std::optional<XMLTree> root = XMLTree::parse(bytes);
    if (!root || root->name != "GPIF") {
        return std::nullopt;
    }
    GPIF document;
    document.bars = indexByID("Bars", "Bar", *root);
    document.voices = indexByID("Voices", "Voice", *root);
    document.beats = indexByID("Beats", "Beat", *root);
    document.notes = indexByID("Notes", "Note", *root);
    document.rhythms = indexByID("Rhythms", "Rhythm", *root);
    if (const XMLTree* tracks = root->child("Tracks")) {
        for (const XMLTree* track : tracks->childrenNamed("Track")) {
            document.trackNodes.push_back(*track);
        }
    }
    document.root = std::move(*root);
    return document;
}

GPIF::Index GPIF::indexByID(std::string_view container, std::string_view item, const XMLTree& root)
{
    Index index;
    const XMLTree* holder = root.child(container);
    if (holder == nullptr) {
        return index;
    }
    for (const XMLTree& element : holder->children) {
        if (element.name != item) {
            continue;
        }
        const auto id = element.attribute("id");
        if (const auto key = id ? parseDecimalInteger(*id) : std::nullopt) {
            index.insert_or_assign(*key, element);
        }
    }
    return index;
}

const XMLTree* GPIF::property(const XMLTree& element, std::string_view name)
{
    const XMLTree* properties = element.child("Properties");
    if (properties == nullptr) {
        return nullptr;
    }
    for (const XMLTree& candidate : properties->children) {
        if (candidate.name == "Property" && candidate.attribute("name") == name) {
            return &candidate;
        }
    }
    return nullptr;
}

std::optional<double> GPIF::floatProperty(const XMLTree& element, std::string_view name)
{
    const XMLTree* found = property(element, name);
    const auto text = found != nullptr ? found->textAt("Float") : std::nullopt;
    return text ? parseDecimalNumber(*text) : std::nullopt;
}

} // namespace qv
