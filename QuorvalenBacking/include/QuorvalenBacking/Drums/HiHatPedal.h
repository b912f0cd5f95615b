#pragma once

#include "QuorvalenBacking/Core/DrumVoice.h"

#include <cstdint>
#include <vector>

namespace qv {

/// The foot-controller positions of a recorded take, which decide how open its hi-hat
/// notes sound: 0 is the pedal up (open), 127 fully down (closed).
struct HiHatPedal {
    struct Message {
        std::int64_t tick = 0;
        std::uint8_t value = 0;
        bool operator==(const Message&) const = default;
    };

    static constexpr double closedThreshold = 0.33;
    static constexpr double openThreshold = 0.66;

    /// Keeps the division and puts the messages in tick order (stable).
    HiHatPedal(std::vector<Message> messages, std::int64_t division);

    const std::vector<Message>& messages() const { return messages_; }
    std::int64_t division() const { return division_; }

    /// From 0 (closed) to 1 (open). A first message that stands alone, or more than a
    /// quarter note before the next one, reads as closed.
    double openness(std::int64_t tick) const;
    DrumVoice voice(std::int64_t tick) const { return voiceFor(openness(tick)); }
    static DrumVoice voiceFor(double openness);

    bool operator==(const HiHatPedal&) const = default;

private:
    std::vector<Message> messages_;
    std::int64_t division_;
};

} // namespace qv
