#pragma once

#include "QuorvalenBacking/Core/DrumTone.h"
#include "QuorvalenBacking/Core/Stem.h"
#include "QuorvalenBacking/Samples/RoomStream.h"

#include <cstdint>
#include <memory>
#include <span>

namespace qv {

/// The room reverb the stem renderers send through, given to every render.
class RoomSource {
public:
    virtual ~RoomSource() = default;

    /// The stem through `kind` at `wet` percent; unchanged for a dry kind, an empty stem or
    /// a wet of 0 or less. The result has the stem's length. [any thread]
    virtual Stem apply(Stem stem, RoomKind kind, double sampleRate, float wet) const = 0;
    /// The room of `kind` fully wet over a bus of `frames` frames handed over block by block:
    /// what it adds is what adding `apply(bus, kind, sampleRate, 100)` adds. This form keeps the
    /// whole bus for `apply`; a room that runs frame by frame keeps only its own state.
    /// `kind` is not dry. [any thread]
    virtual std::unique_ptr<RoomStream> stream(RoomKind kind, double sampleRate, std::int64_t frames) const;
};

/// One bus sent to the room; the mix uses its samples up. An empty bus is silent.
struct RoomSend {
    Stem* stem = nullptr;
    float wet = 0;
};

/// The share of a send that goes to the room: wet / 100 limited to 0…1, and all of it for a wet
/// that is not a number, which would otherwise turn the whole mix into NaN.
double roomShare(float wet);

/// Each send keeps sqrt(1 − w) of itself dry and sends sqrt(w) to one shared bus, w =
/// `roomShare` of its wet (0 in a dry room); the bus goes through the room fully wet when any w > 0.
/// `frames` long, each send added over the frames both have; without a room the sends are only
/// summed dry. The sum is built in the place of the first sounding send when that is `frames`
/// long, and a lone send's room is streamed into it, so that no new whole-song buffer is needed.
/// [any thread]
Stem mixRoomSends(std::span<const RoomSend> sends, std::int64_t frames, RoomKind kind, double sampleRate,
                  const RoomSource* room);

/// True when `applyRoom` changes a stem that is not empty.
bool roomApplies(RoomKind kind, float wet, const RoomSource* room);
/// The stem through the room, or the stem itself without one.
Stem applyRoom(Stem stem, RoomKind kind, double sampleRate, float wet, const RoomSource* room);

} // namespace qv
