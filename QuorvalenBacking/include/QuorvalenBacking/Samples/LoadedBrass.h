#pragma once

#include "QuorvalenBacking/Brass/BrassColor.h"
#include "QuorvalenBacking/Brass/BrassSampleChoice.h"
#include "QuorvalenBacking/Samples/AttackFileLevels.h"
#include "QuorvalenBacking/Samples/BrassSampleSet.h"
#include "QuorvalenBacking/Samples/LoadedInstrument.h"

#include <map>
#include <memory>
#include <vector>

namespace qv {

/// The brass section's sample instruments: trumpet and trombone, their optional sustain
/// samples and the colours that were found, every file levelled by its measured loudness.
/// One set serves the brass job of every render (under `renderLock`).
class LoadedBrass final : public BrassSampleSet {
public:
    using Instrument = std::shared_ptr<LoadedInstrument>;
    using Colors = std::map<BrassColor, Instrument>;

    /// Installs the file levels of `levels` as the gain of every instrument's files.
    LoadedBrass(Instrument trumpet, Instrument trombone, Instrument trumpetSustain,
                Instrument tromboneSustain, Colors colors, std::shared_ptr<AttackFileLevels> levels);

    /// The note's sound: a loaded mute colour, else a loaded vibrato colour for a sustained
    /// vibrato trumpet or trombone, else the default instrument.
    Voice voiceFor(const BrassNote& note) override;
    void resetCounters() override;

    /// Which optional folders this set holds.
    const BrassSampleFolders& folders() const { return folders_; }

private:
    LoadedInstrument* instrumentOf(const BrassSampleSource& source) const;

    Instrument trumpet_;
    Instrument trombone_;
    Instrument trumpetSustain_;
    Instrument tromboneSustain_;
    Colors colors_;
    std::shared_ptr<AttackFileLevels> levels_;
    BrassSampleFolders folders_;
};

} // namespace qv
