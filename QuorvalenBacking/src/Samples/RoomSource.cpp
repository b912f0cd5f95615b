#include "QuorvalenBacking/Samples/RoomSource.h"

#include <algorithm>
#include <cmath>

namespace qv {

Stem mixRoomSends(std::span<const RoomSend> sends, std::int64_t frames, RoomKind kind, double sampleRate,
                  const RoomSource* room)
{
    const bool reverberant = room != nullptr && kind != RoomKind::dry;
    const auto wetOf = [reverberant](const RoomSend& send) {
        return !reverberant ? 0.0 : std::clamp(static_cast<double>(send.wet), 0.0, 100.0) / 100;
    };
    // The room's bus, from the sends before the dry sum takes their place.
    Stem bus;
    for (const RoomSend& send : sends) {
        const double w = wetOf(send);
        if (w > 0 && !send.stem->empty()) {
            if (bus.empty())
                bus = Stem::silence(frames);
            bus.addAt(*send.stem, 0, static_cast<float>(std::sqrt(w)));
        }
    }
    // Summing from silence, the first sounding send is its own scaled copy, and the sum after
    // it the same in either order.
    const auto first =
        std::find_if(sends.begin(), sends.end(), [](const RoomSend& send) { return !send.stem->empty(); });
    Stem dry;
    auto rest = sends.begin();
    if (first != sends.end() && first->stem->frames() == frames) {
        dry = std::move(*first->stem);
        const auto gain = static_cast<float>(std::sqrt(1 - wetOf(*first)));
        if (gain != 1.0f) {
            for (std::vector<float>* channel : {&dry.left, &dry.right}) {
                for (float& x : *channel)
                    x = gain * x;
            }
        }
        rest = first + 1;
    } else {
        dry = Stem::silence(frames);
    }
    for (auto send = rest; send != sends.end(); ++send) {
        if (!send->stem->empty())
            dry.addAt(*send->stem, 0, static_cast<float>(std::sqrt(1 - wetOf(*send))));
    }
    if (!bus.empty())
        dry.addAt(applyRoom(std::move(bus), kind, sampleRate, 100.0f, room), 0, 1.0f);
    return dry;
}

Stem applyRoom(Stem stem, RoomKind kind, double sampleRate, float wet, const RoomSource* room)
{
    if (room == nullptr || kind == RoomKind::dry || stem.empty() || !(wet > 0))
        return stem;
    return room->apply(std::move(stem), kind, sampleRate, wet);
}

} // namespace qv
