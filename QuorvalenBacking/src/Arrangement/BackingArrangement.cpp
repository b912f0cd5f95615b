/*
 * Gives the arrangement's choices and errors their text and decides which meters can be played.
 * keysPlayFromRawValue searches through rawValue instead of keeping a second table, so a name is
 * spelled in one place and must match it exactly.
 */
#include "QuorvalenBacking/Arrangement/BackingArrangement.h"

#include <algorithm>
#include <array>
#include <tuple>

namespace qv {

std::string_view rawValue(KeysPlay play)
{
    switch (play) {
    case KeysPlay::chords:
        return "chords";
    case KeysPlay::arpeggio:
        return "arpeggio";
    case KeysPlay::sequence:
        return "sequence";
    }
    // Reached only by a value outside the cases above, which then reads as chords.
    return "chords";
}

std::optional<KeysPlay> keysPlayFromRawValue(std::string_view text)
{
    for (const KeysPlay play : allKeysPlays) {
        if (rawValue(play) == text) {
            return play;
        }
    }
    return std::nullopt;
}

const char* ArrangementError::what() const noexcept
{
    switch (kind_) {
    case Kind::empty:
        return "the chart gives no bar to play";
    case Kind::unsupportedMeter:
        return "a bar's meter has no drum groove";
    case Kind::tooLong:
        return "the chart plays more bars than an arrangement may hold";
    }
    return "the chart cannot be arranged";
}

bool BackingArrangement::supports(const Meter& meter)
{
    // (denominator, pulses, pulse divisor) of the meters the drum grooves are derived for.
    static constexpr std::array<std::tuple<std::int64_t, std::int64_t, std::int64_t>, 12> playable{{
        {4, 4, 1},
        {4, 3, 1},
        {8, 4, 1},
        {8, 2, 1},
        {4, 5, 1},
        {8, 7, 2},
        {4, 2, 1},
        {2, 4, 1},
        {4, 6, 1},
        {2, 6, 1},
        {4, 7, 1},
        {8, 3, 1},
    }};
    // The three values must match as a set: denominator 8 with 7 pulses passes with divisor 2 but
    // not with divisor 1. The numerator plays no part.
    const auto key = std::tuple(meter.denominator, meter.pulses, meter.pulseDivisor);
    return std::find(playable.begin(), playable.end(), key) != playable.end();
}

} // namespace qv
