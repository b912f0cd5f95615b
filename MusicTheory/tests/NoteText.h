/*
 * Turns short note texts into Note values for tests: note() takes off the letter, then an optional
 * accidental, and reads what is left as the octave, while notes() does this for each text in
 * order.
 */
#pragma once

#include <MusicTheory/Note.h>

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qv::test {

/// A note written the way the tests read best: "C", "F♯4", "B♭♭", "G𝄪3", "C-1".
inline Note note(std::string_view text)
{
    const auto letter = std::string_view("CDEFGAB").find(text.front());
    if (letter == std::string_view::npos) {
        throw std::invalid_argument(std::string(text));
    }
    text.remove_prefix(1);
    Accidental accidental = Accidental::natural;
    // The double flat is tried before the flat, because "♭♭" also starts with "♭".
    for (const Accidental candidate :
         {Accidental::doubleFlat, Accidental::flat, Accidental::sharp, Accidental::doubleSharp}) {
        if (text.starts_with(symbol(candidate))) {
            accidental = candidate;
            text.remove_prefix(symbol(candidate).size());
            break;
        }
    }
    std::optional<int> octave;
    if (!text.empty()) {
        octave = std::stoi(std::string(text));
    }
    // The cast needs Letter to count from C to B: "F♯4" gives index 3, a sharp and octave 4.
    return Note{static_cast<Letter>(letter), accidental, octave};
}

inline std::vector<Note> notes(std::initializer_list<std::string_view> texts)
{
    std::vector<Note> result;
    for (const auto text : texts) {
        result.push_back(note(text));
    }
    return result;
}

} // namespace qv::test
