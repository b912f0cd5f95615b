#pragma once

#include "QuorvalenBacking/Effects/Phaser.h"
#include "QuorvalenBacking/Guitar/GuitarTone.h"

#include "Effects/StereoChorus.h"

#include <cstddef>
#include <optional>
#include <span>

namespace qv {

/// A tone's phaser and chorus over channels handed over block by block: the blocks in order
/// give the samples of `GuitarTone::applyStereoEffects` over their whole. Their sweeps stand
/// where they would `startFrame` frames into the song. [any thread]
class ToneStereoEffects {
public:
    ToneStereoEffects(const GuitarTone& tone, double sampleRate, std::size_t startFrame = 0);

    /// Both channels in place, over the frames both have.
    void process(std::span<float> left, std::span<float> right);

private:
    struct ChorusBlend {
        float mix;
        float operator()(float wet, float dry) const { return wet * mix * 0.85F + dry * (1 - mix); }
    };

    std::optional<Phaser::Running> leftPhaser_;
    std::optional<Phaser::Running> rightPhaser_;
    std::optional<StereoChorus::Running<ChorusBlend>> chorus_;
};

} // namespace qv
