#pragma once

#include "QuorvalenBacking/Percussion/BackingSound.h"

#include <filesystem>
#include <optional>

namespace qv {

struct BackingStyle;
struct DrumPerformance;

// The hand that a style's drum take keeps time with: the ride when the take holds more ride
// and ride-bell hits than hi-hat hits, else the hi-hat.
namespace TakeHand {

DrumHand of(const DrumPerformance& take);
// Reads the take from the backing resource folder (the running program's when none is
// given) once per take and cut; the hi-hat when the take cannot be read. [main thread]
DrumHand of(const BackingStyle& style,
            const std::optional<std::filesystem::path>& backingFolder = std::nullopt);

} // namespace TakeHand

} // namespace qv
