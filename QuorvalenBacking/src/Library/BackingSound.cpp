/*
 * Reads and writes text entries in a keyed JSON-style store, using an empty optional for "no
 * entry" in both directions, so a value passed to setText comes back from text under the same key.
 */
#include "QuorvalenBacking/Library/BackingSound.h"

namespace qv {

const BackingSound& BackingSound::standard()
{
    // Built on the first call and shared afterwards, so the returned reference stays valid between
    // calls.
    static const BackingSound sound{};
    return sound;
}

std::optional<std::string> BackingSound::text(std::string_view key) const
{
    const auto found = members.find(key);
    // A member of another type reads the same as a missing one, so a caller cannot tell the two
    // apart from the result.
    if (found == members.end() || !found->is_string()) {
        return std::nullopt;
    }
    return found->get<std::string>();
}

void BackingSound::setText(std::string_view key, std::optional<std::string> value)
{
    // An empty string still counts as a value and is stored; only an empty optional removes the
    // member.
    if (value) {
        members[std::string(key)] = std::move(*value);
    } else {
        members.erase(std::string(key));
    }
}

} // namespace qv
