/*
 * Gives each pedal category a raw name and a display name from one table, and finds a category
 * again from its raw name.
 */
#include "QuorvalenModels/Effects/PedalCategory.h"

#include "NameLookup.h"

#include <cstddef>

namespace qv {
namespace {

// The two texts can differ: raw identifies the category in lookups, display is the English label.
struct CategoryText {
    std::string_view raw;
    std::string_view display;
};

// Row order must equal that of the PedalCategory enumerators, which serve as indices.
constexpr std::array<CategoryText, 9> texts{{{"Tous", "All"},
                                             {"Dynamique", "Dynamics"},
                                             {"Pitch", "Pitch"},
                                             {"Filtre", "Filter"},
                                             {"Gain", "Gain"},
                                             {"Modulation", "Modulation"},
                                             {"Temps", "Time"},
                                             {"EQ", "EQ"},
                                             {"Créatif", "Creative"}}};

} // namespace

std::string_view rawValue(PedalCategory category) noexcept
{
    return texts[static_cast<std::size_t>(category)].raw;
}

std::string_view displayName(PedalCategory category) noexcept
{
    return texts[static_cast<std::size_t>(category)].display;
}

// Only raw names match: "Filtre" finds a category, while its label "Filter" gives none.
std::optional<PedalCategory> pedalCategoryFromRawValue(std::string_view text) noexcept
{
    return caseWithRawValue(allPedalCategories, text);
}

} // namespace qv
