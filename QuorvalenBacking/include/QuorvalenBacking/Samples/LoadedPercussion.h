#pragma once

#include "QuorvalenBacking/Percussion/PercussionInstrument.h"
#include "QuorvalenBacking/Samples/LoadedInstrument.h"
#include "QuorvalenBacking/Samples/PercussionFileLevels.h"
#include "QuorvalenBacking/Samples/PercussionSampleSet.h"

#include <map>
#include <memory>

namespace qv {

/// The nine hand-percussion instruments loaded from their folders, each file levelled by
/// its measured loudness. One set serves every render; a render holds `renderLock` for its
/// whole stem and starts by resetting the round robin, so renders repeat exactly.
class LoadedPercussion final : public PercussionSampleSet {
public:
    using Instruments = std::map<PercussionInstrument, std::shared_ptr<LoadedInstrument>>;

    /// Installs the file levels of `levels` as each instrument's file gain.
    LoadedPercussion(Instruments instruments, std::shared_ptr<PercussionFileLevels> levels);

    /// Null when the set has no such instrument.
    KeysSource* instrument(PercussionInstrument which) override;
    const Instruments& instruments() const { return instruments_; }
    /// Every instrument's round robin from its first file.
    void resetCounters() override;

private:
    Instruments instruments_;
    std::shared_ptr<PercussionFileLevels> levels_;
};

} // namespace qv
