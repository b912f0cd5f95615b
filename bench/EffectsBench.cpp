// Cost of the effect processors on one core: one second of mono audio at 48 kHz in blocks of 128,
// reported as a real-time factor ("xRealTime": seconds of audio rendered per second of wall time) and as
// the wall time of one buffer ("perBuffer", in seconds).
#include "QuorvalenAudio/Effects/AmpModelDSP.h"
#include "QuorvalenAudio/Effects/BassChorusDSP.h"
#include "QuorvalenAudio/Effects/BoostDSP.h"
#include "QuorvalenAudio/Effects/CabinetDSP.h"
#include "QuorvalenAudio/Effects/CompressorDSP.h"
#include "QuorvalenAudio/Effects/DelayDSP.h"
#include "QuorvalenAudio/Effects/DistortionDSP.h"
#include "QuorvalenAudio/Effects/EQDSP.h"
#include "QuorvalenAudio/Effects/EnvelopeFilterDSP.h"
#include "QuorvalenAudio/Effects/FlangerDSP.h"
#include "QuorvalenAudio/Effects/FractureDSP.h"
#include "QuorvalenAudio/Effects/FuzzDSP.h"
#include "QuorvalenAudio/Effects/NoiseGateDSP.h"
#include "QuorvalenAudio/Effects/OctaverDSP.h"
#include "QuorvalenAudio/Effects/OverdriveDSP.h"
#include "QuorvalenAudio/Effects/PhaserDSP.h"
#include "QuorvalenAudio/Effects/PlasmaDSP.h"
#include "QuorvalenAudio/Effects/ReverbDSP.h"
#include "QuorvalenAudio/Effects/SwarmDSP.h"
#include "QuorvalenAudio/Effects/SynthDSP.h"
#include "QuorvalenAudio/Effects/TapeDSP.h"
#include "QuorvalenAudio/Effects/TremoloDSP.h"
#include "QuorvalenAudio/Effects/WahDSP.h"
#include "QuorvalenAudio/Effects/WarpDSP.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr float rate = 48000.0f;
constexpr int block = 128;

// One second of a decaying A1 with harmonics, re-plucked four times.
const std::vector<float>& bassSecond()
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

template <typename Run> void renderSeconds(benchmark::State& state, Run run)
{
    std::vector<float> buffer = bassSecond();
    for (auto _ : state) {
        std::copy(bassSecond().begin(), bassSecond().end(), buffer.begin());
        for (std::size_t i = 0; i < buffer.size(); i += block) {
            run(buffer.data() + i, block);
        }
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
    state.counters["xRealTime"] = benchmark::Counter(1.0, benchmark::Counter::kIsIterationInvariantRate);
    // Wall time of one render-thread buffer of 128 samples.
    const double buffersPerSecond = static_cast<double>(bassSecond().size()) / block;
    state.counters["perBuffer"] = benchmark::Counter(
        buffersPerSecond, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

template <typename P> void BM_Pedal(benchmark::State& state)
{
    auto pedal = std::make_unique<P>();
    pedal->prepare(rate, block);
    pedal->isEnabled = true;
    renderSeconds(state, [&](float* b, int n) { pedal->process(b, n, rate); });
}

void BM_Amplifier(benchmark::State& state)
{
    qv::AmpModelDSP amp;
    amp.currentModel = qv::allAmpModels[static_cast<std::size_t>(state.range(0))];
    amp.blend = 0.5f;
    amp.drive = 0.4f;
    amp.prepare(rate, block);
    state.SetLabel(std::string(qv::rawValue(amp.currentModel.load())));
    renderSeconds(state, [&](float* b, int n) { amp.process(b, n, rate); });
}

void BM_Cabinet(benchmark::State& state)
{
    qv::CabinetDSP cabinet;
    renderSeconds(state, [&](float* b, int n) { cabinet.process(b, n, rate); });
}

// Every pedal on, in the default chain order, with the amplifier (blend below 1, so both paths run)
// and the cabinet.
void BM_FullChain(benchmark::State& state)
{
    std::vector<std::unique_ptr<qv::DSPEffect>> before;
    std::vector<std::unique_ptr<qv::DSPEffect>> after;
    before.push_back(std::make_unique<qv::NoiseGateDSP>());
    before.push_back(std::make_unique<qv::CompressorDSP>());
    before.push_back(std::make_unique<qv::OctaverDSP>());
    before.push_back(std::make_unique<qv::SynthDSP>());
    before.push_back(std::make_unique<qv::WahDSP>());
    before.push_back(std::make_unique<qv::EnvelopeFilterDSP>());
    before.push_back(std::make_unique<qv::BoostDSP>());
    after.push_back(std::make_unique<qv::OverdriveDSP>());
    after.push_back(std::make_unique<qv::DistortionDSP>());
    after.push_back(std::make_unique<qv::FuzzDSP>());
    after.push_back(std::make_unique<qv::PlasmaDSP>());
    after.push_back(std::make_unique<qv::FractureDSP>());
    after.push_back(std::make_unique<qv::SwarmDSP>());
    after.push_back(std::make_unique<qv::WarpDSP>());
    after.push_back(std::make_unique<qv::BassChorusDSP>());
    after.push_back(std::make_unique<qv::FlangerDSP>());
    after.push_back(std::make_unique<qv::PhaserDSP>());
    after.push_back(std::make_unique<qv::TremoloDSP>());
    after.push_back(std::make_unique<qv::TapeDSP>());
    after.push_back(std::make_unique<qv::DelayDSP>());
    after.push_back(std::make_unique<qv::ReverbDSP>());
    after.push_back(std::make_unique<qv::EQDSP>());
    for (auto* list : {&before, &after}) {
        for (auto& pedal : *list) {
            pedal->prepare(rate, block);
            pedal->isEnabled = true;
        }
    }
    qv::AmpModelDSP amp;
    amp.blend = 0.5f;
    amp.prepare(rate, block);
    qv::CabinetDSP cabinet;
    renderSeconds(state, [&](float* b, int n) {
        for (auto& pedal : before) {
            pedal->process(b, n, rate);
        }
        amp.process(b, n, rate);
        for (auto& pedal : after) {
            pedal->process(b, n, rate);
        }
        cabinet.process(b, n, rate);
    });
}

} // namespace

BENCHMARK(BM_FullChain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Amplifier)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Cabinet)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Pedal, qv::NoiseGateDSP)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Pedal, qv::CompressorDSP)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Pedal, qv::OctaverDSP)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Pedal, qv::WahDSP)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Pedal, qv::EnvelopeFilterDSP)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Pedal, qv::BoostDSP)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Pedal, qv::OverdriveDSP)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Pedal, qv::DistortionDSP)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Pedal, qv::FuzzDSP)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Pedal, qv::BassChorusDSP)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Pedal, qv::FlangerDSP)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Pedal, qv::PhaserDSP)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Pedal, qv::TremoloDSP)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Pedal, qv::DelayDSP)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Pedal, qv::ReverbDSP)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Pedal, qv::EQDSP)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Pedal, qv::SwarmDSP)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Pedal, qv::PlasmaDSP)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Pedal, qv::FractureDSP)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Pedal, qv::WarpDSP)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Pedal, qv::SynthDSP)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Pedal, qv::TapeDSP)->Unit(benchmark::kMillisecond);
