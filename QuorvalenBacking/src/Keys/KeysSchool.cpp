#include "QuorvalenBacking/Keys/KeysSchool.h"

#include <algorithm>

namespace qv {

std::vector<KeysCell> KeysSchool::cells(const std::vector<std::string>& texts) const
{
    std::vector<KeysCell> parsed;
    for (const std::string& text : texts) {
        parsed.push_back(KeysCell::parse(text, stepsPerPulse));
    }
    return parsed;
}

std::optional<KeysSchool> KeysSchool::arpeggioVariant() const
{
    if (arpeggio.empty()) {
        return std::nullopt;
    }
    KeysSchool variant = *this;
    variant.chorus = arpeggio;
    variant.verse = arpeggio;
    variant.bridge = arpeggio;
    variant.turn = arpeggio;
    if (!arpeggioRiffs.empty()) {
        variant.riffs = arpeggioRiffs;
    }
    return variant;
}

namespace KeysSchools {

std::vector<std::string> ids(const std::string& style)
{
    std::vector<std::string> found;
    for (const KeysSchool& school : all()) {
        if (school.styles.count(style) != 0) {
            found.push_back(school.id);
        }
    }
    return found;
}

std::optional<KeysSchool> school(const std::optional<std::string>& id)
{
    if (!id) {
        return std::nullopt;
    }
    const auto& schools = all();
    const auto found =
        std::find_if(schools.begin(), schools.end(), [&](const KeysSchool& school) { return school.id == *id; });
    return found == schools.end() ? std::nullopt : std::optional<KeysSchool>(*found);
}

std::optional<BackingResources::Keys> instrument(const std::string& id)
{
    const auto found = school(id);
    return found ? std::optional(found->instrument) : std::nullopt;
}

} // namespace KeysSchools

} // namespace qv
