/*
 * Keeps the raw text and the French label of each scale category in one table and answers the
 * lookups from it. Going from a category to its texts uses the enum value as an index, while going
 * from raw text to a category searches the rows.
 */
#include "QuorvalenModels/Theory/ScaleCategory.h"

#include <cstddef>

namespace qv {

namespace {

struct CategoryRow {
    ScaleCategory category;
    std::string_view rawValue;
    std::string_view displayName;
};

// Row order must match the enumerators, or row() returns another category's texts. The builder
// table in ScaleLibrary.cpp is indexed the same way, so a new category needs an entry in both. A
// row left out still compiles and leaves an empty row at the end.
constexpr std::array<CategoryRow, scaleCategoryCount> rows{{
    {ScaleCategory::major, "major", "Majeures"},
    {ScaleCategory::minor, "minor", "Mineures"},
    {ScaleCategory::pentatonic, "pentatonic", "Pentatoniques"},
    {ScaleCategory::modesMajor, "modesMajor", "Modes majeurs"},
    {ScaleCategory::modesMinorHarmonic, "modesMinorHarmonic", "Modes min. harmonique"},
    {ScaleCategory::modesMinorMelodic, "modesMinorMelodic", "Modes min. mélodique"},
    {ScaleCategory::blues, "blues", "Blues"},
    {ScaleCategory::bebop, "bebop", "Bebop"},
    {ScaleCategory::symmetric, "symmetric", "Symétriques"},
    {ScaleCategory::exotic, "exotic", "Exotiques"},
    {ScaleCategory::ethnic, "ethnic", "Ethniques"},
    {ScaleCategory::other, "other", "Autres"},
}};

const CategoryRow& row(ScaleCategory category)
{
    return rows[static_cast<std::size_t>(category)];
}

} // namespace

const std::array<ScaleCategory, scaleCategoryCount>& allScaleCategories()
{
    // Taken from the rows, so the list follows the table's order, which is also the order in which
    // Scale::all joins the library.
    static constexpr auto categories = [] {
        std::array<ScaleCategory, scaleCategoryCount> list{};
        for (std::size_t index = 0; index < list.size(); ++index) {
            list[index] = rows[index].category;
        }
        return list;
    }();
    return categories;
}

std::string_view rawValue(ScaleCategory category)
{
    return row(category).rawValue;
}

// Matches the raw text exactly, not the display label; an unknown text gives nullopt, which the
// JSON reader for scales turns into an error.
std::optional<ScaleCategory> scaleCategoryFromRaw(std::string_view text)
{
    for (const auto& candidate : rows) {
        if (candidate.rawValue == text) {
            return candidate.category;
        }
    }
    return std::nullopt;
}

std::string_view displayName(ScaleCategory category)
{
    return row(category).displayName;
}

} // namespace qv
