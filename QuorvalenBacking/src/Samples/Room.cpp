/*
 * Applies the half-rate `ReverbTank` to a stem, either whole through `apply` or block by block
 * through a `ReverbStream`.
 */
#include "QuorvalenBacking/Samples/Room.h"

#include "Samples/RoomReverb.h"

#include <algorithm>
#include <cmath>

namespace qv::Room {

Stem apply(std::vector<float> left, std::vector<float> right, Kind kind, double sampleRate, float amount)
{
    // Written as `!(x > 0)` so that NaN also returns the stem unchanged.
    if (kind == Kind::dry || left.empty() || !(amount > 0) || left.size() != right.size()
        || !(sampleRate > 0)) {
        return {std::move(left), std::move(right)};
    }
    // An amount of 30 gives 0.3 room and 0.7 dry; above 100 counts as 100.
    const float wet = std::min(amount, 100.0F) / 100;
    ReverbTank tank(settingsFor(kind), sampleRate / 2);
    tank.process(left, right, 1 - wet, wet);
    return {std::move(left), std::move(right)};
}

Stem Reverb::apply(Stem stem, Kind kind, double sampleRate, float wet) const
{
    return Room::apply(std::move(stem.left), std::move(stem.right), kind, sampleRate, wet);
}

std::unique_ptr<RoomStream> Reverb::stream(Kind kind, double sampleRate, std::int64_t frames) const
{
    // The base stream hands its collected bus to `apply`, which returns it unchanged in these
    // cases.
    if (kind == Kind::dry || !(sampleRate > 0)) {
        return RoomSource::stream(kind, sampleRate, frames);
    }
    return std::make_unique<ReverbStream>(settingsFor(kind), sampleRate);
}

} // namespace qv::Room
