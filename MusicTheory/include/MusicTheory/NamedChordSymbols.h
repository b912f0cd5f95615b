/*
 * Gives each static symbol declared in ChordSymbol its constant value, a plain combination of
 * quality, extensions, suspension, added tones and alterations. Fields left out of an initialiser
 * keep the defaults of the struct, so an absent extension is an empty optional and an absent set
 * has no bits. Symbols compare field by field, so two spellings of the same sound stay different
 * values, and a symbol built elsewhere equals a named one only if every field matches. Designated
 * initialisers must follow the member order of the struct, so reordering its fields breaks these
 * definitions.
 */
#pragma once

// The 42 named chord symbols, defined once the type is complete: ChordSymbol.h includes this
// at its end, and this includes ChordSymbol.h, so that either may come first.

#include "MusicTheory/ChordSymbol.h"

namespace qv {

// Equal to a default-constructed ChordSymbol, since major is the default quality. The inline
// keyword lets every source file that includes the header share one definition without a link
// error.
inline constexpr ChordSymbol ChordSymbol::major{.quality = TriadQuality::major};
inline constexpr ChordSymbol ChordSymbol::minor{.quality = TriadQuality::minor};
inline constexpr ChordSymbol ChordSymbol::diminished{.quality = TriadQuality::diminished};
inline constexpr ChordSymbol ChordSymbol::augmented{.quality = TriadQuality::augmented};
// The quality stays major although the suspension replaces the third. A suspended symbol with
// quality minor or none would not equal this one.
inline constexpr ChordSymbol ChordSymbol::sus2{.quality = TriadQuality::major,
                                               .suspension = SuspensionType::sus2};
inline constexpr ChordSymbol ChordSymbol::sus4{.quality = TriadQuality::major,
                                               .suspension = SuspensionType::sus4};
// The quality must be written out here, because leaving it out would give the major triad.
// isPowerChord is true for exactly this value.
inline constexpr ChordSymbol ChordSymbol::power{.quality = TriadQuality::none};
inline constexpr ChordSymbol ChordSymbol::major6{.quality = TriadQuality::major,
                                                 .addedTones = {AddedTone::add6}};
inline constexpr ChordSymbol ChordSymbol::minor6{.quality = TriadQuality::minor,
                                                 .addedTones = {AddedTone::add6}};
// The set holds bits and not a sequence: add6 is bit 0 and add9 is bit 1, giving 3 whatever order
// they are listed in. The ninth field stays empty, so this differs from a symbol with a natural
// ninth.
inline constexpr ChordSymbol ChordSymbol::sixNine{.quality = TriadQuality::major,
                                                  .addedTones = {AddedTone::add6, AddedTone::add9}};
inline constexpr ChordSymbol ChordSymbol::major7{.quality = TriadQuality::major,
                                                 .seventh = SeventhType::major};
inline constexpr ChordSymbol ChordSymbol::minor7{.quality = TriadQuality::minor,
                                                 .seventh = SeventhType::minor};
inline constexpr ChordSymbol ChordSymbol::dominant7{.quality = TriadQuality::major,
                                                    .seventh = SeventhType::minor};
// The diminished seventh lies 9 semitones above the root, one below the minor seventh, giving 0,
// 3, 6, 9.
inline constexpr ChordSymbol ChordSymbol::diminished7{.quality = TriadQuality::diminished,
                                                      .seventh = SeventhType::diminished};
// Stored as a minor seventh chord with a lowered fifth: 0, 3, 7 − 1 = 6, 10. The same tones
// written with quality diminished and a minor seventh form a different value, which does not equal
// this constant.
inline constexpr ChordSymbol ChordSymbol::halfDiminished7{
    .quality = TriadQuality::minor, .seventh = SeventhType::minor, .alterations = {Alteration::flat5}};
inline constexpr ChordSymbol ChordSymbol::minorMajor7{.quality = TriadQuality::minor,
                                                      .seventh = SeventhType::major};
// Raises the fifth through the triad quality, giving 0, 4, 8, 10. dominant7Sharp5 sounds the same
// but uses a major triad with an alteration, so the two are unequal and a lookup by value tells
// them apart.
inline constexpr ChordSymbol ChordSymbol::augmented7{.quality = TriadQuality::augmented,
                                                     .seventh = SeventhType::minor};
// The raised fifth is an alteration here, unlike in augmented7, so quality augmented with a major
// seventh does not match it.
inline constexpr ChordSymbol ChordSymbol::major7Sharp5{
    .quality = TriadQuality::major, .seventh = SeventhType::major, .alterations = {Alteration::sharp5}};
inline constexpr ChordSymbol ChordSymbol::dominant7Sus4{
    .quality = TriadQuality::major, .seventh = SeventhType::minor, .suspension = SuspensionType::sus4};
inline constexpr ChordSymbol ChordSymbol::dominant7Sus2{
    .quality = TriadQuality::major, .seventh = SeventhType::minor, .suspension = SuspensionType::sus2};
// An added ninth brings no seventh: hasSeventh is false here and true for dominant9, which fills
// the ninth field instead.
inline constexpr ChordSymbol ChordSymbol::add9{.quality = TriadQuality::major,
                                               .addedTones = {AddedTone::add9}};
inline constexpr ChordSymbol ChordSymbol::minorAdd9{.quality = TriadQuality::minor,
                                                    .addedTones = {AddedTone::add9}};
inline constexpr ChordSymbol ChordSymbol::add11{.quality = TriadQuality::major,
                                                .addedTones = {AddedTone::add11}};
inline constexpr ChordSymbol ChordSymbol::dominant9{
    .quality = TriadQuality::major, .seventh = SeventhType::minor, .ninth = NinthType::natural};
inline constexpr ChordSymbol ChordSymbol::minor9{
    .quality = TriadQuality::minor, .seventh = SeventhType::minor, .ninth = NinthType::natural};
inline constexpr ChordSymbol ChordSymbol::major9{
    .quality = TriadQuality::major, .seventh = SeventhType::major, .ninth = NinthType::natural};
inline constexpr ChordSymbol ChordSymbol::dominant7Flat9{
    .quality = TriadQuality::major, .seventh = SeventhType::minor, .ninth = NinthType::flat};
inline constexpr ChordSymbol ChordSymbol::dominant7Sharp9{
    .quality = TriadQuality::major, .seventh = SeventhType::minor, .ninth = NinthType::sharp};
// The ninth is written out because an eleventh does not imply it. Without it the value would be a
// different symbol, a seventh chord with only an eleventh.
inline constexpr ChordSymbol ChordSymbol::dominant11{.quality = TriadQuality::major,
                                                     .seventh = SeventhType::minor,
                                                     .ninth = NinthType::natural,
                                                     .eleventh = EleventhType::natural};
inline constexpr ChordSymbol ChordSymbol::minor11{.quality = TriadQuality::minor,
                                                  .seventh = SeventhType::minor,
                                                  .ninth = NinthType::natural,
                                                  .eleventh = EleventhType::natural};
inline constexpr ChordSymbol ChordSymbol::major11{.quality = TriadQuality::major,
                                                  .seventh = SeventhType::major,
                                                  .ninth = NinthType::natural,
                                                  .eleventh = EleventhType::natural};
// The ninth stays empty, so only the raised eleventh sits above the seventh chord: 18 semitones,
// pitch class 6 above the root.
inline constexpr ChordSymbol ChordSymbol::dominant7Sharp11{
    .quality = TriadQuality::major, .seventh = SeventhType::minor, .eleventh = EleventhType::sharp};
inline constexpr ChordSymbol ChordSymbol::major7Sharp11{
    .quality = TriadQuality::major, .seventh = SeventhType::major, .eleventh = EleventhType::sharp};
// The eleventh is deliberately absent from the value; a thirteenth chord that also sets it is not
// equal to this symbol.
inline constexpr ChordSymbol ChordSymbol::dominant13{.quality = TriadQuality::major,
                                                     .seventh = SeventhType::minor,
                                                     .ninth = NinthType::natural,
                                                     .thirteenth = ThirteenthType::natural};
inline constexpr ChordSymbol ChordSymbol::minor13{.quality = TriadQuality::minor,
                                                  .seventh = SeventhType::minor,
                                                  .ninth = NinthType::natural,
                                                  .thirteenth = ThirteenthType::natural};
inline constexpr ChordSymbol ChordSymbol::major13{.quality = TriadQuality::major,
                                                  .seventh = SeventhType::major,
                                                  .ninth = NinthType::natural,
                                                  .thirteenth = ThirteenthType::natural};
// The flat thirteenth shares pitch class 8 with a raised fifth, yet the fifth itself is unaltered.
// That keeps this symbol distinct from dominant7Sharp5.
inline constexpr ChordSymbol ChordSymbol::dominant7Flat13{
    .quality = TriadQuality::major, .seventh = SeventhType::minor, .thirteenth = ThirteenthType::flat};
inline constexpr ChordSymbol ChordSymbol::dominant13Flat9{.quality = TriadQuality::major,
                                                          .seventh = SeventhType::minor,
                                                          .ninth = NinthType::flat,
                                                          .thirteenth = ThirteenthType::natural};
// The ninth is a single optional, so it holds the sharp ninth and cannot hold a flat one as well.
// The alterations set is empty: the fifth is unaltered, and pitch class 8 comes from the flat
// thirteenth.
inline constexpr ChordSymbol ChordSymbol::altered{.quality = TriadQuality::major,
                                                  .seventh = SeventhType::minor,
                                                  .ninth = NinthType::sharp,
                                                  .thirteenth = ThirteenthType::flat};
inline constexpr ChordSymbol ChordSymbol::dominant7Flat5{
    .quality = TriadQuality::major, .seventh = SeventhType::minor, .alterations = {Alteration::flat5}};
inline constexpr ChordSymbol ChordSymbol::dominant7Sharp5{
    .quality = TriadQuality::major, .seventh = SeventhType::minor, .alterations = {Alteration::sharp5}};
// The flat ninth goes in its own field, since Alteration covers only the fifth.
inline constexpr ChordSymbol ChordSymbol::dominant7Sharp5Flat9{.quality = TriadQuality::major,
                                                               .seventh = SeventhType::minor,
                                                               .ninth = NinthType::flat,
                                                               .alterations = {Alteration::sharp5}};

} // namespace qv
