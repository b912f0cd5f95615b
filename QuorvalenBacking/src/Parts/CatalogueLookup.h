#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace qv {

/// A copy of the catalogue entry whose `id` is exactly `id`; none for no id or no match.
template <typename Entry>
std::optional<Entry> catalogueEntry(const std::vector<Entry>& catalogue, const std::optional<std::string>& id)
{
    if (!id) {
        return std::nullopt;
    }
    const auto found =
        std::find_if(catalogue.begin(), catalogue.end(), [&](const Entry& entry) { return entry.id == *id; });
    return found == catalogue.end() ? std::nullopt : std::optional<Entry>(*found);
}

/// Each text parsed by `Cell::parse` at `stepsPerPulse`, in order.
template <typename Cell>
std::vector<Cell> parsedCells(const std::vector<std::string>& texts, int stepsPerPulse)
{
    std::vector<Cell> parsed;
    for (const std::string& text : texts) {
        parsed.push_back(Cell::parse(text, stepsPerPulse));
    }
    return parsed;
}

} // namespace qv
