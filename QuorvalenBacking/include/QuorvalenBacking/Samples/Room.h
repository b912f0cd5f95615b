#pragma once

#include "QuorvalenBacking/Core/DrumTone.h"
#include "QuorvalenBacking/Core/Stem.h"
#include "QuorvalenBacking/Samples/RoomSource.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

/// The room reverb of the backing stems: our own algorithm (parallel damped combs into
/// series all-passes, after a pre-delay), one setting per room kind. Pure arithmetic in a
/// fixed order, so the same input always gives the same output, sample for sample, and the
/// output is always exactly as long as the input: a tail ringing past the end is cut.
namespace qv::Room {

using Kind = RoomKind;

/// The order of the room menu.
inline constexpr std::array<Kind, 6> allKinds{Kind::dry,       Kind::smallRoom, Kind::mediumRoom,
                                              Kind::largeHall, Kind::plate,     Kind::cathedral};

/// The pair in the room: `amount` percent of reverberated sound (0 dry only, 100 wet only,
/// crossfaded linearly). The input unchanged for the dry kind, an empty input, an amount
/// at or below 0 or not a number, or channels of different lengths; otherwise worked out in
/// the channels' own storage. [any thread]
Stem apply(std::vector<float> left, std::vector<float> right, Kind kind, double sampleRate, float amount);

/// The room the stem renderers send through. [any thread]
class Reverb final : public RoomSource {
public:
    Stem apply(Stem stem, Kind kind, double sampleRate, float wet) const override;
    /// The tank itself, frame by frame.
    std::unique_ptr<RoomStream> stream(Kind kind, double sampleRate, std::int64_t frames) const override;
};

} // namespace qv::Room
