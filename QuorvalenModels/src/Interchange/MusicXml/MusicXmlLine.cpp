/*
 * Reduces a parsed MusicXML document to a list of its sounding notes, each with pitch, place and
 * link. read has readDocument fill a Reader and corrects the octave before it looks at the events,
 * then hands the pitched events that do not continue a tie to noteOf, which consults the reader's
 * tables by onset where the event itself says nothing.
 */
#include "QuorvalenModels/Interchange/MusicXml/MusicXmlLine.h"

#include "Interchange/MusicXml/DocumentReading.h"
#include "Interchange/MusicXml/Reader.h"
#include "Interchange/SaturatingMath.h"

namespace qv {

using musicxml::Reader;

namespace {

// The open string of MusicXML string `string` (1 = highest), counted from the staff's
// lowest tuning line.
std::optional<std::int64_t> openStringOf(const Reader& reader, std::int64_t string)
{
    const auto lines = static_cast<std::int64_t>(reader.tuning.size());
    const auto line =
        reader.tuning.find(interchange::saturatingAdd(interchange::saturatingSubtract(lines, string), 1));
    return line == reader.tuning.end() ? std::nullopt : std::optional(line->second);
}

// event.pitch has to be set, as read makes sure.
MusicXMLLine::Note noteOf(const Reader& reader, const Reader::Event& event)
{
    const std::int64_t key = musicxml::onsetKey(event.onset);
    MusicXMLLine::Note note;
    note.onset = event.onset;
    note.pitch = *event.pitch;
    note.muted = event.muted;
    if (event.string && event.fret) {
        note.openString = openStringOf(reader, *event.string);
        note.fret = note.openString ? event.fret : std::nullopt;
    }
    // Fret and open string are set or left empty together, so a string without a tuning line sends
    // the search on to the tablature.
    if (!note.openString) {
        if (const auto tab = reader.tabByOnset.find(key); tab != reader.tabByOnset.end()) {
            note.openString = openStringOf(reader, tab->second.string);
            note.fret = note.openString ? std::optional(tab->second.fret) : std::nullopt;
        }
    }
    // A grace note before the note carries the note's link into it.
    note.link = event.grace ? event.grace->link : event.link;
    if (note.link == NoteLink::none) {
        if (const auto link = reader.linkByOnset.find(key); link != reader.linkByOnset.end()) {
            note.link = link->second;
        }
    }
    return note;
}

} // namespace

std::variant<MusicXMLLine, MusicXMLImport::Failure> MusicXMLLine::read(const pugi::xml_document& document)
{
    Reader reader;
    if (const auto failure = musicxml::readDocument(document, reader)) {
        return *failure;
    }
    if (reader.invalidDivisions) {
        return MusicXMLImport::Failure::unreadable;
    }
    reader.correctOctave();
    MusicXMLLine line;
    for (const Reader::Event& event : reader.events) {
        if (!event.isRest && !event.tieStop && event.pitch) {
            line.notes.push_back(noteOf(reader, event));
        }
    }
    if (line.notes.empty()) {
        return MusicXMLImport::Failure::empty;
    }
    return line;
}

} // namespace qv
