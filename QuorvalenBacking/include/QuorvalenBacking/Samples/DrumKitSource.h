#pragma once

#include "QuorvalenBacking/Core/DrumTone.h"
#include "QuorvalenBacking/Core/Stem.h"
#include "QuorvalenBacking/Drums/DrumHit.h"

#include <memory>

namespace qv {

/// A drum kit as the drums renderer plays it: one processed stereo sample per hit. A kit is
/// used by one render job at a time.
class DrumKitSource {
public:
    virtual ~DrumKitSource() = default;

    /// Empties the round-robin counters, restarts the kit's randomness at 7 and plays the
    /// brush variants while `brushes` is set, so equal renders choose equal samples.
    virtual void beginRender(bool brushes) = 0;
    /// Clears the brush flag; the kit may let go of the samples it kept for the render.
    virtual void endRender() = 0;
    /// The hit's sample with the shell of its piece applied; null when the kit has none. Shared
    /// with the kit's cache: the renderer reads it in place rather than copying it per hit.
    virtual std::shared_ptr<const Stem> processedSample(const DrumHit& hit, const DrumTone& tone,
                                                        double sampleRate) = 0;
    /// Moves the round robin and the randomness on as the hit's sample would, without reading
    /// it: a render of part of a song goes through the hits before it, so that its own hits
    /// sound as in the whole song. A kit without either has nothing to move.
    virtual void passOver(const DrumHit& hit) { (void)hit; }
};

} // namespace qv
