/*
 * Renders one note as an ASCII tab cell by growing a string outwards from the fret: technique
 * marks first, then the bend, then the link glyph in front and last the grace note before that.
 * Each step wraps or prefixes what the earlier ones made, so their order decides the result. The
 * caller supplies the fret and the set of linked indexes; nothing is kept between calls.
 */
#include "Interchange/AsciiTab/TabCells.h"

#include <fmt/format.h>

namespace qv::asciitab {

namespace {

// Two quarter tones make one fret, so an even amount is written as the target fret: fret 7 with 4
// quarter tones gives b9, or b9r7 with a release. An odd amount falls between frets and is written
// as a label in parentheses.
std::string bendText(const Bend& bend, std::int64_t fret)
{
    const std::int64_t quarterTones = bend.quarterTones();
    const std::string amount = quarterTones % 2 == 0 ? fmt::format("{}", fret + quarterTones / 2)
                                                     : fmt::format("({})", Bend::amountLabel(quarterTones));
    switch (bend.kind()) {
    case Bend::Kind::bend:
        return "b" + amount;
    case Bend::Kind::bendRelease:
        return "b" + amount + "r" + std::to_string(fret);
    case Bend::Kind::preBend:
        return "pb" + amount;
    case Bend::Kind::preBendRelease:
        return "pb" + amount + "r" + std::to_string(fret);
    }
    return {};
}

std::string slideGlyph(std::int64_t from, std::int64_t to)
{
    return from < to ? "/" : "\\";
}

} // namespace

std::string cellText(const std::vector<TranscribedNote>& notes, std::size_t index, std::int64_t fret,
                     const std::set<std::size_t>& linked)
{
    const TranscribedNote& note = notes[index];
    std::string text = note.isMuted() ? "x" : std::to_string(fret);
    const PlayingTechniques techniques = note.techniques();
    if (techniques.contains(PlayingTechniques::harmonic)) {
        text = "<" + text + ">";
    }
    if (techniques.contains(PlayingTechniques::artificialHarmonic)) {
        text = "[" + text + "]";
    }
    if (techniques.contains(PlayingTechniques::ghost)) {
        text = "(" + text + ")";
    }
    if (techniques.contains(PlayingTechniques::vibrato)) {
        text += "~";
    }
    if (note.bend() && !note.isMuted()) {
        // The text of a pre-bend takes the place of the fret, along with any marks already put
        // around it.
        const bool replaces =
            note.bend()->kind() == Bend::Kind::preBend || note.bend()->kind() == Bend::Kind::preBendRelease;
        text = (replaces ? std::string() : text) + bendText(*note.bend(), fret);
    }
    if (linked.contains(index)) {
        // An index in `linked` must be 1 or more, as the note before it is read here.
        const std::int64_t previous = notes[index - 1].midiNote();
        if (note.link() == NoteLink::legato) {
            text = (note.midiNote() < previous ? "p" : "h") + text;
        } else if (isSlide(note.link())) {
            text = slideGlyph(previous, note.midiNote()) + text;
        }
    }
    if (const auto& grace = note.grace(); grace && !note.isMuted()) {
        // A grace note without a position of its own is placed by pitch: main fret 7 and a grace
        // two semitones lower give 5. A negative result leaves the grace out.
        const std::int64_t graceFret =
            grace->position() ? grace->position()->fret : fret + grace->midiNote() - note.midiNote();
        if (graceFret >= 0) {
            std::string glyph;
            if (isSlide(grace->link())) {
                glyph = slideGlyph(grace->midiNote(), note.midiNote());
            } else if (grace->link() == NoteLink::legato) {
                glyph.assign(1, note.midiNote() < grace->midiNote() ? 'p' : 'h');
            }
            text = grace->isMuted() ? fmt::format("(x){}{}", glyph, text)
                                    : fmt::format("({}){}{}", graceFret, glyph, text);
        }
    }
    return text;
}

std::size_t characterCount(const std::string& text)
{
    std::size_t count = 0;
    for (const char c : text) {
        // UTF-8 continuation bytes have the form 10xxxxxx; any other byte begins a character.
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    return count;
}

} // namespace qv::asciitab
