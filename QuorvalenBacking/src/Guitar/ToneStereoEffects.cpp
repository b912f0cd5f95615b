/*
 * Runs the stereo part of a tone in place, phaser before chorus, creating just the effects whose
 * setting is above zero.
 */
#include "Guitar/ToneStereoEffects.h"

#include <numbers>

namespace qv {

ToneStereoEffects::ToneStereoEffects(const GuitarTone& tone, double sampleRate, std::size_t startFrame)
{
    if (tone.phaser > 0) {
        leftPhaser_.emplace(sampleRate, tone.phaser, 0, startFrame);
        // The two sides get angles a quarter turn apart, so they aren't treated alike.
        rightPhaser_.emplace(sampleRate, tone.phaser, std::numbers::pi / 2, startFrame);
    }
    if (tone.chorus > 0) {
        chorus_.emplace(sampleRate, ChorusBlend{tone.chorus}, startFrame);
    }
}

void ToneStereoEffects::process(std::span<float> left, std::span<float> right)
{
    // Both phasers are created together, so testing the left one covers the right.
    if (leftPhaser_) {
        leftPhaser_->process(left);
        rightPhaser_->process(right);
    }
    if (chorus_) {
        chorus_->process(left, right);
    }
}

} // namespace qv
