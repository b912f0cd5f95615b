#pragma once

#include "QuorvalenBacking/Keys/KeysNoteCache.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace qv {

/// The electric piano: a decaying tine with its octave, a short bell partial on the attack and
/// a soft saturation that bites harder when played louder.
class RhodesSynth final : public KeysSource {
public:
    /// [any thread]
    std::shared_ptr<const Stem> sharedNote(int midi, int velocity, double seconds,
                                           double sampleRate) override;

    /// The auto-pan tremolo at 4.5 Hz over the shorter channel's length, standing where it would
    /// `startFrame` frames into the song. [any thread]
    static std::pair<std::vector<float>, std::vector<float>>
    tremolo(std::vector<float> left, std::vector<float> right, double sampleRate, std::size_t startFrame = 0);

    std::size_t cachedNotes() const { return cache_.size(); }

private:
    KeysNoteCache cache_;
};

} // namespace qv
