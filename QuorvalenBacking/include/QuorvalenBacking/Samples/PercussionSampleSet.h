#pragma once

#include "QuorvalenBacking/Percussion/PercussionInstrument.h"

#include <mutex>

namespace qv {

class KeysSource;

/// The hand-percussion samples shared by every render: one pitched instrument per
/// percussion instrument, strokes played as notes. Renders on one set run one after the other
/// under `renderLock`.
class PercussionSampleSet {
public:
    virtual ~PercussionSampleSet() = default;

    /// The instrument's samples; null when the set has none for it.
    virtual KeysSource* instrument(PercussionInstrument instrument) = 0;
    /// Empties the round-robin counters of every instrument.
    virtual void resetCounters() = 0;

    std::mutex renderLock;
};

} // namespace qv
