#pragma once

#include "MusicTheory/EnumSet.h"
#include "MusicTheory/ScaleMode.h"

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace qv {

/// The triad over the root; `none` is a chord without a third (power chord).
enum class TriadQuality { none, diminished, minor, major, augmented };
enum class SeventhType { diminished, minor, major };
enum class NinthType { flat, natural, sharp };
enum class EleventhType { natural, sharp };
enum class ThirteenthType { flat, natural };
/// A second or fourth that replaces the third.
enum class SuspensionType { sus2, sus4 };
/// A tone added without implying a seventh.
enum class AddedTone { add6, add9, add11, add13 };
/// A lowered or raised fifth.
enum class Alteration { flat5, sharp5 };

inline constexpr std::array<AddedTone, 4> allAddedTones{AddedTone::add6, AddedTone::add9, AddedTone::add11,
                                                        AddedTone::add13};

/// Everything of a chord above its root. No combination is forbidden; the fields are independent
/// (a thirteenth implies neither a ninth nor an eleventh).
struct ChordSymbol {
    TriadQuality quality = TriadQuality::major;
    std::optional<SeventhType> seventh{};
    std::optional<NinthType> ninth{};
    std::optional<EleventhType> eleventh{};
    std::optional<ThirteenthType> thirteenth{};
    std::optional<SuspensionType> suspension{};
    EnumSet<AddedTone> addedTones{};
    EnumSet<Alteration> alterations{};

    constexpr bool operator==(const ChordSymbol&) const = default;

    /// Equal to `power`: quality none and nothing else.
    bool isPowerChord() const;
    /// One of the four plain triads.
    bool isTriad() const;
    bool hasSeventh() const { return seventh.has_value(); }
    bool isSuspended() const { return suspension.has_value(); }

    /// The first compatible mode, or `fallbackScaleMode()` for a symbol outside the named list.
    ScaleMode primaryScaleMode() const;
    /// The modes that fit over the symbol, primary first; never empty.
    std::span<const ScaleMode> compatibleScaleModes() const;
    /// The mode decided by quality, seventh and tensions alone.
    ScaleMode fallbackScaleMode() const;

    /// The named symbol of a seventh chord with these third, fifth and seventh sizes in semitones;
    /// none for any other combination.
    static std::optional<ChordSymbol> fromSeventhIntervals(int third, int fifth, int seventh);

    /// The 42 named symbols, in picker order.
    static std::span<const ChordSymbol> all();

    static const ChordSymbol major;
    static const ChordSymbol minor;
    static const ChordSymbol diminished;
    static const ChordSymbol augmented;
    static const ChordSymbol sus2;
    static const ChordSymbol sus4;
    static const ChordSymbol power;
    static const ChordSymbol major6;
    static const ChordSymbol minor6;
    static const ChordSymbol sixNine;
    static const ChordSymbol major7;
    static const ChordSymbol minor7;
    static const ChordSymbol dominant7;
    static const ChordSymbol diminished7;
    static const ChordSymbol halfDiminished7;
    static const ChordSymbol minorMajor7;
    static const ChordSymbol augmented7;
    static const ChordSymbol major7Sharp5;
    static const ChordSymbol dominant7Sus4;
    static const ChordSymbol dominant7Sus2;
    static const ChordSymbol add9;
    static const ChordSymbol minorAdd9;
    static const ChordSymbol add11;
    static const ChordSymbol dominant9;
    static const ChordSymbol minor9;
    static const ChordSymbol major9;
    static const ChordSymbol dominant7Flat9;
    static const ChordSymbol dominant7Sharp9;
    static const ChordSymbol dominant11;
    static const ChordSymbol minor11;
    static const ChordSymbol major11;
    static const ChordSymbol dominant7Sharp11;
    static const ChordSymbol major7Sharp11;
    static const ChordSymbol dominant13;
    static const ChordSymbol minor13;
    static const ChordSymbol major13;
    static const ChordSymbol dominant7Flat13;
    static const ChordSymbol dominant13Flat9;
    static const ChordSymbol altered;
    static const ChordSymbol dominant7Flat5;
    static const ChordSymbol dominant7Sharp5;
    static const ChordSymbol dominant7Sharp5Flat9;
};

} // namespace qv

#include "MusicTheory/NamedChordSymbols.h"

template <> struct std::hash<qv::ChordSymbol> {
    std::size_t operator()(const qv::ChordSymbol& symbol) const noexcept;
};
