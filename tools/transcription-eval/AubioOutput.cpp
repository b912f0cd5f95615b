/*
 * Turns aubio's text output into transcribed notes, one per line that holds the expected count of
 * numbers. Both readers share one line parser and differ in that count and in how they map the
 * numbers to a note.
 */
#include "AubioOutput.h"

#include <cmath>
#include <locale>
#include <sstream>
#include <string>

namespace qv::transcriptioneval {

namespace {

TranscribedNote noteAt(double onset, std::int64_t midi, double duration)
{
    TranscribedNote::Fields fields;
    fields.id = Uuid::random();
    fields.midiNote = midi;
    fields.onset = onset;
    fields.duration = duration;
    return TranscribedNote(std::move(fields));
}

// Every line of the text as its numbers, read whatever the locale.
template <typename Line> void forEachLine(std::string_view text, Line&& take)
{
    std::istringstream lines{std::string(text)};
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        fields.imbue(std::locale::classic());
        std::vector<double> values;
        for (double value = 0; fields >> value;)
            values.push_back(value);
        // Reading stops at the end of the line or at the first thing that is no number; only the
        // former sets eof, so a line with stray text is dropped whole. A blank line passes with no
        // values and fails the callers' size checks.
        if (fields.eof())
            take(values);
    }
}

} // namespace

std::vector<TranscribedNote> notesOfAubioOnsets(std::string_view text)
{
    std::vector<TranscribedNote> notes;
    forEachLine(text, [&](const std::vector<double>& values) {
        // An onset alone carries no pitch or length, hence -1 and 0.
        if (values.size() == 1)
            notes.push_back(noteAt(values[0], -1, 0));
    });
    return notes;
}

std::vector<TranscribedNote> notesOfAubioNotes(std::string_view text)
{
    std::vector<TranscribedNote> notes;
    forEachLine(text, [&](const std::vector<double>& values) {
        // The order is pitch, start, end: "40 1.25 1.75" becomes note 40 at 1.25 lasting 0.5.
        if (values.size() == 3)
            notes.push_back(noteAt(values[1], std::llround(values[0]), values[2] - values[1]));
    });
    return notes;
}

} // namespace qv::transcriptioneval
