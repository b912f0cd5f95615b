/*
 * Mixes stems that have different room sends through a single pass of the room, and passes a stem
 * through unchanged where no room applies.
 */
#include "QuorvalenBacking/Render/RoomSource.h"

#include <algorithm>
#include <cmath>

namespace qv {

Stem mixRoomSends(std::span<const RoomSend> sends, RoomKind kind, double sampleRate, const RoomSource* room)
{
    if (sends.empty())
        return {};
    const std::int64_t frames = sends.front().stem->frames();
    Stem dry = Stem::silence(frames);
    Stem bus = Stem::silence(frames);
    bool anyWet = false;
    const bool reverberant = room != nullptr && kind != RoomKind::dry;
    for (const RoomSend& send : sends) {
        // The split keeps the power: a send of 36 puts 0.8 of the stem in the dry mix and 0.6 in
        // the bus, and 0.64 + 0.36 = 1.
        const double w = !reverberant ? 0.0 : std::clamp(static_cast<double>(send.wet), 0.0, 100.0) / 100;
        dry.addAt(*send.stem, 0, static_cast<float>(std::sqrt(1 - w)));
        if (w > 0) {
            bus.addAt(*send.stem, 0, static_cast<float>(std::sqrt(w)));
            anyWet = true;
        }
    }
    if (anyWet)
        dry.addAt(applyRoom(std::move(bus), kind, sampleRate, 100.0f, room), 0, 1.0f);
    return dry;
}

Stem applyRoom(Stem stem, RoomKind kind, double sampleRate, float wet, const RoomSource* room)
{
    // Written as `!(wet > 0)` so that a NaN send also returns the stem unchanged.
    if (room == nullptr || kind == RoomKind::dry || stem.empty() || !(wet > 0))
        return stem;
    return room->apply(std::move(stem), kind, sampleRate, wet);
}

} // namespace qv
