#pragma once

#include <QuorvalenBacking/Chart/Meter.h>

#include <array>
#include <cstdint>

namespace qv {

// What the song settings row offers beside its key menu: steps of the transposition and the
// meters of a chart. [any thread]
namespace songsettings {

// One step up or down, kept in 0…11.
std::int64_t steppedTransposition(std::int64_t transposition, int step);
const std::array<Meter, 6>& meterChoices();

} // namespace songsettings
} // namespace qv
