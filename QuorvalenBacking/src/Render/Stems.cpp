/*
 * Hands the held groups to the renderer, first to work out their gains, then to mix them down with
 * gains the caller supplies.
 */
#include "QuorvalenBacking/Render/Stems.h"

#include "QuorvalenBacking/Render/MixOperations.h"

namespace qv {

std::vector<double> Stems::gains(const BackingStyle& style, const BackingMix& mix,
                                 std::optional<double> boost, double brassOffset, double guitarOffset) const
{
    // The stored drumsBoost applies only when no boost is given; an explicit 0 replaces it.
    return BackingRenderer::groupGains(groups, style, mix, boost.value_or(drumsBoost), sampleRate,
                                       brassOffset, guitarOffset);
}

Stem Stems::mix(const std::vector<double>& gains) const
{
    return BackingRenderer::mixDown(groups, gains);
}

} // namespace qv
