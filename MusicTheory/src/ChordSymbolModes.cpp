/*
 * Answers which scale modes fit a chord symbol, and provides the list of named symbols, some
 * classification tests, a lookup by interval sizes and the hash. compatibleScaleModes searches the
 * mode table for an equal symbol; if there is none, fallbackScaleMode derives a single mode from
 * the triad quality, the seventh and the tensions. Either way the result has at least one mode,
 * and primaryScaleMode relies on that to take the front one.
 */
#include "MusicTheory/ChordSymbol.h"

#include "MusicTheory/Hashing.h"

#include <cstddef>

namespace qv {

namespace {

struct ModeEntry {
    ChordSymbol symbol;
    std::array<ScaleMode, 3> modes;
    // Number of slots in use. Unused slots are zero-initialized and would read as ionian, the mode
    // with value 0, so readers must stop at count.
    std::size_t count;
};

using enum ScaleMode;

// The scale modes that fit over each named symbol, the primary mode first.
constexpr std::array<ModeEntry, 42> modeTable{{
    {ChordSymbol::major, {ionian, lydian}, 2},
    {ChordSymbol::minor, {dorian, aeolian, phrygian}, 3},
    {ChordSymbol::diminished, {locrian, superLocrianDoubleFlat7}, 2},
    {ChordSymbol::augmented, {lydianAugmented, ionianSharp5}, 2},
    {ChordSymbol::sus2, {ionian, mixolydian}, 2},
    {ChordSymbol::sus4, {mixolydian, dorian}, 2},
    {ChordSymbol::power, {ionian, aeolian}, 2},
    {ChordSymbol::major6, {ionian, lydian}, 2},
    {ChordSymbol::minor6, {dorian, melodicMinor}, 2},
    {ChordSymbol::sixNine, {ionian, lydian}, 2},
    {ChordSymbol::major7, {ionian, lydian}, 2},
    {ChordSymbol::minor7, {dorian, aeolian, phrygian}, 3},
    {ChordSymbol::dominant7, {mixolydian, lydianDominant, superLocrian}, 3},
    {ChordSymbol::diminished7, {superLocrianDoubleFlat7}, 1},
    {ChordSymbol::halfDiminished7, {locrian, aeolianFlat5}, 2},
    {ChordSymbol::minorMajor7, {melodicMinor, harmonicMinor}, 2},
    {ChordSymbol::augmented7, {lydianDominant, superLocrian}, 2},
    {ChordSymbol::major7Sharp5, {lydianAugmented, ionianSharp5}, 2},
    {ChordSymbol::dominant7Sus4, {mixolydian, dorian}, 2},
    {ChordSymbol::dominant7Sus2, {mixolydian}, 1},
    {ChordSymbol::add9, {ionian, lydian}, 2},
    {ChordSymbol::minorAdd9, {dorian, aeolian}, 2},
    {ChordSymbol::add11, {ionian, lydian}, 2},
    {ChordSymbol::dominant9, {mixolydian, lydianDominant}, 2},
    {ChordSymbol::minor9, {dorian, aeolian}, 2},
    {ChordSymbol::major9, {ionian, lydian}, 2},
    {ChordSymbol::dominant7Flat9, {phrygianDominant, superLocrian}, 2},
    {ChordSymbol::dominant7Sharp9, {superLocrian, lydianDominant}, 2},
    {ChordSymbol::dominant11, {mixolydian}, 1},
    {ChordSymbol::minor11, {dorian, aeolian}, 2},
    {ChordSymbol::major11, {lydian, ionian}, 2},
    {ChordSymbol::dominant7Sharp11, {lydianDominant, superLocrian}, 2},
    {ChordSymbol::major7Sharp11, {lydian}, 1},
    {ChordSymbol::dominant13, {mixolydian, lydianDominant}, 2},
    {ChordSymbol::minor13, {dorian}, 1},
    {ChordSymbol::major13, {ionian, lydian}, 2},
    {ChordSymbol::dominant7Flat13, {mixolydianFlat6, superLocrian}, 2},
    {ChordSymbol::dominant13Flat9, {superLocrian, phrygianDominant}, 2},
    {ChordSymbol::altered, {superLocrian}, 1},
    {ChordSymbol::dominant7Flat5, {lydianDominant, superLocrian}, 2},
    {ChordSymbol::dominant7Sharp5, {lydianAugmented, superLocrian}, 2},
    {ChordSymbol::dominant7Sharp5Flat9, {superLocrian}, 1},
}};

// Kept in the same order as modeTable. It is a separate array because all() returns a span, which
// needs the symbols next to each other in memory. A new named symbol needs an entry in both.
constexpr std::array<ChordSymbol, 42> namedSymbols{
    ChordSymbol::major,
    ChordSymbol::minor,
    ChordSymbol::diminished,
    ChordSymbol::augmented,
    ChordSymbol::sus2,
    ChordSymbol::sus4,
    ChordSymbol::power,
    ChordSymbol::major6,
    ChordSymbol::minor6,
    ChordSymbol::sixNine,
    ChordSymbol::major7,
    ChordSymbol::minor7,
    ChordSymbol::dominant7,
    ChordSymbol::diminished7,
    ChordSymbol::halfDiminished7,
    ChordSymbol::minorMajor7,
    ChordSymbol::augmented7,
    ChordSymbol::major7Sharp5,
    ChordSymbol::dominant7Sus4,
    ChordSymbol::dominant7Sus2,
    ChordSymbol::add9,
    ChordSymbol::minorAdd9,
    ChordSymbol::add11,
    ChordSymbol::dominant9,
    ChordSymbol::minor9,
    ChordSymbol::major9,
    ChordSymbol::dominant7Flat9,
    ChordSymbol::dominant7Sharp9,
    ChordSymbol::dominant11,
    ChordSymbol::minor11,
    ChordSymbol::major11,
    ChordSymbol::dominant7Sharp11,
    ChordSymbol::major7Sharp11,
    ChordSymbol::dominant13,
    ChordSymbol::minor13,
    ChordSymbol::major13,
    ChordSymbol::dominant7Flat13,
    ChordSymbol::dominant13Flat9,
    ChordSymbol::altered,
    ChordSymbol::dominant7Flat5,
    ChordSymbol::dominant7Sharp5,
    ChordSymbol::dominant7Sharp5Flat9,
};

// Linear search for an equal symbol. A named chord with one more tone or alteration is a different
// symbol and gives nullptr.
const ModeEntry* entry(const ChordSymbol& symbol)
{
    for (const auto& candidate : modeTable) {
        if (candidate.symbol == symbol) {
            return &candidate;
        }
    }
    return nullptr;
}

// Counts the altered tensions; natural ninths, elevenths and thirteenths add nothing. The ninth
// holds one value, so ♭9 and ♯9 cannot both count, and the maximum is 5. A seventh chord with ♭9
// and ♯11 gives 2.
int dominantTensionCount(const ChordSymbol& symbol)
{
    return int(symbol.alterations.contains(Alteration::flat5))
           + int(symbol.alterations.contains(Alteration::sharp5)) + int(symbol.ninth == NinthType::flat)
           + int(symbol.ninth == NinthType::sharp) + int(symbol.eleventh == EleventhType::sharp)
           + int(symbol.thirteenth == ThirteenthType::flat);
}

// Quality major with a minor seventh: the mode follows the altered tensions it carries.
ScaleMode dominantMode(const ChordSymbol& symbol)
{
    const int tensions = dominantTensionCount(symbol);
    if (tensions == 0) {
        return mixolydian;
    }
    // Two or more tensions give superLocrian whatever they are, so the tests below deal with
    // exactly one.
    if (tensions > 1) {
        return superLocrian;
    }
    if (symbol.ninth == NinthType::flat) {
        return phrygianDominant;
    }
    if (symbol.eleventh == EleventhType::sharp) {
        return lydianDominant;
    }
    if (symbol.thirteenth == ThirteenthType::flat) {
        return mixolydianFlat6;
    }
    // What remains is a single ♯9, ♭5 or ♯5.
    return superLocrian;
}

} // namespace

std::span<const ChordSymbol> ChordSymbol::all()
{
    return namedSymbols;
}

// Compares the whole symbol: quality none is not enough, and a power chord with an added tone does
// not count.
bool ChordSymbol::isPowerChord() const
{
    return *this == power;
}

// True only for a bare minor, major, diminished or augmented triad. Suspended chords fail because
// the suspension replaces the third.
bool ChordSymbol::isTriad() const
{
    return quality != TriadQuality::none && !seventh && !ninth && !eleventh && !thirteenth && !suspension
           && addedTones.empty() && alterations.empty();
}

ScaleMode ChordSymbol::primaryScaleMode() const
{
    return compatibleScaleModes().front();
}

std::span<const ScaleMode> ChordSymbol::compatibleScaleModes() const
{
    // The span covers only the used slots of the table row, so dominant7Sus2 gives one mode, not
    // three.
    if (const auto* match = entry(*this); match != nullptr && match->count > 0) {
        return std::span<const ScaleMode>(match->modes.data(), match->count);
    }
    const auto& modes = allScaleModes();
    // A span cannot point to the value returned by fallbackScaleMode, which is gone after this
    // statement. It points instead to the equal element of allScaleModes(), whose position is
    // rawIndex.
    return std::span<const ScaleMode>(&modes[static_cast<std::size_t>(rawIndex(fallbackScaleMode()))], 1);
}

ScaleMode ChordSymbol::fallbackScaleMode() const
{
    switch (quality) {
    case TriadQuality::none:
        return ionian;
    case TriadQuality::diminished:
        return seventh == SeventhType::diminished ? superLocrianDoubleFlat7 : locrian;
    case TriadQuality::minor:
        // Tested before the seventh, so a minor chord with ♭5 gets locrian even with a major
        // seventh.
        if (alterations.contains(Alteration::flat5)) {
            return locrian;
        }
        return seventh == SeventhType::major ? melodicMinor : dorian;
    case TriadQuality::augmented:
        return lydianAugmented;
    case TriadQuality::major:
        // A suspension plays no part here: a suspended dominant seventh with ♭9 has one tension
        // and gets phrygianDominant.
        if (seventh == SeventhType::minor) {
            return dominantMode(*this);
        }
        // Without a seventh, sus4 gives mixolydian, the same primary mode as the named sus4 row.
        // With a major seventh it gives ionian.
        return !seventh && suspension == SuspensionType::sus4 ? mixolydian : ionian;
    }
    return ionian;
}

// The arguments are semitones above the root and must match a row exactly; they are not reduced to
// an octave. C E G B♭ is 4, 7, 10 and gives dominant7, while 4, 6, 10 has no row and gives none.
std::optional<ChordSymbol> ChordSymbol::fromSeventhIntervals(int third, int fifth, int seventh)
{
    struct Row {
        int third;
        int fifth;
        int seventh;
        // Refers to the named constant; the symbol is copied only when it is returned.
        const ChordSymbol& symbol;
    };
    static const std::array<Row, 8> rows{{
        {3, 6, 9, diminished7},
        {3, 6, 10, halfDiminished7},
        {3, 7, 10, minor7},
        {3, 7, 11, minorMajor7},
        {4, 7, 10, dominant7},
        {4, 7, 11, major7},
        {4, 8, 10, augmented7},
        {4, 8, 11, major7Sharp5},
    }};
    for (const auto& row : rows) {
        if (row.third == third && row.fifth == fifth && row.seventh == seventh) {
            return row.symbol;
        }
    }
    return std::nullopt;
}

} // namespace qv

std::size_t std::hash<qv::ChordSymbol>::operator()(const qv::ChordSymbol& symbol) const noexcept
{
    std::size_t seed = 0;
    const auto combineOptional = [&seed](const auto& field) {
        // The presence flag separates an absent field from a present one whose enumerator is 0. An
        // absent field mixes in just 0, a present one 1 and then its value.
        qv::hashCombine(seed, field.has_value() ? 1 : 0);
        if (field) {
            qv::hashCombine(seed, static_cast<int>(*field));
        }
    };
    qv::hashCombine(seed, static_cast<int>(symbol.quality));
    combineOptional(symbol.seventh);
    combineOptional(symbol.ninth);
    combineOptional(symbol.eleventh);
    combineOptional(symbol.thirteenth);
    combineOptional(symbol.suspension);
    // Sets hash by their member bits, which do not depend on insertion order.
    qv::hashCombine(seed, symbol.addedTones.bits());
    qv::hashCombine(seed, symbol.alterations.bits());
    return seed;
}
