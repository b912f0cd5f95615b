/*
 * Converts bass patterns and bass modes to their text names and back, using one name table for
 * each enum.
 */
#include "QuorvalenBacking/Bass/BassMode.h"
#include "QuorvalenBacking/Core/BassPattern.h"

#include "Chart/RawValues.h"

#include <cstddef>

namespace qv {
namespace {

// Indexed by the enumerator's value, so the names must stand in the enum's order; a new pattern
// needs its name at the matching position.
constexpr std::array<std::string_view, 10> patternNames{"roots8", "boogie",   "funk",   "bossa", "walking",
                                                        "waltz",  "compound", "reggae", "samba", "tumbao"};
constexpr std::array<std::string_view, 6> modeNames{"roots", "arpeggio", "scale", "style", "line", "custom"};

} // namespace

std::string_view rawValue(BassPattern pattern)
{
    return patternNames[static_cast<std::size_t>(pattern)];
}

std::optional<BassPattern> bassPatternFromRaw(std::string_view raw)
{
    // Gives none for text that names no pattern, so callers have to handle an empty result.
    return fromRawValue(allBassPatterns, raw);
}

std::string_view rawValue(BassMode mode)
{
    // The cast has no range check, so the mode must be one of the declared values.
    return modeNames[static_cast<std::size_t>(mode)];
}

std::optional<BassMode> bassModeFromRaw(std::string_view raw)
{
    return fromRawValue(allBassModes, raw);
}

} // namespace qv
