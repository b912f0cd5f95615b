/*
 * Reads reference notes from plain text with one note per line. lines cuts the text into views,
 * fields splits a line into trimmed strings, and lineNote turns those into a note when onset and
 * pitch can be read. A line that yields no note, such as a heading, is passed over without failing
 * the whole text. timedReference then makes the reference, and is called even when no line gave a
 * note.
 */
#include "ReferenceParsing.h"

#include "QuorvalenModels/Text/TextTrimming.h"

namespace qv::ReferenceScore {

namespace {

// The length of the line break starting at `at`, 0 when none: LF, VT, FF, CR (CR LF
// counts as one), NEL, LINE SEPARATOR and PARAGRAPH SEPARATOR.
std::size_t lineBreakLength(std::string_view text, std::size_t at)
{
    // Reads past the end give 0, which matches no byte of a break, so a sequence cut off by the
    // end of the text is no break.
    const auto byte = [&](std::size_t k) {
        return at + k < text.size() ? static_cast<unsigned char>(text[at + k]) : 0U;
    };
    const unsigned first = byte(0);
    if (first == '\r') {
        return byte(1) == '\n' ? 2 : 1;
    }
    if (first >= '\n' && first <= '\f') {
        return 1;
    }
    if (first == 0xC2 && byte(1) == 0x85) {
        return 2;
    }
    if (first == 0xE2 && byte(1) == 0x80 && (byte(2) == 0xA8 || byte(2) == 0xA9)) {
        return 3;
    }
    return 0;
}

std::vector<std::string_view> lines(std::string_view text)
{
    std::vector<std::string_view> found;
    std::size_t start = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        if (const std::size_t length = lineBreakLength(text, at); length > 0) {
            if (at > start) {
                found.push_back(text.substr(start, at - start));
            }
            at += length;
            start = at;
        } else {
            ++at;
        }
    }
    if (start < text.size()) {
        found.push_back(text.substr(start));
    }
    return found;
}

// Fields between ",", ";" and tabs, trimmed; runs of separators count as one.
std::vector<std::string> fields(std::string_view line)
{
    std::vector<std::string> found;
    std::size_t start = 0;
    for (std::size_t at = 0; at <= line.size(); ++at) {
        if (at == line.size() || line[at] == ',' || line[at] == ';' || line[at] == '\t') {
            if (at > start) {
                // An empty stretch is dropped, so later fields move up: "a,,b" has two fields. A
                // stretch of blanks still counts and holds its place: "a, ,b" has three.
                found.push_back(trimmedSpaces(line.substr(start, at - start)));
            }
            start = at + 1;
        }
    }
    return found;
}

std::optional<Note> lineNote(const std::vector<std::string>& field)
{
    if (field.size() < 2) {
        return std::nullopt;
    }
    const auto onset = parseDecimalNumber(field[0]);
    // Two fields mean onset and pitch; with more, the second is ignored and the third is the
    // pitch.
    const auto pitch = detail::integerOrRounded(field[field.size() == 2 ? 1 : 2]);
    if (!onset || !pitch) {
        return std::nullopt;
    }
    Note note;
    note.onset = *onset;
    note.pitch = *pitch;
    if (field.size() >= 5) {
        note.fret = detail::boundedInteger(field[4]);
        if (note.fret) {
            // Pitch 64 at fret 5 lies on an open string of 59.
            note.openString = note.pitch - *note.fret;
        }
    }
    if (field.size() >= 6 && !field[5].empty()) {
        note.style = field[5];
    }
    note.isDead = field.size() >= 7 && detail::upperCased(field[6]) == "DN";
    return note;
}

} // namespace

std::optional<Reference> readDelimitedText(std::string_view text, std::string name)
{
    if (text.size() > maximumBytes) {
        return std::nullopt;
    }
    std::vector<Note> notes;
    for (const std::string_view line : lines(text)) {
        if (auto note = lineNote(fields(line))) {
            notes.push_back(std::move(*note));
        }
    }
    return detail::timedReference(std::move(notes), std::move(name));
}

} // namespace qv::ReferenceScore
