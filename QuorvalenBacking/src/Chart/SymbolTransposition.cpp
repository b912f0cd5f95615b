/*
 * Moves chord symbols by semitones, rewriting the root and a slash bass and copying the rest of
 * the text through. rootPitchClass reads a letter and its accidentals into a pitch class from 0 to
 * 11 and reports the bytes they took. transposeSymbol cuts the text at that byte count, and
 * noteName spells the shifted pitch class with sharps or flats.
 */
#include "QuorvalenBacking/Chart/SymbolTransposition.h"

#include <array>

namespace qv {

namespace {

constexpr std::array<std::string_view, 12> sharpNames{"C",  "C#", "D",  "D#", "E",  "F",
                                                      "F#", "G",  "G#", "A",  "A#", "B"};
constexpr std::array<std::string_view, 12> flatNames{"C",  "Db", "D",  "Eb", "E",  "F",
                                                     "Gb", "G",  "Ab", "A",  "Bb", "B"};

std::optional<int> letterPitchClass(char letter)
{
    switch (letter) {
    case 'C':
        return 0;
    case 'D':
        return 2;
    case 'E':
        return 4;
    case 'F':
        return 5;
    case 'G':
        return 7;
    case 'A':
        return 9;
    case 'B':
        return 11;
    default:
        return std::nullopt;
    }
}

/// +1 or -1 and its length in bytes for an accidental at the start of `text`.
std::optional<std::pair<int, std::size_t>> accidentalAt(std::string_view text)
{
    if (text.starts_with("#")) {
        return std::pair{1, 1};
    }
    if (text.starts_with("b")) {
        return std::pair{-1, 1};
    }
    if (text.starts_with("\u266F")) {
        return std::pair{1, 3};
    }
    if (text.starts_with("\u266D")) {
        return std::pair{-1, 3};
    }
    return std::nullopt;
}

int wrapped(int pitchClass)
{
    // The % operator keeps the sign of its left side, so Cb arrives as -1, stays -1 after the
    // first %, and becomes 11 once 12 is added.
    return ((pitchClass % 12) + 12) % 12;
}

} // namespace

std::optional<RootReading> rootPitchClass(std::string_view text)
{
    const auto letter = text.empty() ? std::nullopt : letterPitchClass(text.front());
    if (!letter) {
        return std::nullopt;
    }
    RootReading reading{*letter, 1, 1};
    // Reads two accidentals at most: "Bbb" gives 11 - 2 = 9, and a third one would stay in the
    // unread rest.
    for (int i = 0; i < 2; ++i) {
        const auto accidental = accidentalAt(text.substr(reading.bytes));
        if (!accidental) {
            break;
        }
        reading.pitchClass += accidental->first;
        reading.bytes += accidental->second;
        ++reading.characters;
    }
    reading.pitchClass = wrapped(reading.pitchClass);
    return reading;
}

std::string_view noteName(int pitchClass, NoteSpelling spelling)
{
    const auto index = static_cast<std::size_t>(wrapped(pitchClass));
    return spelling == NoteSpelling::sharps ? sharpNames[index] : flatNames[index];
}

std::string transposeSymbol(std::string_view symbol, int semitones, NoteSpelling spelling)
{
    const auto root = symbol == "N.C." ? std::nullopt : rootPitchClass(symbol);
    if (!root) {
        // Text without a readable root comes back unchanged.
        return std::string(symbol);
    }
    std::string rest(symbol.substr(root->bytes));
    if (const std::size_t slash = rest.rfind('/'); slash != std::string::npos) {
        const std::string_view after = std::string_view(rest).substr(slash + 1);
        const auto bass = rootPitchClass(after);
        // A slash marks a bass when a note fills everything after it: "C/E" up 2 with sharps
        // becomes "D/F#", while "C6/9" keeps its "/9".
        if (bass && bass->bytes == after.size()) {
            rest = rest.substr(0, slash + 1) + std::string(noteName(bass->pitchClass + semitones, spelling));
        }
    }
    return std::string(noteName(root->pitchClass + semitones, spelling)) + rest;
}

} // namespace qv
