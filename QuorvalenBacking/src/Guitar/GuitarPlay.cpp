/*
 * Maps guitar plays to and from their text names and decides which plays a style and meter offer.
 */
#include "QuorvalenBacking/Guitar/GuitarPlay.h"

#include <cstddef>

namespace qv {

namespace {

// Indexed by enum value, so the order must match. A play added without a name here would still
// compile and get an empty one.
constexpr std::array<std::string_view, allGuitarPlays.size()> guitarPlayNames{"open", "palmMute", "arpeggio"};

} // namespace

std::string_view rawValue(GuitarPlay play)
{
    return guitarPlayNames[static_cast<std::size_t>(play)];
}

std::optional<GuitarPlay> guitarPlayFromRawValue(std::string_view text)
{
    for (const GuitarPlay play : allGuitarPlays) {
        if (rawValue(play) == text) {
            return play;
        }
    }
    return std::nullopt;
}

bool allowsPalmMute(const BackingStyle& style, const Meter& meter)
{
    const auto key = style.key();
    // Palm muting needs four undivided quarter-note pulses; 12/8 fails on its denominator.
    return (key == StyleKind::rock || key == StyleKind::blues || key == StyleKind::soul)
           && meter.denominator == 4 && meter.pulses == 4 && meter.pulseDivisor == 1;
}

std::vector<GuitarPlay> guitarPlayChoices(const BackingStyle& style, const Meter& meter)
{
    if (allowsPalmMute(style, meter)) {
        return {GuitarPlay::open, GuitarPlay::palmMute, GuitarPlay::arpeggio};
    }
    return {GuitarPlay::open, GuitarPlay::arpeggio};
}

} // namespace qv
