/*
 * Builds a document from XML bytes: size checks, parsing, a check of the root, then indexes by id
 * over the shared elements. Bars, voices, beats, notes and rhythms refer to each other by id, so
 * later walks go through these indexes instead of searching the tree. The indexes hold pointers
 * into the tree that the document itself owns.
 */
#include "QuorvalenModels/Interchange/GuitarPro/GPIF.h"
#include "QuorvalenModels/Text/DecimalInteger.h"

namespace qv {

GPIF::Event GPIF::Event::rest(double onset, double duration, std::optional<Tuplet> tuplet)
{
    Event event;
    event.onset = onset;
    event.duration = duration;
    event.tuplet = tuplet;
    return event;
}

// The same as `read` for callers that need no reason: each refusal becomes nullopt.
std::optional<GPIF> GPIF::init(std::span<const std::uint8_t> bytes)
{
    auto read = GPIF::read(bytes);
    if (!read) {
        return std::nullopt;
    }
    return std::move(read).value();
}

Outcome<GPIF, GPIF::Refusal> GPIF::read(std::span<const std::uint8_t> bytes)
{
    // Counts no real score has are refused from the bytes, before the parser builds anything.
    if (XMLTree::exceedsLimits(bytes) || XMLTree::countStartTags(bytes, "MasterBar") > maximumMasterBars
        || XMLTree::countStartTags(bytes, "Track") > maximumTracks) {
        return Refusal::tooLarge;
    }
    std::optional<XMLTree> root = XMLTree::parse(bytes);
    if (!root) {
        return Refusal::notGPIF;
    }
    return fromTree(std::move(*root));
}

Outcome<GPIF, GPIF::Refusal> GPIF::fromTree(XMLTree root)
{
    if (root.name != "GPIF") {
        return Refusal::notGPIF;
    }
    const XMLTree* masterBars = root.child("MasterBars");
    const XMLTree* tracks = root.child("Tracks");
    // The limits are checked here too, since a tree can be passed in without going through `read`.
    // Children of any name count towards them.
    if ((masterBars != nullptr && masterBars->children.size() > maximumMasterBars)
        || (tracks != nullptr && tracks->children.size() > maximumTracks)) {
        return Refusal::tooLarge;
    }
    // The index points into the children's storage, which moving the tree keeps.
    GPIF document;
    document.root = std::move(root);
    // The indexes must be built from the tree in its final place; `root` has been moved from by
    // now.
    const XMLTree& kept = document.root;
    document.bars = indexByID("Bars", "Bar", kept);
    document.voices = indexByID("Voices", "Voice", kept);
    document.beats = indexByID("Beats", "Beat", kept);
    document.notes = indexByID("Notes", "Note", kept);
    document.rhythms = indexByID("Rhythms", "Rhythm", kept);
    if (const XMLTree* keptTracks = kept.child("Tracks")) {
        document.trackNodes = keptTracks->childrenNamed("Track");
    }
    return document;
}

GPIF::Index GPIF::indexByID(std::string_view container, std::string_view item, const XMLTree& root)
{
    const XMLTree* holder = root.child(container);
    if (holder == nullptr) {
        return {};
    }
    std::vector<Index::Entry> entries;
    entries.reserve(holder->children.size());
    for (const XMLTree& element : holder->children) {
        if (element.name != item) {
            continue;
        }
        const auto id = element.attribute("id");
        // Elements without a readable id are left out, as nothing could refer to them. Entries
        // stay in document order, which settles which of two equal ids is kept.
        if (const auto key = id ? parseDecimalInteger(*id) : std::nullopt) {
            entries.emplace_back(*key, &element);
        }
    }
    return Index(std::move(entries));
}

const XMLTree* GPIF::property(const XMLTree& element, std::string_view name)
{
    const XMLTree* properties = element.child("Properties");
    if (properties == nullptr) {
        return nullptr;
    }
    // Only direct children are searched, and the first property of that name wins.
    for (const XMLTree& candidate : properties->children) {
        if (candidate.name == "Property" && candidate.attribute("name") == name) {
            return &candidate;
        }
    }
    return nullptr;
}

} // namespace qv
