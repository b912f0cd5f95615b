#pragma once

#include "Pedals/PedalDesign.h"
#include "Pedals/PedalKnob.h"

#include <vector>

namespace qv {

// A built-in pedal: its design and its knobs in the order the pedal shows them.
struct PedalSpec {
    PedalDesign design;
    std::vector<PedalKnob> knobs;

    const QString& id() const { return design.id; }

    // One entry per design of `PedalDesign::all`, in the same order. Built once. [any thread]
    static const std::vector<PedalSpec>& catalogue();
    // The built-in pedal of an identifier (exact comparison), or null.
    static const PedalSpec* find(const QString& id);
};

} // namespace qv
