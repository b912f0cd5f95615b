#pragma once

#include "Pedals/PedalRackAccess.h"

#include "QuorvalenAudio/Pedalboard/EffectRack.h"

namespace qv::test {

// A live rack of its own for the knobs while the fixture lives, counting notifications.
class FakePedalRack : public PedalRackAccess {
public:
    FakePedalRack() { PedalRackAccess::install(this); }
    ~FakePedalRack() override { PedalRackAccess::install(nullptr); }

    EffectRack* liveRack() override { return &rack; }
    void parametersChanged() override { ++notifications; }

    EffectRack rack;
    int notifications = 0;
};

} // namespace qv::test
