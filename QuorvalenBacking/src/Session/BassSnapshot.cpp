/*
 * Renders one bass note by resampling its recording with linear interpolation, scaling it by
 * velocity and fading it out after the held time.
 */
#include "QuorvalenBacking/Session/BassSnapshot.h"

#include <algorithm>
#include <cmath>

namespace qv {

std::optional<std::vector<float>> BassSnapshot::renderNote(int midi, std::uint8_t velocity, double seconds,
                                                           double outputRate) const
{
    // Interpolation needs two samples, and the unsigned size() - 2 below would wrap with fewer.
    const auto found = notes.find(midi);
    if (found == notes.end() || !found->second.samples || found->second.samples->size() < 2
        || !(outputRate > 0) || !std::isfinite(seconds))
        return std::nullopt;
    const std::vector<float>& s = *found->second.samples;
    const auto held = static_cast<std::int64_t>(seconds * outputRate);
    const auto fade = static_cast<std::int64_t>(0.04 * outputRate);
    // Recording samples per output sample: a 48000 Hz recording at ratio 1, rendered at 24000 Hz,
    // steps by 2.
    const double step = sampleRate * static_cast<double>(found->second.pitchRatio) / outputRate;
    if (!(step > 0))
        return std::nullopt;
    // Reading never runs past the recording.
    const std::int64_t length =
        std::min(held + fade, static_cast<std::int64_t>(static_cast<double>(s.size() - 2) / step));
    if (length <= 0)
        return std::nullopt;
    // When the recording ends at or before held, the fade branch in the loop does not run and this
    // divisor goes unused.
    const std::int64_t fadeLength = length - held >= 2 ? length - held : 1;
    const float level = static_cast<float>(velocity) / 127.0f;
    std::vector<float> out(static_cast<std::size_t>(length));
    for (std::int64_t i = 0; i < length; ++i) {
        const double p = static_cast<double>(i) * step;
        const auto k = static_cast<std::size_t>(p);
        const auto fraction = static_cast<float>(p - static_cast<double>(k));
        float v = s[k] + (s[k + 1] - s[k]) * fraction;
        if (i >= held)
            v *= static_cast<float>(length - i) / static_cast<float>(fadeLength);
        out[static_cast<std::size_t>(i)] = v * level;
    }
    return out;
}

} // namespace qv
