#pragma once

#include "QuorvalenBacking/Core/DrumTone.h"
#include "QuorvalenBacking/Core/Stem.h"
#include "QuorvalenBacking/Guitar/GuitarPeaks.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace qv {

class RoomSource;
struct GuitarTone;

namespace BackingRenderer {

/// One mono bus of the guitar whose notes are placed, bound for the room.
struct GuitarSend {
    /// `frames` long, or empty where no note reached it; used up as storage for the stem.
    std::vector<float>* bus = nullptr;
    float wet = 0;
    /// It goes through the drive.
    bool driven = false;
    /// The brightness shelf's amount, where it has one.
    std::optional<float> bright{};
    /// Where the drive's peaks over the send come from.
    PeakTaker peaks{};
};

/// How a guitar's buses sound after their notes are placed.
struct GuitarBusSound {
    const GuitarTone* tone = nullptr;
    bool heavyDrive = false;
    RoomKind room = RoomKind::dry;
    double sampleRate = 0;
    /// The song's frame at the stem's first: where the phaser's and chorus's sweeps stand.
    std::size_t startFrame = 0;
};

/// The stem of the sends that sound, in order: each through the tone's phaser and chorus, the
/// drive where it is driven and its brightness shelf, then kept sqrt(1 − w) dry and sent sqrt(w)
/// to the room (w = wet / 100 limited to 0…1; 0 without a room), as `mixRoomSends` sums them.
/// Made `block` frames at a time in the sends' own storage: the stem's left channel takes the
/// first send's place and its right the second's, a one-bus stem making one channel more. A
/// driven send takes two passes more, for the drive's peaks and its mid signal, which takes the
/// send's place. `frames` long; silence when no send sounds. [render job]
Stem mixGuitarSends(std::span<const GuitarSend> sends, const GuitarBusSound& sound, std::int64_t frames,
                    const RoomSource* room, std::int64_t block);

} // namespace BackingRenderer

} // namespace qv
