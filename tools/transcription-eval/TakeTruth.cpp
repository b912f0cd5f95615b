/*
 * Reads the list of takes and the attacks each take really plays, both as whitespace-separated
 * fields, one record a line. Lines that do not parse are skipped in both. A file that cannot be
 * opened throws, and so does a list without a usable line, whereas a notes text without attacks
 * gives an empty reference.
 */
#include "TakeTruth.h"

#include "EvaluatedBass.h"

#include <fstream>
#include <locale>
#include <sstream>
#include <stdexcept>

namespace qv::transcriptioneval {

namespace {

// Binary mode keeps the bytes as they are; a carriage return at a line's end does no harm, as the
// field extraction treats it as whitespace.
std::string contentsOf(const std::filesystem::path& path)
{
    std::ifstream input(path, std::ios::binary);
    if (!input)
        throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << input.rdbuf();
    return text.str();
}

// The open string with the lowest fret that sounds `pitch`; none below the lowest string.
void placeLowest(ReferenceScore::Note& note)
{
    // The strings run from highest to lowest, so the first one at or below the pitch gives the
    // lowest fret. For pitch 40, open string 43 is too high and 38 fits, which gives fret 2.
    for (const int open : evaluatedTuning().openNotes()) {
        if (note.pitch >= open) {
            note.openString = open;
            note.fret = note.pitch - open;
            return;
        }
    }
}

} // namespace

std::vector<TakeEntry> readTakeList(const std::filesystem::path& folder)
{
    const std::filesystem::path path = folder / "takes.tsv";
    std::istringstream list(contentsOf(path));
    std::vector<TakeEntry> takes;
    std::string line;
    while (std::getline(list, line)) {
        std::istringstream fields(line);
        // Keeps the point as decimal separator whatever the global locale is.
        fields.imbue(std::locale::classic());
        TakeEntry take;
        int rate = 0;
        // The rate is not kept, but a line without it is skipped.
        if (!(fields >> take.name >> take.program >> take.condition >> rate))
            continue;
        // A missing, zero or negative tempo leaves `bpm` empty, and the take still counts.
        if (double bpm = 0; fields >> bpm && bpm > 0)
            take.bpm = bpm;
        takes.push_back(std::move(take));
    }
    if (takes.empty())
        throw std::runtime_error(path.string() + " lists no take");
    return takes;
}

ReferenceScore::Reference truthOf(std::string_view text, std::string name)
{
    ReferenceScore::Reference reference{{}, true, std::move(name)};
    std::istringstream lines{std::string(text)};
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        fields.imbue(std::locale::classic());
        ReferenceScore::Note note;
        std::string kind;
        if (!(fields >> note.onset >> note.pitch >> kind) || kind == "slide")
            continue;
        // A dead note keeps the pitch read from the line but gets no string or fret. Any kind
        // other than "dead" and "slide" is treated as pitched.
        note.isDead = kind == "dead";
        if (!note.isDead)
            placeLowest(note);
        note.style = kind;
        reference.notes.push_back(std::move(note));
    }
    return reference;
}

ReferenceScore::Reference readTruth(const std::filesystem::path& path)
{
    return truthOf(contentsOf(path), path.filename().string());
}

} // namespace qv::transcriptioneval
