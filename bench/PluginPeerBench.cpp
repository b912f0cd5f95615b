// An LV2 plug-in hosted the way the chain hosts plug-ins, on the effect benchmark's second of plucked
// A1, so that its cost can be set beside the amplifier's. The plug-in is the one whose URI is in
// QV_PEER_PLUGIN, at its default settings; without it the benchmark is skipped.
#include "QuorvalenPlatform/Plugins/PluginInstance.h"
#include "QuorvalenPlatform/Plugins/PluginWorld.h"
#include "RenderSeconds.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <variant>

namespace {

void BM_PeerPlugin(benchmark::State& state)
{
    const auto block = static_cast<int>(state.range(0));
    const char* uri = std::getenv("QV_PEER_PLUGIN");
    if (uri == nullptr || *uri == '\0') {
        state.SkipWithError("QV_PEER_PLUGIN names no plug-in");
        return;
    }
    auto world = std::make_shared<qv::PluginWorld>();
    auto loaded = qv::PluginInstance::load(world, uri, qv::bench::rate, block, qv::WorkerMode::synchronous);
    if (const auto* error = std::get_if<qv::PluginLoadError>(&loaded)) {
        state.SkipWithError(("the plug-in did not load: " + error->detail).c_str());
        return;
    }
    const auto& plugin = std::get<std::unique_ptr<qv::PluginInstance>>(loaded);
    state.SetLabel(plugin->name());
    qv::bench::renderSeconds(state, block, [&](float* b, int n) { plugin->process(b, n); });
}

} // namespace

BENCHMARK(BM_PeerPlugin)->Arg(128)->Arg(64)->Unit(benchmark::kMillisecond);
