/*
 * Finds schools by style or id and derives the arpeggio version of a school. Lookups start from
 * the shared table in all() and hand back copies, so a caller can change a result without altering
 * the table.
 */
#include "QuorvalenBacking/Keys/KeysSchool.h"

#include "Parts/CatalogueLookup.h"

namespace qv {

std::vector<KeysCell> KeysSchool::cells(const std::vector<std::string>& texts) const
{
    return parsedCells<KeysCell>(texts, stepsPerPulse);
}

std::optional<KeysSchool> KeysSchool::arpeggioVariant() const
{
    if (arpeggio.empty()) {
        return std::nullopt;
    }
    // The ending is left alone, so an arpeggio part still closes with the school's own last bar.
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

// Without a style the list is empty rather than complete; otherwise ids come in catalogue order.
std::vector<std::string> ids(std::optional<StyleKind> style)
{
    std::vector<std::string> found;
    for (const KeysSchool& school : all()) {
        if (style && school.styles.count(*style) != 0) {
            found.push_back(school.id);
        }
    }
    return found;
}

std::optional<KeysSchool> school(const std::optional<std::string>& id)
{
    return catalogueEntry(all(), id);
}

std::optional<BackingResources::Keys> instrument(const std::string& id)
{
    const auto found = school(id);
    return found ? std::optional(found->instrument) : std::nullopt;
}

} // namespace KeysSchools

} // namespace qv
