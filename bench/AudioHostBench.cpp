// Cost of one host cycle with 16 voices sounding at 64-frame buffers, as a fraction of
// the cycle's duration (the "bufferFraction" counter; the target is below 0.05).
#include "QuorvalenPlatform/Audio/AudioHost.h"
#include "QuorvalenPlatform/Audio/SamplePlayer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

qv::SampleBufferPtr tone(double frequency, double sampleRate)
{
    auto buffer = qv::SampleBuffer::silent(sampleRate, 1, static_cast<std::size_t>(sampleRate));
    for (std::size_t i = 0; i < buffer.frameCount(); ++i)
        buffer.channels[0][i] =
            0.05f * static_cast<float>(std::sin(2 * std::numbers::pi * frequency * i / sampleRate));
    return std::make_shared<const qv::SampleBuffer>(std::move(buffer));
}

void hostCycleWithSixteenVoices(benchmark::State& state)
{
    constexpr double rate = 48000;
    constexpr int block = 64;
    qv::AudioHost host;
    host.startOffline(rate, block);
    auto player = std::make_shared<qv::SamplePlayer>(32);
    host.addClient(player);
    for (int voice = 0; voice < 16; ++voice) {
        // Rates other than 1 take the interpolating path, as shifted notes do.
        const double playbackRate = std::pow(2.0, (voice % 7 - 3) / 12.0);
        player->play(
            {tone(41.2 * (1 + voice), voice % 2 ? 44100 : rate), std::nullopt, playbackRate, 1.0f, true});
    }
    host.renderOffline(block);
    // The cycle alone, into preallocated buffers, as the device's callback runs it.
    std::vector<float> left(block), right(block);
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        host.renderOfflineCycle(left.data(), right.data(), block);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(left.data());
        benchmark::ClobberMemory();
    }
    state.counters["bufferFraction"] = seconds / static_cast<double>(state.iterations()) / (block / rate);
}

} // namespace

BENCHMARK(hostCycleWithSixteenVoices);
