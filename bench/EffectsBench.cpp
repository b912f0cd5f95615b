// Cost of the effect processors on one core: one second of mono audio at 48 kHz in blocks of 128 and
// of 64 frames (the last argument), reported as a real-time factor ("xRealTime": seconds of audio
// rendered per second of CPU time) and as the time of one buffer ("perBuffer", in seconds).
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
#include "RenderSeconds.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using qv::bench::rate;
using qv::bench::renderSeconds;

// Runs one pedal type alone, so its cost can be set against the others and against the full chain.
// The type comes from the registration and the block size from its argument. Construction and
// preparation happen before renderSeconds receives the state, so they stay out of the measured
// loop.
template <typename P> void BM_Pedal(benchmark::State& state)
{
    const auto block = static_cast<int>(state.range(0));
    auto pedal = std::make_unique<P>();
    // Prepared with the same rate and block size that the processing below uses, before the first
    // block reaches the pedal.
    pedal->prepare(rate, block);
    // Switched on explicitly, so that the figure does not depend on the state a new pedal starts
    // in.
    pedal->isEnabled = true;
    // The pedal works in place: the buffer handed in is also where its output goes. The one
    // instance serves the whole run, so whatever state it keeps carries over from block to block.
    renderSeconds(state, block, [&](float* b, int n) { pedal->process(b, n, rate); });
}

// Takes two arguments, the index of the amplifier model and then the block size: BM_Amplifier/3/64
// is the fourth model in blocks of 64 frames.
void BM_Amplifier(benchmark::State& state)
{
    const auto block = static_cast<int>(state.range(1));
    qv::AmpModelDSP amp;
    // The index must lie within allAmpModels; the registration below passes 0 to 7.
    amp.currentModel = qv::allAmpModels[static_cast<std::size_t>(state.range(0))];
    // Below 1 for the same reason as in the full chain: both signal paths run and are counted.
    amp.blend = 0.5f;
    amp.drive = 0.4f;
    amp.prepare(rate, block);
    // The benchmark's name shows only the index, so the label gives the model's own name.
    state.SetLabel(std::string(qv::rawValue(amp.currentModel.load())));
    renderSeconds(state, block, [&](float* b, int n) { amp.process(b, n, rate); });
}

// The cabinet is measured as constructed: nothing is set on it, and it gets the rate with each
// block.
void BM_Cabinet(benchmark::State& state)
{
    const auto block = static_cast<int>(state.range(0));
    qv::CabinetDSP cabinet;
    renderSeconds(state, block, [&](float* b, int n) { cabinet.process(b, n, rate); });
}

// Every pedal on, in the default chain order, with the amplifier (blend below 1, so both paths run)
// and the cabinet.
void BM_FullChain(benchmark::State& state)
{
    // At 48 kHz a block of 128 frames lasts about 2.67 ms and one of 64 about 1.33 ms. The chain
    // keeps up with real time only while "perBuffer" stays below that.
    const auto block = static_cast<int>(state.range(0));
    // Seven pedals run ahead of the amplifier and fifteen behind it. The order of the push_back
    // calls is the order of processing.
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
    // Pointers to the two lists, because vectors of unique_ptr cannot be copied into the braces.
    for (auto* list : {&before, &after}) {
        for (auto& pedal : *list) {
            pedal->prepare(rate, block);
            pedal->isEnabled = true;
        }
    }
    // Model and drive keep their defaults here, unlike in BM_Amplifier.
    qv::AmpModelDSP amp;
    amp.blend = 0.5f;
    amp.prepare(rate, block);
    qv::CabinetDSP cabinet;
    // Every stage rewrites the same buffer, so each one hears the output of the stage before it.
    renderSeconds(state, block, [&](float* b, int n) {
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

BENCHMARK(BM_FullChain)->Arg(128)->Arg(64)->Unit(benchmark::kMillisecond);
// CreateDenseRange includes both ends: eight models by two block sizes make 16 runs.
BENCHMARK(BM_Amplifier)
    ->ArgsProduct({benchmark::CreateDenseRange(0, 7, 1), {128, 64}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Cabinet)->Arg(128)->Arg(64)->Unit(benchmark::kMillisecond);
// Each of the 22 pedals in the full chain has its own line here; a pedal added to one belongs in
// the other too, or the sums no longer compare.
BENCHMARK_TEMPLATE(BM_Pedal, qv::NoiseGateDSP)->Arg(128)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Pedal, qv::CompressorDSP)->Arg(128)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Pedal, qv::OctaverDSP)->Arg(128)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Pedal, qv::WahDSP)->Arg(128)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Pedal, qv::EnvelopeFilterDSP)->Arg(128)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Pedal, qv::BoostDSP)->Arg(128)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Pedal, qv::OverdriveDSP)->Arg(128)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Pedal, qv::DistortionDSP)->Arg(128)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Pedal, qv::FuzzDSP)->Arg(128)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Pedal, qv::BassChorusDSP)->Arg(128)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Pedal, qv::FlangerDSP)->Arg(128)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Pedal, qv::PhaserDSP)->Arg(128)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Pedal, qv::TremoloDSP)->Arg(128)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Pedal, qv::DelayDSP)->Arg(128)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Pedal, qv::ReverbDSP)->Arg(128)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Pedal, qv::EQDSP)->Arg(128)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Pedal, qv::SwarmDSP)->Arg(128)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Pedal, qv::PlasmaDSP)->Arg(128)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Pedal, qv::FractureDSP)->Arg(128)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Pedal, qv::WarpDSP)->Arg(128)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Pedal, qv::SynthDSP)->Arg(128)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Pedal, qv::TapeDSP)->Arg(128)->Arg(64)->Unit(benchmark::kMillisecond);
