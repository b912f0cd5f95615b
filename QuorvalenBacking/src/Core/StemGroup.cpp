/*
 * Turns raw numbers into groups and groups into names, refusing numbers outside the range.
 */
#include "QuorvalenBacking/Core/StemGroup.h"

namespace qv::BackingRenderer {

std::optional<Group> groupFromRaw(int raw)
{
    if (raw < 0 || raw >= groupCount)
        return std::nullopt;
    return allGroups[static_cast<std::size_t>(raw)];
}

std::string_view groupName(Group group)
{
    // The order must follow the numbers index gives, or groups would get each other's names.
    static constexpr std::array<std::string_view, groupCount> names{"drums", "keys",    "bass",      "guitar",
                                                                    "brass", "strings", "percussion"};
    return names[static_cast<std::size_t>(index(group))];
}

} // namespace qv::BackingRenderer
