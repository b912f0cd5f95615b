#pragma once

#include "QuorvalenBacking/Brass/BrassNote.h"

#include <mutex>

namespace qv {

class KeysSource;

/// The brass samples a render plays: for each note the instrument that sounds it. Renders on
/// one set run one after the other under `renderLock`, each starting from fresh round-robin
/// counters, so that equal renders repeat exactly.
class BrassSampleSet {
public:
    /// What plays a note: the instrument (null when the set has none for it), whether the
    /// vibrato is recorded in its samples (the render then adds none) and a level offset in dB.
    struct Voice {
        KeysSource* instrument = nullptr;
        bool vibratoInSample = false;
        double gainOffset = 0;
    };

    virtual ~BrassSampleSet() = default;

    virtual Voice voiceFor(const BrassNote& note) = 0;
    /// Empties the round-robin counters of every instrument.
    virtual void resetCounters() = 0;

    std::mutex renderLock;
};

} // namespace qv
