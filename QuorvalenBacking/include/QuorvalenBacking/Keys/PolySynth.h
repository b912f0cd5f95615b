#pragma once

#include "QuorvalenBacking/Keys/KeysNoteCache.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace qv {

/// The polyphonic synth: two detuned band-limited saws and a square sub an octave down through
/// a state-variable low-pass that closes after the attack, wider in stereo.
class PolySynth final : public KeysSource {
public:
    /// [any thread]
    std::shared_ptr<const Stem> sharedNote(int midi, int velocity, double seconds,
                                           double sampleRate) override;

    /// A slow two-voice stereo chorus: each side gets the other side read through a swaying
    /// 4.5–9.5 ms delay, written over the channels' own storage. Samples past the shorter
    /// channel keep their values. The sway stands where it would `startFrame` frames into the
    /// song. [any thread]
    static std::pair<std::vector<float>, std::vector<float>>
    chorus(std::vector<float> left, std::vector<float> right, double sampleRate, std::size_t startFrame = 0);

    std::size_t cachedNotes() const { return cache_.size(); }

private:
    KeysNoteCache cache_;
};

} // namespace qv
