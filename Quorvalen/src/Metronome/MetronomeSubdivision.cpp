/*
 * Looks up a subdivision's text and slot count in two arrays indexed by the enumerator's number,
 * so both must keep the enum's order.
 */
#include "Metronome/MetronomeSubdivision.h"

namespace qv {

namespace {

constexpr std::array<std::string_view, 4> raws{"1/4", "1/8", "1/16", "Triplet"};
constexpr std::array<int, 4> slotCounts{1, 2, 4, 3};

} // namespace

std::string_view rawValue(MetronomeSubdivision subdivision)
{
    return raws[static_cast<std::size_t>(subdivision)];
}

int slotsPerBeat(MetronomeSubdivision subdivision)
{
    return slotCounts[static_cast<std::size_t>(subdivision)];
}

} // namespace qv
