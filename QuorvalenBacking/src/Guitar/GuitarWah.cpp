/*
 * Applies an automatic wah, in which the loudness of the signal itself sweeps a resonant band-pass
 * filter that is blended with the dry sound.
 */
#include "QuorvalenBacking/Guitar/GuitarWah.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qv::GuitarWah {

std::vector<float> process(std::vector<float> samples, double sampleRate, float amount)
{
    if (!(amount > 0) || samples.empty()) {
        return samples;
    }
    const auto attack = static_cast<float>(1 - std::exp(-1 / (0.002 * sampleRate)));
    const auto release = static_cast<float>(1 - std::exp(-1 / (0.09 * sampleRate)));
    const auto rate = static_cast<float>(sampleRate);
    // Each output replaces the input it was made from, in place.
    float envelope = 0, low = 0, band = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float x = samples[i];
        const float level = std::abs(x);
        envelope += (level - envelope) * (level > envelope ? attack : release);
        // Sweeps from 450 Hz in silence to about 1900 Hz, reached at an envelope of 0.25 and held
        // above it. An envelope of 0.125 gives about 925 Hz.
        const float centre = 450.0F * std::pow(4.2222223F, std::min(4 * envelope, 1.0F));
        const float g = 2 * std::sin(std::numbers::pi_v<float> * centre / rate);
        // State-variable filter step: band uses the previous low, and low is then updated from the
        // new band, so the order matters. The band / 3 term is the damping; a smaller share would
        // ring more.
        band += g * (x - low - band / 3);
        samples[i] = amount * band * 1.6F + (1 - amount) * x;
        low += g * band;
    }
    return samples;
}

} // namespace qv::GuitarWah
