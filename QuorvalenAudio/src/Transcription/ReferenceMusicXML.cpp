#include "ReferenceParsing.h"

#include "QuorvalenModels/Interchange/MusicXml/MusicXmlLine.h"

#include <utility>
#include <variant>

namespace qv::ReferenceScore {

// Read by the score import's own reader, so that a reference and the same file imported as
// a score hold the same notes.
std::optional<Reference> readMusicXML(std::span<const std::uint8_t> data, std::string name)
{
    pugi::xml_document document;
    if (!detail::loadXML(data, document)) {
        return std::nullopt;
    }
    auto read = MusicXMLLine::read(document);
    auto* line = std::get_if<MusicXMLLine>(&read);
    if (line == nullptr) {
        return std::nullopt;
    }
    std::vector<Note> notes;
    notes.reserve(line->notes.size());
    for (const MusicXMLLine::Note& heard : line->notes) {
        Note note;
        note.onset = heard.onset;
        note.pitch = heard.pitch;
        note.isDead = heard.muted;
        note.openString = heard.openString;
        note.fret = heard.fret;
        note.link = heard.link;
        notes.push_back(std::move(note));
    }
    if (!detail::onsetsInRange(notes)) {
        return std::nullopt;
    }
    return Reference{std::move(notes), false, std::move(name)};
}

} // namespace qv::ReferenceScore
