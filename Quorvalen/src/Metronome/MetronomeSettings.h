#pragma once

#include "QuorvalenModels/Notation/TimeSignature.h"

#include <string>

namespace qv {

class DefaultsStore;

// What the metronome keeps across launches, read once at start-up. Values of the
// wrong type or out of range fall back to their defaults; the signature passes
// through the validating constructor, which drops a grouping that does not fit.
struct MetronomeSettings {
    double bpm = 120;
    TimeSignature signature;
    bool accentEnabled = true;
    std::string soundName = "click";

    static MetronomeSettings read(const DefaultsStore& defaults);
};

// [main thread] Writers of the stored values; the sound name is the settings window's.
namespace MetronomeStorage {
void storeBpm(DefaultsStore& defaults, double bpm);
// Beats, unit and grouping; the grouping key is removed when the signature has none.
void storeSignature(DefaultsStore& defaults, const TimeSignature& signature);
void storeAccentEnabled(DefaultsStore& defaults, bool enabled);
} // namespace MetronomeStorage

} // namespace qv
