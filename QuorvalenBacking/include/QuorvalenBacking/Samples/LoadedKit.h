#pragma once

#include "QuorvalenBacking/Core/DrumTone.h"
#include "QuorvalenBacking/Core/SampleBounds.h"
#include "QuorvalenBacking/Drums/DrumHit.h"
#include "QuorvalenBacking/Samples/BoundedCache.h"
#include "QuorvalenBacking/Samples/DrumKitSource.h"
#include "QuorvalenBacking/Samples/SampleKit.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace qv {

/// The drum kit opened from its folder: answers which stereo sample sounds for a hit, with
/// a small random shift of velocity layer and round robin per articulation, and keeps the
/// decoded samples up to `maximumCachedSampleBytes` and the shaped ones up to
/// `maximumCachedNoteBytes`, both only until the render ends (`endRender`): a song that plays
/// holds none of them, and the next render decodes and shapes them again, to the same samples.
///
/// No lock: a kit serves one render at a time, and each render starts by resetting its round
/// robin and random state so that equal hits give equal samples.
class LoadedKit final : public DrumKitSource {
public:
    LoadedKit(SampleKit kit, std::filesystem::path directory);

    /// Reads "kit.json" in `directory`; none when it is missing or does not decode.
    /// [any thread]
    static std::shared_ptr<LoadedKit> open(const std::filesystem::path& directory);

    /// The hit's sample with its file gain; none when the kit has no articulation, layer
    /// file or readable file for it. Advances the round robin and the random state on every
    /// call. [one thread at a time]
    std::shared_ptr<const Stem> sample(const DrumHit& hit);
    /// The sample shaped by the tone's shell for the hit's piece; the raw sample when that
    /// shell changes nothing. [one thread at a time]
    std::shared_ptr<const Stem> processedSample(const DrumHit& hit, const DrumTone& tone,
                                                double sampleRate) override;
    /// The round robin and the random state advanced as `sample` advances them.
    void passOver(const DrumHit& hit) override;
    /// Round robin from the first file, random state 7, brush variants while `brushes`.
    void beginRender(bool brushes) override;
    /// Clears the brush flag and lets go of the decoded and the shaped samples.
    void endRender() override;

    const SampleKit& kit() const { return kit_; }
    const std::filesystem::path& directory() const { return directory_; }
    bool brushes() const { return brushes_; }
    /// The file the last successful choice made, for the shaped-sample cache.
    const std::optional<std::string>& lastFile() const { return lastFile_; }

    /// The layer shift drawn from the random state: −1, 0 or +1.
    static int layerShift(std::uint32_t& state);

private:
    static constexpr std::uint32_t initialState = 7;

    /// The hit's articulation, its round-robin index and layer shift, the counters advanced.
    struct Choice {
        std::string_view name;
        std::int64_t round = 0;
        int shift = 0;
    };
    Choice choose(const DrumHit& hit);

    SampleKit kit_;
    std::filesystem::path directory_;
    BoundedCache<Stem> cache_{maximumCachedSampleBytes};
    BoundedCache<Stem> processed_{maximumCachedNoteBytes};
    std::map<std::string, std::int64_t, std::less<>> counters_;
    std::uint32_t rng_ = initialState;
    std::optional<std::string> lastFile_;
    bool brushes_ = false;
};

} // namespace qv
