#pragma once

#include "QuorvalenBacking/Keys/KeysNoteCache.h"

#include <atomic>
#include <cstdint>
#include <utility>
#include <vector>

namespace qv {

/// The drawbar organ: five sine partials, a decaying third-harmonic percussion and a key
/// click; the heavy registration (for driven styles) drops the percussion and adds a twelfth.
class OrganSynth final : public KeysSource {
public:
    /// Sample ranges [first, second) during which the rotor runs fast.
    using FastRanges = std::vector<std::pair<std::int64_t, std::int64_t>>;

    /// Set before a render; notes of both registrations are cached apart.
    std::atomic<bool> heavy = false;

    /// [any thread]
    std::shared_ptr<const Stem> sharedNote(int midi, int velocity, double seconds,
                                           double sampleRate) override;

    /// The rotary speaker over a whole stem: slow, or fast inside `fast`, easing between the
    /// two. The rotor starts at rest `startFrame` frames before the stem's first (the song's
    /// start, for a stem that begins partway into the song), where the ranges may begin.
    /// [any thread]
    static std::pair<std::vector<float>, std::vector<float>> leslie(std::vector<float> left,
                                                                    std::vector<float> right, FastRanges fast,
                                                                    double sampleRate, double startFrame = 0);

    std::size_t cachedNotes() const { return cache_.size(); }

private:
    KeysNoteCache cache_;
};

} // namespace qv
