/*
 * Translates note links to and from their JSON names, and tells which links are slurs or slides
 * and which legato technique joins two pitches.
 */
#include "QuorvalenModels/Score/NoteLink.h"

#include "QuorvalenModels/Storage/JsonFields.h"

#include <string>

namespace qv {

std::string_view name(NoteLink link)
{
    switch (link) {
    case NoteLink::none:
        return "none";
    case NoteLink::legato:
        return "legato";
    case NoteLink::slide:
        return "slide";
    case NoteLink::shiftSlide:
        return "shiftSlide";
    }
    return {};
}

bool isSlurred(NoteLink link)
{
    return link == NoteLink::legato || link == NoteLink::slide;
}

bool isSlide(NoteLink link)
{
    return link == NoteLink::slide || link == NoteLink::shiftSlide;
}

// Equal pitches have no technique: 60 to 62 is a hammer-on, 62 to 60 a pull-off, 60 to 60 nothing.
std::optional<LegatoTechnique> legatoTechniqueBetween(std::int64_t previousMidi, std::int64_t linkedMidi)
{
    if (previousMidi < linkedMidi) {
        return LegatoTechnique::hammerOn;
    }
    if (previousMidi > linkedMidi) {
        return LegatoTechnique::pullOff;
    }
    return std::nullopt;
}

nlohmann::json toJson(NoteLink link)
{
    return name(link);
}

NoteLink noteLinkFromJson(const nlohmann::json& value)
{
    const std::string& text = jsonfields::toString(value, "link");
    // Comparing with name() keeps reading and writing in step, but a link absent from allNoteLinks
    // could be written and not read back.
    for (NoteLink link : allNoteLinks) {
        if (name(link) == text) {
            return link;
        }
    }
    throw JsonReadError("unknown link \"" + text + "\"");
}

} // namespace qv
