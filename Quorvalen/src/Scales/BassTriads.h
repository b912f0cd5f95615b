#pragma once

#include <MusicTheory/Chord.h>
#include <MusicTheory/Note.h>

#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

// The four triads the triads explorer teaches, in their column order.
enum class BassTriadQuality { major, minor, diminished, augmented };
inline constexpr std::array<BassTriadQuality, 4> allBassTriadQualities{
    BassTriadQuality::major, BassTriadQuality::minor, BassTriadQuality::diminished,
    BassTriadQuality::augmented};

std::string_view rawValue(BassTriadQuality quality);
int thirdInterval(BassTriadQuality quality);
int fifthInterval(BassTriadQuality quality);
// The theory's symbol of the triad: major, minor, diminished, augmented.
const ChordSymbol& chordSymbol(BassTriadQuality quality);
// "3" or "♭3"; "5", "♭5" or "♯5".
std::string_view thirdLabel(BassTriadQuality quality);
std::string_view fifthLabel(BassTriadQuality quality);
// "R · ♭3 · 5".
std::string formula(BassTriadQuality quality);
// "scales.triads." + raw value.
std::string nameKey(BassTriadQuality quality);

// A triad as a two-string shape: the root on the lower string of a pair (strings
// counted from the lowest, 0), the third and fifth on the next higher string.
struct BassTriadShape {
    int lowString = 0;
    BassTriadQuality quality = BassTriadQuality::major;
    int rootFret = 0;
    int thirdFret = 0;
    int fifthFret = 0;
    bool operator==(const BassTriadShape&) const = default;

    // One entry per adjacent pair of strings (open MIDI notes lowest first),
    // lowest pair first; none where the shape would rise above MIDI 55.
    static std::vector<std::optional<BassTriadShape>> generate(int root, BassTriadQuality quality,
                                                               const std::vector<int>& openLowestFirst);
};

// The root the explorer spells on a pitch class whatever the spelling preference:
// C C♯ D E♭ E F F♯ G A♭ A B♭ B.
Note triadRoot(int pitchClass);
// That root's name, with its letter in every language.
std::string triadRootName(int pitchClass);
// The triad on that root as the theory spells it: its notes stand on every other letter
// from the root (A♭ C♭ E𝄫, F♯ A♯ C𝄪).
Chord triadChord(int root, BassTriadQuality quality);
// Root, third and fifth pitch classes.
std::array<int, 3> triadPitchClasses(int root, BassTriadQuality quality);

// What the explorer shows: its own root or the tab's, the selected shape kept on
// its pair and quality for the current root, and its texts, which name notes and
// chords with letters in every language. [any thread]
struct TriadsView {
    int root = 0;
    std::vector<int> openLowestFirst;
    std::set<int> scalePitchClasses;
    std::optional<BassTriadShape> selected;

    std::optional<BassTriadShape> displayedShape() const;
    std::vector<std::string> stringNames() const;
    // "Cm — C · E♭ · G".
    std::string titleText(const BassTriadShape& shape) const;
    // "A3 · D1 · D5": each note's string and fret.
    std::string positionsText(const BassTriadShape& shape) const;
    // "D-G".
    std::string pairName(int lowString) const;
    std::array<bool, 3> outOfScale(const BassTriadShape& shape) const;
    // Root, third and fifth as MIDI notes, lowest first.
    std::array<int, 3> midiNotes(const BassTriadShape& shape) const;
};

} // namespace qv
