/*
 * Renders one audio callback: queued commands are applied, the clock is stamped, and the frames
 * are cut into slices that fit the buffers. Each slice picks one input channel, feeds it to the
 * taps, mixes the running clients and writes the mix to the chosen output pair. The stages pass
 * their samples through shared member buffers, so their order matters. configure() must have sized
 * those buffers before process() runs, and must not overlap it, since neither takes a lock.
 */
#include "AudioGraph.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace qv {

void raisePeak(std::atomic<float>& peak, float value) noexcept
{
    // A failed exchange reloads `current`, so the loop ends as soon as another thread has stored a
    // value at least as large. A NaN compares false and is never stored.
    float current = peak.load(std::memory_order_relaxed);
    while (value > current && !peak.compare_exchange_weak(current, value, std::memory_order_relaxed)) {
    }
}

void flushDenormals() noexcept
{
#if defined(__SSE__)
    // This control register belongs to the thread, so it is set in each callback, on whichever
    // thread renders.
    _mm_setcsr(_mm_getcsr() | 0x8040); // FTZ | DAZ
#endif
}

namespace {

float blockPeak(const float* samples, int frames)
{
    float peak = 0.0f;
    for (int i = 0; i < frames; ++i)
        peak = std::max(peak, std::fabs(samples[i]));
    return peak;
}

} // namespace

void AudioGraph::configure(double sampleRate, int maximumFrames)
{
    sampleRate_ = sampleRate;
    // At least 1, because process() advances by this amount and a step of zero would never end.
    maximumFrames_ = std::max(maximumFrames, 1);
    const auto size = static_cast<std::size_t>(maximumFrames_);
    for (auto* buffer : {&input_, &mixLeft_, &mixRight_, &scratchLeft_, &scratchRight_})
        buffer->assign(size, 0.0f);
}

void AudioGraph::applyCommands() noexcept
{
    GraphCommand command;
    // Drained before any slice is rendered, so the clients and taps stay the same for the whole
    // callback.
    while (commands_.pop(command)) {
        switch (command.type) {
        case GraphCommand::Type::attachClient:
            slots_[command.slot].client = command.client;
            break;
        case GraphCommand::Type::detachClient:
            slots_[command.slot].client = nullptr;
            break;
        case GraphCommand::Type::attachTap:
            taps_[command.slot] = command.tap;
            break;
        case GraphCommand::Type::detachTap:
            taps_[command.slot] = nullptr;
            break;
        }
    }
}

void AudioGraph::process(const float* const* input, int inputCount, float* const* output, int outputCount,
                         int frames, bool xrun) noexcept
{
    flushDenormals();
    applyCommands();
    if (xrun)
        xruns.fetch_add(1, std::memory_order_relaxed);
    // Stamped before rendering: the frame paired with the host time is the first one of this
    // callback.
    clock_.stamp(frame(), HostClock::Clock::now());
    // A driver may hand over more frames than it announced: render in slices.
    for (int offset = 0; offset < frames; offset += maximumFrames_) {
        // With a maximum of 512, 1200 frames become slices of 512, 512 and 176 at offsets 0, 512
        // and 1024.
        const int slice = std::min(maximumFrames_, frames - offset);
        processBlock(input, inputCount, output, outputCount, offset, slice);
    }
    callbacks.fetch_add(1, std::memory_order_release);
}

void AudioGraph::processBlock(const float* const* input, int inputCount, float* const* output,
                              int outputCount, int offset, int frames) noexcept
{
    pickInput(input, inputCount, offset, frames);
    for (auto* tap : taps_) {
        if (tap)
            tap->write(input_.data(), frames);
    }
    mixClients(frames);
    writeOutput(output, outputCount, offset, frames);
    // Advanced last, so that during mixing frame() is still the first frame of the slice.
    frame_.fetch_add(frames, std::memory_order_release);
}

void AudioGraph::pickInput(const float* const* input, int inputCount, int offset, int frames) noexcept
{
    // A channel chosen on a wider interface reads the last one this stream has.
    const int channel =
        std::clamp(inputChannel.load(std::memory_order_relaxed), 0, std::max(inputCount - 1, 0));
    // Without a usable channel the slice is silence, so taps and clients still get valid samples.
    if (inputCount > 0 && input && input[channel])
        std::memcpy(input_.data(), input[channel] + offset, sizeof(float) * static_cast<std::size_t>(frames));
    else
        std::fill_n(input_.data(), frames, 0.0f);
    raisePeak(inputPeak, blockPeak(input_.data(), frames));
}

void AudioGraph::mixClients(int frames) noexcept
{
    std::fill_n(mixLeft_.data(), frames, 0.0f);
    std::fill_n(mixRight_.data(), frames, 0.0f);
    AudioRenderContext context{input_.data(), frame(), sampleRate_, frames};
    for (auto& slot : slots_) {
        if (!slot.client || !slot.running.load(std::memory_order_relaxed))
            continue;
        // Cleared for each client, so one that leaves samples unwritten does not repeat the sound
        // of the client before it.
        std::fill_n(scratchLeft_.data(), frames, 0.0f);
        std::fill_n(scratchRight_.data(), frames, 0.0f);
        slot.client->render(context, scratchLeft_.data(), scratchRight_.data());
        const float gain = slot.gain.load(std::memory_order_relaxed);
        for (int i = 0; i < frames; ++i) {
            mixLeft_[i] += gain * scratchLeft_[i];
            mixRight_[i] += gain * scratchRight_[i];
        }
    }
}

void AudioGraph::writeOutput(float* const* output, int outputCount, int offset, int frames) noexcept
{
    // Every channel is silenced first, because only one pair receives the mix below.
    for (int channel = 0; channel < outputCount; ++channel)
        std::fill_n(output[channel] + offset, frames, 0.0f);
    if (outputCount == 1) {
        for (int i = 0; i < frames; ++i)
            output[0][offset + i] = 0.5f * (mixLeft_[i] + mixRight_[i]);
    } else if (outputCount >= 2) {
        int pair = outputPair.load(std::memory_order_relaxed);
        // With 4 outputs, pair 1 is channels 2 and 3; pair 2 would need channel 5, so it falls
        // back to pair 0. A lone third output is never used.
        if (pair < 0 || 2 * pair + 1 >= outputCount)
            pair = 0;
        std::memcpy(output[2 * pair] + offset, mixLeft_.data(),
                    sizeof(float) * static_cast<std::size_t>(frames));
        std::memcpy(output[2 * pair + 1] + offset, mixRight_.data(),
                    sizeof(float) * static_cast<std::size_t>(frames));
    }
    // Measured on the stereo mix, so a mono output reports the louder side, not the halved sum it
    // plays.
    raisePeak(outputPeak, std::max(blockPeak(mixLeft_.data(), frames), blockPeak(mixRight_.data(), frames)));
}

} // namespace qv
