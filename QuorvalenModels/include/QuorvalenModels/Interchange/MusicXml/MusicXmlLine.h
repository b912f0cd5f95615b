#pragma once

#include "QuorvalenModels/Interchange/MusicXml/MusicXmlImport.h"
#include "QuorvalenModels/Score/NoteLink.h"

#include <pugixml.hpp>

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace qv {

/// The sounding notes of a MusicXML document's bass line, read exactly as the score import
/// reads them (first part, first voice of staff 1, a chord by its lowest note, octave and
/// transposition as the import places them), for a caller that needs only what sounds and
/// when: rests, grace notes and tied continuations are left out. Positions are in quarter
/// notes from the start of the first measure. [any thread]
struct MusicXMLLine {
    struct Note {
        double onset = 0;
        std::int64_t pitch = 0;
        bool muted = false;
        /// MIDI note of the open string and the fret, when the note or a tablature staff at
        /// its onset places it on a string of the staff's tuning.
        std::optional<std::int64_t> openString{};
        std::optional<std::int64_t> fret{};
        /// The note's own slide or legato, else the one a tablature staff marks at its onset.
        NoteLink link = NoteLink::none;
    };

    std::vector<Note> notes;

    /// Refused as the import refuses a document, and also with divisions of 0 or less,
    /// from which no position can be trusted; `empty` when nothing of the line sounds.
    static std::variant<MusicXMLLine, MusicXMLImport::Failure> read(const pugi::xml_document& document);
};

} // namespace qv
