#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace qv::bench {

constexpr float rate = 48000.0f;

/// One second of a decaying A1 with harmonics, re-plucked four times.
inline const std::vector<float>& bassSecond()
{
    static const std::vector<float> signal = [] {
        std::vector<float> s(static_cast<std::size_t>(rate));
        for (std::size_t i = 0; i < s.size(); ++i) {
            const double t = std::fmod(static_cast<double>(i) / rate, 0.25);
            double v = 0.0;
            for (int h = 1; h <= 6; ++h) {
                v += std::sin(2.0 * M_PI * 55.0 * h * t) * std::exp(-t * (3.0 + h)) / h;
            }
            s[i] = static_cast<float>(0.5 * v);
        }
        return s;
    }();
    return signal;
}

/// Renders the second in buffers of `block` frames per iteration and reports the real-time factor
/// ("xRealTime") and the time of one buffer ("perBuffer").
template <typename Run> void renderSeconds(benchmark::State& state, int block, Run run)
{
    std::vector<float> buffer = bassSecond();
    const auto step = static_cast<std::size_t>(block);
    for (auto _ : state) {
        std::copy(bassSecond().begin(), bassSecond().end(), buffer.begin());
        for (std::size_t i = 0; i + step <= buffer.size(); i += step) {
            run(buffer.data() + i, block);
        }
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    state.counters["xRealTime"] = benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate);
    const double buffersPerSecond = static_cast<double>(bassSecond().size()) / block;
    state.counters["perBuffer"] = benchmark::Counter(
        buffersPerSecond, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace qv::bench
