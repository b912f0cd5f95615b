#pragma once

#include "QuorvalenBacking/Keys/KeysNoteCache.h"

#include <utility>
#include <vector>

namespace qv {

/// The sequencer synth: a plucky saw and square sub through a filter that snaps shut, for
/// short repeated notes; long notes are cut at 0.9 s.
class SequenceSynth final : public KeysSource {
public:
    /// [any thread]
    std::shared_ptr<const Stem> sharedNote(int midi, int velocity, double seconds,
                                           double sampleRate) override;

    /// A repeating echo in place: each echo at 0.35 of the sound, then 0.86 of the echo before.
    /// [any thread]
    static std::vector<float> echo(std::vector<float> buffer, std::size_t delay);
    /// The echo on both channels with a delay of `seconds`, at least one sample. [any thread]
    static std::pair<std::vector<float>, std::vector<float>>
    stereoEcho(std::vector<float> left, std::vector<float> right, double seconds, double sampleRate);

    std::size_t cachedNotes() const { return cache_.size(); }

private:
    KeysNoteCache cache_;
};

} // namespace qv
