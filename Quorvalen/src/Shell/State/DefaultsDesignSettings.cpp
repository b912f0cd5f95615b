/*
 * Hands design settings straight to the defaults store under the same keys, with no cache or check
 * in between.
 */
#include "Shell/State/DefaultsDesignSettings.h"

#include "QuorvalenPlatform/Defaults/DefaultsStore.h"

namespace qv {

std::optional<std::string> DefaultsDesignSettings::text(std::string_view key) const
{
    return defaults_.text(key);
}

void DefaultsDesignSettings::setText(std::string_view key, std::string_view value)
{
    defaults_.setText(key, value);
}

} // namespace qv
