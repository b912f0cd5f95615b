#pragma once

#include "QuorvalenBacking/Keys/KeysNoteCache.h"

#include <cstdint>
#include <string>

namespace qv {

/// The clavinet: a plucked string in a tuned delay line with a bright, nasal band-pass and a
/// short click when the key is released. Each distinct note (velocity in steps of 8, duration
/// in steps of 20 ms) is synthesised once and cached.
///
/// The noise of a note is seeded from its cache key, so a note sounds the same whatever was
/// rendered before it, and two renders sharing one voice get the same samples as one alone.
class ClavSynth final : public KeysSource {
public:
    /// The noise generator's base seed.
    static constexpr std::uint32_t noiseSeed = 0x12345678;

    /// [any thread]
    std::shared_ptr<const Stem> sharedNote(int midi, int velocity, double seconds,
                                           double sampleRate) override;

    /// The key under which a note is cached.
    static std::string cacheKey(int midi, int velocity, double seconds);
    /// The synthesis itself, without the cache. [any thread]
    static std::optional<std::vector<float>> synthesise(int midi, int velocity, double seconds,
                                                        double sampleRate, std::uint32_t seed);
    /// The noise seed of a cache key.
    static std::uint32_t seedFor(const std::string& key);

    std::size_t cachedNotes() const;

private:
    KeysNoteCache cache_;
};

} // namespace qv
