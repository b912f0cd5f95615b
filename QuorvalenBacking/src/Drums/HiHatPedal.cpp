/*
 * Turns pedal controller messages into how open the hi-hat is at a tick, and that into a hi-hat
 * voice. Messages are sorted on construction because the lookup is a binary search.
 */
#include "QuorvalenBacking/Drums/HiHatPedal.h"

#include <algorithm>

namespace qv {

HiHatPedal::HiHatPedal(std::vector<Message> messages, std::int64_t division)
    : messages_(std::move(messages)), division_(division)
{
    std::stable_sort(messages_.begin(), messages_.end(),
                     [](const Message& a, const Message& b) { return a.tick < b.tick; });
}

double HiHatPedal::openness(std::int64_t tick) const
{
    // A message on the same tick as the hit already applies to it.
    const auto after = std::upper_bound(messages_.begin(), messages_.end(), tick,
                                        [](std::int64_t t, const Message& m) { return t < m.tick; });
    if (after == messages_.begin()) {
        return 0;
    }
    const auto found = after - 1;
    // A first message followed by nothing within a beat is not trusted as a pedal position, and
    // the hat reads as closed.
    if (found == messages_.begin()
        && (messages_.size() == 1 || messages_[1].tick - messages_[0].tick > division_)) {
        return 0;
    }
    // Value 127 is fully closed (0), and 0 fully open (1).
    return 1.0 - found->value / 127.0;
}

DrumVoice HiHatPedal::voiceFor(double openness)
{
    if (openness < closedThreshold) {
        return DrumVoice::hatClosed;
    }
    return openness < openThreshold ? DrumVoice::hatSemi : DrumVoice::hatOpen;
}

} // namespace qv
