/*
 * Translates the text of a chord symbol into the root, bass and kind values of MusicXML. The text
 * is parsed first, and a refused parse ends the work with no result. The parsed symbol then passes
 * through a chain of tests in which the first match decides the kind, so their order matters.
 * Combinations without a matching kind come out as "other", while the original text travels along
 * unchanged.
 */
#include "ScoreExport/MusicXmlHarmony.h"

#include "MusicTheory/Chord.h"

namespace qv {

namespace {

// The enum value serves as the index, so Letter must count from C as 0 up to B as 6.
std::string harmonyStep(Letter letter)
{
    return std::string(1, "CDEFGAB"[static_cast<int>(letter)]);
}

// The kind of a chord with the given extension: the major seventh makes the major form.
std::string extendedKind(TriadQuality quality, const std::optional<SeventhType>& seventh, const char* major,
                         const char* dominant, const char* minor)
{
    // An absent seventh compares unequal to major, so a major triad with a ninth and no stated
    // seventh gives "dominant-ninth". A minor triad keeps the minor form whatever its seventh is.
    switch (quality) {
    case TriadQuality::major:
        return seventh == SeventhType::major ? major : dominant;
    case TriadQuality::minor:
        return minor;
    default:
        return "other";
    }
}

std::string triadKind(TriadQuality quality)
{
    switch (quality) {
    case TriadQuality::diminished:
        return "diminished";
    case TriadQuality::minor:
        return "minor";
    case TriadQuality::major:
        return "major";
    case TriadQuality::augmented:
        return "augmented";
    case TriadQuality::none:
        return "other";
    }
    // Reached only by a value outside the enumerators, so that every path returns a string.
    return "other";
}

std::string seventhKind(TriadQuality quality, SeventhType seventh)
{
    switch (quality) {
    case TriadQuality::diminished:
        return seventh == SeventhType::diminished ? "diminished-seventh"
               : seventh == SeventhType::minor    ? "half-diminished"
                                                  : "other";
    case TriadQuality::minor:
        return seventh == SeventhType::minor   ? "minor-seventh"
               : seventh == SeventhType::major ? "major-minor"
                                               : "other";
    case TriadQuality::major:
        return seventh == SeventhType::minor   ? "dominant"
               : seventh == SeventhType::major ? "major-seventh"
                                               : "other";
    case TriadQuality::augmented:
        return seventh == SeventhType::minor   ? "augmented-seventh"
               : seventh == SeventhType::major ? "major-seventh"
                                               : "other";
    case TriadQuality::none:
        return "other";
    }
    return "other";
}

} // namespace

std::string musicXMLHarmonyKind(const ChordSymbol& symbol)
{
    // A suspension outranks everything else: a suspended fourth with a minor seventh still gives
    // "suspended-fourth".
    if (symbol.suspension)
        return *symbol.suspension == SuspensionType::sus2 ? "suspended-second" : "suspended-fourth";
    const bool extended = symbol.ninth || symbol.eleventh || symbol.thirteenth;
    // The bare form has to be caught here, since triadKind would turn a missing triad into
    // "other".
    if (symbol.quality == TriadQuality::none && !symbol.seventh && !extended && symbol.addedTones.empty()
        && symbol.alterations.empty())
        return "power";
    // The highest extension is tested first, so a symbol with both thirteenth and ninth is named
    // by its thirteenth.
    if (symbol.thirteenth)
        return extendedKind(symbol.quality, symbol.seventh, "major-13th", "dominant-13th", "minor-13th");
    if (symbol.eleventh)
        return extendedKind(symbol.quality, symbol.seventh, "major-11th", "dominant-11th", "minor-11th");
    if (symbol.ninth)
        return extendedKind(symbol.quality, symbol.seventh, "major-ninth", "dominant-ninth", "minor-ninth");
    if (!symbol.seventh) {
        // The added sixth counts only without a seventh; with one, the seventh names the chord.
        if (symbol.addedTones.contains(AddedTone::add6))
            return symbol.quality == TriadQuality::major   ? "major-sixth"
                   : symbol.quality == TriadQuality::minor ? "minor-sixth"
                                                           : "other";
        return triadKind(symbol.quality);
    }
    // A minor triad with minor seventh and flat fifth has the same notes as the diminished triad
    // with minor seventh, so both spellings give one kind. seventhKind sees no alterations and
    // would answer "minor-seventh".
    if (symbol.quality == TriadQuality::minor && symbol.seventh == SeventhType::minor
        && symbol.alterations.contains(Alteration::flat5))
        return "half-diminished";
    // The dereference holds because symbols without a seventh have returned above.
    return seventhKind(symbol.quality, *symbol.seventh);
}

std::optional<HarmonySymbol> musicXMLHarmony(const std::string& text)
{
    const auto chord = Chord::parse(text);
    if (!chord)
        return std::nullopt;
    // Without a slash bass the step stays empty and the alteration stays 0.
    std::optional<std::string> bassStep;
    std::int64_t bassAlter = 0;
    if (chord->bass) {
        bassStep = harmonyStep(chord->bass->letter);
        bassAlter = offset(chord->bass->accidental);
    }
    return HarmonySymbol(harmonyStep(chord->root.letter), offset(chord->root.accidental),
                         musicXMLHarmonyKind(chord->symbol), text, bassStep, bassAlter);
}

} // namespace qv
