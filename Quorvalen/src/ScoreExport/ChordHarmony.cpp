/*
 * Translates the text of a chord symbol into a MusicXML harmony. The text is normalized and split
 * at the bass, then the root is parsed and what follows it is parsed as the suffix. An unreadable
 * root or suffix yields no harmony at all, while an unreadable bass is merely left out.
 */
#include "ScoreExport/ChordHarmony.h"

#include "MusicTheory/ChordParser.h"

namespace qv {

namespace {

std::string step(Letter letter)
{
    // The enum value is the index, so Letter must count from C as 0 to B as 6.
    return std::string(1, "CDEFGAB"[static_cast<int>(letter)]);
}

/// The MusicXML kind closest to the symbol's triad and seventh; tensions beyond the
/// seventh stay in the symbol's text.
std::string kind(const ChordSymbol& chord)
{
    // Power chords and suspensions are settled before the quality, so a suspended fourth with a
    // seventh is still "suspended-fourth".
    if (chord.isPowerChord())
        return "power";
    if (chord.suspension)
        return *chord.suspension == SuspensionType::sus2 ? "suspended-second" : "suspended-fourth";
    // The ninth counts only beside a seventh: a major triad with a ninth but no seventh stays
    // "major".
    const bool ninth = chord.ninth.has_value();
    switch (chord.quality) {
    case TriadQuality::major:
        if (!chord.seventh)
            return chord.addedTones.contains(AddedTone::add6) ? "major-sixth" : "major";
        if (*chord.seventh == SeventhType::major)
            return ninth ? "major-ninth" : "major-seventh";
        return ninth ? "dominant-ninth" : "dominant";
    case TriadQuality::minor:
        if (!chord.seventh)
            return chord.addedTones.contains(AddedTone::add6) ? "minor-sixth" : "minor";
        if (*chord.seventh == SeventhType::major)
            return "major-minor";
        return ninth ? "minor-ninth" : "minor-seventh";
    case TriadQuality::diminished:
        if (!chord.seventh)
            return "diminished";
        // Any seventh other than a diminished one makes the chord half-diminished.
        return *chord.seventh == SeventhType::diminished ? "diminished-seventh" : "half-diminished";
    case TriadQuality::augmented:
        return chord.seventh ? "augmented-seventh" : "augmented";
    case TriadQuality::none:
        return "other";
    }
    return "other";
}

} // namespace

std::optional<HarmonySymbol> musicXMLHarmony(const std::string& symbol)
{
    const std::string text = ChordParser::normalized(symbol);
    const ChordParser::BassSplit split = ChordParser::splitBass(text);
    const auto root = ChordParser::parseRoot(split.main);
    if (!root)
        return std::nullopt;
    const auto chord = ChordParser::parseSuffix(root->second);
    if (!chord)
        return std::nullopt;
    std::optional<std::string> bassStep;
    std::int64_t bassAlter = 0;
    if (split.bass) {
        if (const auto bass = ChordParser::parseRoot(*split.bass)) {
            bassStep = step(bass->first.letter);
            bassAlter = offset(bass->first.accidental);
        }
    }
    // The symbol is passed on as the caller wrote it, not in its normalized form.
    return HarmonySymbol(step(root->first.letter), offset(root->first.accidental), kind(*chord), symbol,
                         bassStep, bassAlter);
}

} // namespace qv
