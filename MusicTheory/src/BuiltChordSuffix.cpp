#include "MusicTheory/NotationCore.h"

namespace qv::NotationCore {

namespace {

bool isLetterSystem(NotationSystem system)
{
    return system == NotationSystem::anglo || system == NotationSystem::latin;
}

std::string_view qualityText(TriadQuality quality, NotationSystem system)
{
    switch (quality) {
    case TriadQuality::none:
        return "5";
    case TriadQuality::diminished:
        return isLetterSystem(system) ? "dim" : "°";
    case TriadQuality::minor:
        return system == NotationSystem::roman ? "" : "m";
    case TriadQuality::major:
        return "";
    case TriadQuality::augmented:
        return isLetterSystem(system) ? "aug" : "+";
    }
    return "";
}

// The natural extensions as the numbers whose tokens set them (each also sets a minor
// seventh and a natural ninth, which later tokens correct).
std::string_view extensionNumbers(const ChordSymbol& symbol)
{
    const bool eleventh = symbol.eleventh == EleventhType::natural;
    const bool thirteenth = symbol.thirteenth == ThirteenthType::natural;
    if (eleventh && thirteenth) {
        return "1113";
    }
    if (eleventh) {
        return "11";
    }
    if (thirteenth) {
        return "13";
    }
    return symbol.ninth == NinthType::natural ? "9" : "";
}

std::string majorSeventhText(const ChordSymbol& symbol)
{
    const bool eleventh = symbol.eleventh == EleventhType::natural;
    const bool thirteenth = symbol.thirteenth == ThirteenthType::natural;
    if (eleventh) {
        return thirteenth ? "13maj11" : "maj11";
    }
    if (thirteenth) {
        return "maj13";
    }
    return symbol.ninth == NinthType::natural ? "maj9" : "maj7";
}

// The seventh with the natural extensions, written so that the last token sets the seventh.
std::string seventhText(const ChordSymbol& symbol, NotationSystem system)
{
    if (!symbol.seventh) {
        return {};
    }
    const std::string numbers(extensionNumbers(symbol));
    switch (*symbol.seventh) {
    case SeventhType::minor:
        return numbers.empty() ? std::string("7") : numbers;
    case SeventhType::major:
        return majorSeventhText(symbol);
    case SeventhType::diminished:
        return numbers + (isLetterSystem(system) ? "dim7" : "°7");
    }
    return {};
}

// A diminished seventh sets the diminished triad, so another triad is written after it; a
// diminished triad before a plain "7" would read as a diminished seventh.
std::string qualityAndSeventh(const ChordSymbol& symbol, NotationSystem system)
{
    const std::string quality(qualityText(symbol.quality, system));
    const std::string seventh = seventhText(symbol, system);
    if (symbol.seventh == SeventhType::diminished) {
        return symbol.quality == TriadQuality::diminished ? seventh : seventh + quality;
    }
    if (symbol.quality == TriadQuality::diminished && seventh.starts_with('7')) {
        return seventh + quality;
    }
    return quality + seventh;
}

std::string addedText(const ChordSymbol& symbol, bool alone)
{
    const bool sixth = symbol.addedTones.contains(AddedTone::add6);
    const bool ninth = symbol.addedTones.contains(AddedTone::add9);
    std::string text;
    if (sixth && ninth && alone) {
        text = "6/9";
    } else {
        text += sixth ? "6" : "";
        text += ninth ? "add9" : "";
    }
    text += symbol.addedTones.contains(AddedTone::add11) ? "add11" : "";
    text += symbol.addedTones.contains(AddedTone::add13) ? "add13" : "";
    return text;
}

} // namespace

// Every built suffix reads back as the same symbol: the chord parser takes the longest token
// at each step and lets later tokens overwrite the seventh, the ninth and the triad.
std::string builtSuffix(const ChordSymbol& symbol, NotationSystem system)
{
    std::string text = qualityAndSeventh(symbol, system);
    if (symbol.suspension) {
        text += symbol.suspension == SuspensionType::sus2 ? "sus2" : "sus4";
    }
    if (symbol.ninth == NinthType::flat || symbol.ninth == NinthType::sharp) {
        text += symbol.ninth == NinthType::flat ? "♭9" : "♯9";
    }
    text += symbol.eleventh == EleventhType::sharp ? "♯11" : "";
    text += symbol.thirteenth == ThirteenthType::flat ? "♭13" : "";
    text += symbol.alterations.contains(Alteration::flat5) ? "♭5" : "";
    text += symbol.alterations.contains(Alteration::sharp5) ? "♯5" : "";
    text += addedText(symbol, text.empty());
    // A sign right after the root would read as the root's accidental: "maj" changes nothing on
    // a major triad and keeps them apart.
    if (isLetterSystem(system) && (text.starts_with("♭") || text.starts_with("♯"))) {
        text.insert(0, "maj");
    }
    return text;
}

} // namespace qv::NotationCore
