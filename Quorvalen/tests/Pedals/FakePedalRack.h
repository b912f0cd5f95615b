/*
 * Lets pedal tests run against a private EffectRack: the fake registers itself as the rack access,
 * and pedal() and knob() look up catalogue entries, throwing when a name is unknown instead of
 * returning null.
 */
#pragma once

#include "Pedals/PedalRackAccess.h"
#include "Pedals/PedalSpec.h"

#include "QuorvalenAudio/Pedalboard/EffectRack.h"

#include <stdexcept>

namespace qv::test {

// A live rack of its own for the knobs while the fixture lives, counting notifications.
class FakePedalRack : public PedalRackAccess {
public:
    // The installed access is shared, and the destructor empties it, so two fakes must not be
    // alive at once.
    FakePedalRack() { PedalRackAccess::install(this); }
    ~FakePedalRack() override { PedalRackAccess::install(nullptr); }

    EffectRack* liveRack() override { return &rack; }
    void parametersChanged() override { ++notifications; }

    EffectRack rack;
    int notifications = 0;
};

inline const PedalSpec& pedal(const char* id)
{
    const PedalSpec* spec = PedalSpec::find(QString::fromUtf8(id));
    if (!spec)
        throw std::runtime_error("no such pedal");
    return *spec;
}

inline const PedalKnob& knob(const char* pedalId, const char* label)
{
    for (const PedalKnob& candidate : pedal(pedalId).knobs)
        if (candidate.label == QString::fromUtf8(label))
            return candidate;
    throw std::runtime_error("no such knob");
}

} // namespace qv::test
