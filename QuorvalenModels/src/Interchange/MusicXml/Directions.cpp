/*
 * Builds the MusicXML text for directions, tempo sounds, credits and the drum part's entry in the
 * part list. The functions keep no state and return finished strings whose indentation suits a
 * fixed place in the document. Text taken from a score is escaped before it goes between tags,
 * while the shared direction wrapper inserts its content as given.
 */
#include "Interchange/MusicXml/Directions.h"

#include "Interchange/MusicXml/XmlLines.h"
#include "QuorvalenModels/Interchange/MusicXml/MusicXmlExport.h"
#include "QuorvalenModels/Score/GrooveHit.h"

#include <array>
#include <charconv>
#include <utility>

namespace qv::musicxml {

namespace {

// Content goes in as markup, so free text must be escaped by the caller beforehand.
std::string direction(std::string_view placement, const std::string& content)
{
    std::string out;
    appendLine(out, 6, "<direction placement=\"" + std::string(placement) + "\">");
    appendLine(out, 8, "<direction-type>");
    appendLine(out, 10, content);
    appendLine(out, 8, "</direction-type>");
    appendLine(out, 6, "</direction>");
    return out;
}

/// MIDI unpitched numbers count from 1: General MIDI key + 1.
int unpitchedNumber(GroovePiece piece)
{
    switch (piece) {
    case GroovePiece::kick:
        return 37;
    case GroovePiece::snare:
        return 39;
    case GroovePiece::hiHat:
        return 43;
    case GroovePiece::openHiHat:
        return 47;
    case GroovePiece::pedalHiHat:
        return 45;
    case GroovePiece::tom:
        return 46;
    case GroovePiece::crash:
        return 50;
    case GroovePiece::ride:
        return 52;
    case GroovePiece::other:
        return 38;
    }
    // Reached only by a value outside the enumeration, which then counts as other.
    return 38;
}

} // namespace

std::string dynamicsDirection(Dynamic dynamic)
{
    return direction("below", "<dynamics><" + std::string(name(dynamic)) + "/></dynamics>");
}

std::string wordsDirection(std::string_view text)
{
    return direction("below", element("words", MusicXMLExport::escaped(text)));
}

std::string rehearsalDirection(std::string_view text)
{
    return direction("above", element("rehearsal", MusicXMLExport::escaped(text)));
}

std::string tempoText(double bpm)
{
    // A number too long for the 64 characters makes to_chars report an error, and the result is
    // then the empty text.
    std::array<char, 64> digits{};
    const auto result =
        std::to_chars(digits.data(), digits.data() + digits.size(), bpm, std::chars_format::fixed, 4);
    std::string text(digits.data(), result.ec == std::errc{} ? result.ptr : digits.data());
    // Zeros go first and the point second: 120.0000 becomes "120." and then "120", and the zero
    // before the point survives because stripping has stopped there.
    while (!text.empty() && text.back() == '0') {
        text.pop_back();
    }
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    return text;
}

std::string tempoSound(double bpm)
{
    std::string out;
    appendLine(out, 6, "<sound tempo=\"" + tempoText(bpm) + "\"/>");
    return out;
}

std::string creatorsText(const ScoreCredits& credits)
{
    // Pointers avoid copying the credit texts; they stay valid only while credits lives, which
    // covers this call.
    const std::array<std::pair<std::string_view, const std::string*>, 3> creators{
        {{"composer", &credits.music}, {"lyricist", &credits.words}, {"artist", &credits.artist}}};
    std::string out;
    for (const auto& [type, value] : creators) {
        if (value->empty()) {
            continue;
        }
        out.append("<creator type=\"").append(type).append("\">");
        out.append(MusicXMLExport::escaped(*value)).append("</creator>\n    ");
    }
    return out;
}

std::string miscellaneousText(const ScoreCredits& credits)
{
    if (credits.album.empty()) {
        return {};
    }
    return "  <miscellaneous>\n      <miscellaneous-field name=\"album\">"
           + MusicXMLExport::escaped(credits.album) + "</miscellaneous-field>\n    </miscellaneous>\n  ";
}

std::string drumScorePart(std::string_view partName)
{
    std::string out;
    appendLine(out, 4, "<score-part id=\"P2\">");
    appendLine(out, 6, element("part-name", MusicXMLExport::escaped(partName)));
    // All score-instrument elements come before the first midi-instrument, as the MusicXML schema
    // orders them, hence two loops.
    for (const GroovePiece piece : allGroovePieces) {
        // These ids must equal the P2- ids that the drum notes name in their instrument elements.
        const std::string id(name(piece));
        appendLine(out, 6,
                   "<score-instrument id=\"P2-" + id + "\">" + element("instrument-name", id)
                       + "</score-instrument>");
    }
    for (const GroovePiece piece : allGroovePieces) {
        const std::string id(name(piece));
        appendLine(out, 6,
                   "<midi-instrument id=\"P2-" + id + "\"><midi-channel>10</midi-channel>"
                       + element("midi-unpitched", unpitchedNumber(piece)) + "</midi-instrument>");
    }
    appendLine(out, 4, "</score-part>");
    return out;
}

} // namespace qv::musicxml
