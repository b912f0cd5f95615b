/*
 * Parses a school's cells at its own step resolution, derives its arpeggiated variant and looks
 * schools up by id in the catalogue.
 */
#include "QuorvalenBacking/Guitar/GuitarSchool.h"

#include "Parts/CatalogueLookup.h"

namespace qv {

std::vector<GuitarCell> GuitarSchool::cells(const std::vector<std::string>& texts) const
{
    return parsedCells<GuitarCell>(texts, stepsPerPulse);
}

std::optional<GuitarSchool> GuitarSchool::arpeggiated() const
{
    if (arpeggio.empty()) {
        return std::nullopt;
    }
    // Works on a copy, so the catalogue entry stays as it is. The ending is kept, so an
    // arpeggiated part still closes like the plain one.
    GuitarSchool variant = *this;
    variant.chorus = arpeggio;
    variant.verse = arpeggio;
    variant.bridge = arpeggio;
    variant.turn = arpeggio;
    return variant;
}

namespace GuitarSchools {

std::vector<std::string> ids()
{
    std::vector<std::string> found;
    for (const GuitarSchool& school : all()) {
        found.push_back(school.id);
    }
    return found;
}

std::optional<GuitarSchool> school(const std::optional<std::string>& id)
{
    return catalogueEntry(all(), id);
}

} // namespace GuitarSchools

} // namespace qv
