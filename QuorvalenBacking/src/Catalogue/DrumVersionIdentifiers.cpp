/*
 * Gathers version ids across the built-in styles, keeping the position of the first occurrence:
 * "backbeat" belongs to both soul and punk but appears once, among soul's ids.
 */
#include "DrumVersionIdentifiers.h"

#include "QuorvalenBacking/Catalogue/DrumVersion.h"
#include "QuorvalenBacking/Catalogue/StyleCatalogue.h"

#include <algorithm>

namespace qv {

std::vector<std::string> drumVersionIdentifiers()
{
    std::vector<std::string> identifiers;
    for (const StyleEntry& style : builtInStyles()) {
        for (const DrumVersion& version : drumVersions(style.id)) {
            if (std::find(identifiers.begin(), identifiers.end(), version.id) == identifiers.end()) {
                identifiers.push_back(version.id);
            }
        }
    }
    return identifiers;
}

} // namespace qv
