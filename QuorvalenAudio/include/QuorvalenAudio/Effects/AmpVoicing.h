#pragma once

#include "QuorvalenModels/Effects/AmpModel.h"

namespace qv {

/// The amplifier processor's own per-model values: fixed extra pre-gain, power-supply sag and the
/// tone stack's corner frequencies.
struct AmpVoicing {
    float baseDriveDB;
    bool sagEnabled;
    float sagAmount;
    float bassFreq;
    float midFreq;
    float midQ;
    float trebleFreq;
};

AmpVoicing ampVoicing(AmpModel model) noexcept;

} // namespace qv
