#pragma once

#include "QuorvalenModels/Effects/BasePedal.h"

#include <memory>

namespace qv {

/// Makes the pedal model of a kind: its display name and its parameter list in order, every value
/// at its default. [main thread]
struct PedalFactory {
    static std::unique_ptr<BasePedal> create(PedalType type);
};

} // namespace qv
