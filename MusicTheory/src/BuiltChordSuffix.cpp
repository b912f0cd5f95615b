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

template <typename Field, std::size_t count>
std::string_view fieldText(const std::optional<Field>& field,
                           const std::array<std::string_view, count>& texts)
{
    return field ? texts[static_cast<std::size_t>(*field)] : std::string_view{};
}

} // namespace

std::string builtSuffix(const ChordSymbol& symbol, NotationSystem system)
{
    std::string text(qualityText(symbol.quality, system));
    text += fieldText(symbol.seventh, std::array<std::string_view, 3>{"°7", "7", "maj7"});
    text += fieldText(symbol.suspension, std::array<std::string_view, 2>{"sus2", "sus4"});
    text += fieldText(symbol.ninth, std::array<std::string_view, 3>{"♭9", "9", "♯9"});
    text += fieldText(symbol.eleventh, std::array<std::string_view, 2>{"11", "♯11"});
    text += fieldText(symbol.thirteenth, std::array<std::string_view, 2>{"♭13", "13"});
    if (symbol.alterations.contains(Alteration::flat5)) {
        text += "♭5";
    }
    if (symbol.alterations.contains(Alteration::sharp5)) {
        text += "♯5";
    }
    constexpr std::array<std::string_view, 4> added{"add6", "add9", "add11", "add13"};
    for (const AddedTone tone : allAddedTones) {
        if (symbol.addedTones.contains(tone)) {
            text += added[static_cast<std::size_t>(tone)];
        }
    }
    return text;
}

} // namespace qv::NotationCore
