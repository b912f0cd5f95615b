/*
 * Converts keyboard instruments to and from text names through one table indexed by enum value,
 * and tells the synthesized ones from piano and vibes.
 */
#include "QuorvalenBacking/Keys/KeysInstrument.h"

#include <cstddef>

namespace qv {

namespace {

// Rows must follow the enum's numeric order, because rawValue uses the value as an index without a
// range check.
constexpr std::array<std::string_view, BackingResources::allKeys.size()> keysNames{
    "piano", "vibes", "organ", "synth", "clav", "rhodes", "sequence",
};

} // namespace

std::string_view rawValue(BackingResources::Keys keys)
{
    return keysNames[static_cast<std::size_t>(keys)];
}

std::optional<BackingResources::Keys> keysFromRawValue(std::string_view text)
{
    // This spelling has no row in the table, so the loop below would end in nullopt for it.
    if (text == "sequencer") {
        return BackingResources::Keys::sequencer;
    }
    for (const BackingResources::Keys keys : BackingResources::allKeys) {
        if (rawValue(keys) == text) {
            return keys;
        }
    }
    return std::nullopt;
}

bool isSynthesized(BackingResources::Keys keys)
{
    return keys != BackingResources::Keys::piano && keys != BackingResources::Keys::vibes;
}

} // namespace qv
