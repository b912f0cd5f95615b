/*
 * Gathers the drum versions of the built-in styles into one list without duplicates, in the order
 * in which the catalogue first names them.
 */
#include "RawValues.h"

#include "QuorvalenBacking/Styles/StyleCatalogue.h"

#include <algorithm>

namespace qv {

std::vector<std::string> drumVersionIdentifiers()
{
    std::vector<std::string> identifiers;
    for (const StyleEntry& style : builtInStyles()) {
        for (const std::string_view version : style.drumVersions) {
            if (std::find(identifiers.begin(), identifiers.end(), version) == identifiers.end()) {
                identifiers.emplace_back(version);
            }
        }
    }
    return identifiers;
}

} // namespace qv
