#pragma once

#include "QuorvalenBacking/Strings/StringNote.h"

#include <mutex>

namespace qv {

class KeysSource;

/// The string sections' samples shared by every render: held and plucked instruments per
/// section. Renders on one set run one after the other under `renderLock`.
class StringsSampleSet {
public:
    virtual ~StringsSampleSet() = default;

    /// The section's held samples; null when the set has none.
    virtual KeysSource* sustain(StringNote::Section section) = 0;
    /// The section's plucked samples; null when the set has none.
    virtual KeysSource* pizzicato(StringNote::Section section) = 0;
    /// Empties the round-robin counters of every instrument.
    virtual void resetCounters() = 0;

    std::mutex renderLock;
};

} // namespace qv
