/*
 * Holds the fixed suffix spellings of the 42 named chord symbols, one row per symbol, and hands
 * them out as a read-only span. The columns are the letter systems, Roman numerals and Nashville
 * numbers, in that order. Some spellings, such as "ø7" and "7alt", exist only here, as builtSuffix
 * never composes them.
 */
#include "MusicTheory/NotationCore.h"

#include <array>

namespace qv::NotationCore {

namespace {

// In the roman column the numeral's case carries minor and diminished qualities, which is why the
// minor symbols drop their "m" there.
constexpr std::array<SuffixEntry, 42> entries{{
    {ChordSymbol::major, "", "", ""},
    {ChordSymbol::minor, "m", "", "m"},
    {ChordSymbol::diminished, "dim", "°", "°"},
    {ChordSymbol::augmented, "aug", "+", "+"},
    {ChordSymbol::sus2, "sus2", "sus2", "sus2"},
    {ChordSymbol::sus4, "sus4", "sus4", "sus4"},
    {ChordSymbol::power, "5", "5", "5"},
    {ChordSymbol::major6, "6", "6", "6"},
    {ChordSymbol::minor6, "m6", "6", "m6"},
    {ChordSymbol::sixNine, "6/9", "6/9", "6/9"},
    {ChordSymbol::major7, "maj7", "maj7", "maj7"},
    {ChordSymbol::minor7, "m7", "7", "m7"},
    {ChordSymbol::dominant7, "7", "7", "7"},
    {ChordSymbol::diminished7, "dim7", "°7", "°7"},
    {ChordSymbol::halfDiminished7, "m7♭5", "ø7", "ø7"},
    {ChordSymbol::minorMajor7, "mMaj7", "Maj7", "mMaj7"},
    {ChordSymbol::augmented7, "aug7", "+7", "+7"},
    {ChordSymbol::major7Sharp5, "maj7♯5", "maj7♯5", "maj7♯5"},
    {ChordSymbol::dominant7Sus4, "7sus4", "7sus4", "7sus4"},
    {ChordSymbol::dominant7Sus2, "7sus2", "7sus2", "7sus2"},
    {ChordSymbol::add9, "add9", "add9", "add9"},
    {ChordSymbol::minorAdd9, "madd9", "add9", "madd9"},
    {ChordSymbol::add11, "add11", "add11", "add11"},
    {ChordSymbol::dominant9, "9", "9", "9"},
    {ChordSymbol::minor9, "m9", "9", "m9"},
    {ChordSymbol::major9, "maj9", "maj9", "maj9"},
    {ChordSymbol::dominant7Flat9, "7♭9", "7♭9", "7♭9"},
    {ChordSymbol::dominant7Sharp9, "7♯9", "7♯9", "7♯9"},
    {ChordSymbol::dominant11, "11", "11", "11"},
    {ChordSymbol::minor11, "m11", "11", "m11"},
    {ChordSymbol::major11, "maj11", "maj11", "maj11"},
    {ChordSymbol::dominant7Sharp11, "7♯11", "7♯11", "7♯11"},
    {ChordSymbol::major7Sharp11, "maj7♯11", "maj7♯11", "maj7♯11"},
    {ChordSymbol::dominant13, "13", "13", "13"},
    {ChordSymbol::minor13, "m13", "13", "m13"},
    {ChordSymbol::major13, "maj13", "maj13", "maj13"},
    {ChordSymbol::dominant7Flat13, "7♭13", "7♭13", "7♭13"},
    {ChordSymbol::dominant13Flat9, "13♭9", "13♭9", "13♭9"},
    {ChordSymbol::altered, "7alt", "7alt", "7alt"},
    {ChordSymbol::dominant7Flat5, "7♭5", "7♭5", "7♭5"},
    {ChordSymbol::dominant7Sharp5, "7♯5", "7♯5", "7♯5"},
    {ChordSymbol::dominant7Sharp5Flat9, "7♯5♭9", "7♯5♭9", "7♯5♭9"},
}};

} // namespace

// Roman texts are not unique: minor7 and dominant7 both give "7", and only the case of the numeral
// tells them apart, so a symbol cannot be found from that column alone. The span points to a
// constant with static storage and stays valid for the whole run. When a row is added, the array
// size has to grow with it.
std::span<const SuffixEntry> suffixTable()
{
    return entries;
}

} // namespace qv::NotationCore
