#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace qv::BackingRenderer {

/// The instrument groups of a backing; the raw value indexes stems, gains, mix levels and the
/// player's voices.
enum class Group { drums = 0, keys, bass, guitar, brass, strings, percussion };

inline constexpr int groupCount = 7;
inline constexpr std::array<Group, groupCount> allGroups{
    Group::drums, Group::keys, Group::bass, Group::guitar, Group::brass, Group::strings, Group::percussion};

constexpr int index(Group group)
{
    return static_cast<int>(group);
}
/// The group of raw value 0…6; none otherwise.
std::optional<Group> groupFromRaw(int raw);
/// The case name ("drums", "keys", …): the stem cache's entry name.
std::string_view groupName(Group group);

} // namespace qv::BackingRenderer
