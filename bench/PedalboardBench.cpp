// What the render thread pays for the amplifier: one second of audio at 48 kHz through the offline
// host's graph (input pick, level peaks, output) and the chain client (demo source, chain take-over,
// every built-in pedal on, the amplifier, the cabinet, two LV2 plug-ins, the NaN scrub after each stage
// and the level meter), with the chain republished every 0.1 s so that take-overs are part of it.
// Reported as "xRealTime" (seconds of audio per second of wall time) and "perBuffer" (seconds).
#include "Pedalboard/EffectChainClient.h"
#include "Pedalboard/PluginStage.h"

#include "QuorvalenAudio/Pedalboard/PedalChain.h"
#include "QuorvalenPlatform/Audio/AudioHost.h"
#include "QuorvalenPlatform/Plugins/PluginWorld.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr double pedalboardRate = 48000.0;

std::vector<qv::ChainBox::StageRecord> swhPlugins()
{
    static const auto world = std::make_shared<qv::PluginWorld>();
    std::vector<qv::ChainBox::StageRecord> stages;
    for (const char* uri :
         {"http://plugin.org.uk/swh-plugins/amp", "http://plugin.org.uk/swh-plugins/dj_eq"}) {
        auto result = qv::PluginInstance::load(world, uri, pedalboardRate, 4096, qv::WorkerMode::threaded);
        if (auto* instance = std::get_if<std::unique_ptr<qv::PluginInstance>>(&result))
            stages.push_back({"@plugin:" + std::to_string(stages.size()),
                              std::make_shared<qv::PluginStage>(std::move(*instance))});
    }
    return stages;
}

void BM_PedalboardRenderThread(benchmark::State& state)
{
    const int block = static_cast<int>(state.range(0));
    qv::AudioHost host;
    host.startOffline(pedalboardRate, block);
    auto chain = std::make_shared<qv::EffectChainClient>(qv::PedalChain::defaultOrderList());
    for (qv::DSPEffect* effect : chain->rack().allEffects())
        effect->isEnabled = true;
    auto order = qv::PedalChain::defaultOrderList();
    auto stages = swhPlugins();
    for (const auto& stage : stages)
        order.insert(order.end() - 1, stage.key);
    host.addClient(chain);
    chain->setActive(true);

    std::vector<float> input(static_cast<std::size_t>(pedalboardRate));
    for (std::size_t i = 0; i < input.size(); ++i)
        input[i] =
            static_cast<float>(0.4 * std::sin(2 * M_PI * 55.0 * static_cast<double>(i) / pedalboardRate));
    std::vector<float> left(static_cast<std::size_t>(block)), right(static_cast<std::size_t>(block));
    const int cyclesPerSecond = static_cast<int>(pedalboardRate) / block;
    for (auto _ : state) {
        for (int cycle = 0; cycle < cyclesPerSecond; ++cycle) {
            if (cycle % (cyclesPerSecond / 10) == 0)
                chain->box().publish(order, stages);
            host.renderOfflineCycle(left.data(), right.data(), block,
                                    input.data() + static_cast<std::size_t>(cycle * block));
            chain->serviceMainThread();
        }
        benchmark::DoNotOptimize(left.data());
    }
    state.counters["xRealTime"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["perBuffer"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * cyclesPerSecond,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["plugins"] = static_cast<double>(stages.size());
}

BENCHMARK(BM_PedalboardRenderThread)->Arg(64)->Arg(128)->Unit(benchmark::kMillisecond);

} // namespace
