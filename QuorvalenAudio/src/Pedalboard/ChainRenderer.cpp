/*
 * Renders one block in place: pending resets, the input stage, the active chain in order, then the
 * output stage. Resets are requested through atomic flags and consumed here, so the effects are
 * cleared between blocks and not while one is running.
 */
#include "QuorvalenAudio/Pedalboard/ChainRenderer.h"

#include "QuorvalenAudio/Effects/SampleGuards.h"

#include <algorithm>

namespace qv {

void ChainRenderer::process(float* buffer, int frames, float sampleRate) noexcept
{
    if (buffer == nullptr || frames <= 0)
        return;
    applyPendingReset();
    rack_.inputStage.process(buffer, frames, sampleRate);
    // Taken over once, ahead of the loop, so the order and the stage pointers stay the same for
    // the whole block.
    box_.takeOver();
    for (int i = 0; i < box_.activeCount(); ++i) {
        if (ChainStage* stage = box_.activeStage(i))
            runStage(*stage, buffer, frames);
        else
            rack_.runEntry(box_.activeEntry(i), buffer, frames, sampleRate);
        // Whatever a stage lets through, the next one only ever sees finite samples.
        zeroNonFinite(buffer, frames);
    }
    rack_.outputStage.process(buffer, frames, sampleRate);
}

void ChainRenderer::applyPendingReset() noexcept
{
    if (resetRequested.exchange(false, std::memory_order_acq_rel))
        rack_.resetPedals();
    if (resetAmpAndCabinetRequested.exchange(false, std::memory_order_acq_rel)) {
        rack_.amp.reset();
        rack_.cabinet.reset();
    }
}

void ChainRenderer::runStage(ChainStage& stage, float* buffer, int frames) noexcept
{
    // Stages get bounded slices: if the maximum were 64, a block of 150 frames would run as 64, 64
    // and 22.
    for (int offset = 0; offset < frames; offset += ChainStage::maximumSliceFrames)
        stage.process(buffer + offset, std::min(ChainStage::maximumSliceFrames, frames - offset));
}

} // namespace qv
