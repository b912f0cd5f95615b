#include "Audio/AudioFixtures.h"
#include "JackServer.h"
#include "Plugins/SwhAmp.h"
#include "TestSupport/AllocationCounter.h"

#include "Pedalboard/EffectChainClient.h"
#include "Pedalboard/PluginStage.h"

#include "QuorvalenAudio/Pedalboard/PedalChain.h"
#include "QuorvalenPlatform/Audio/AudioHost.h"
#include "QuorvalenPlatform/Plugins/PluginWorld.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace qv {
namespace {

// Counts from its first cycle on every allocation and free the audio thread makes: it renders first,
// so the graph, the chain and the plug-in all run armed.
class ArmingClient final : public AudioClient {
public:
    void prepare(double, int) override {}
    void render(const AudioRenderContext&, float*, float*) noexcept override
    {
        test::AllocationCounter::armed = true;
    }
};

class PedalboardJackEndToEnd : public testing::Test {
public:
    void TestBody() override;
};

// Exists only in the CTest entry labelled "audio", which sets QV_AUDIO_END_TO_END and runs it alone.
[[maybe_unused]] const bool registered = [] {
    if (std::getenv("QV_AUDIO_END_TO_END")) {
        testing::RegisterTest("PedalboardJackEndToEnd", "EveryPedalFor10SecondsAt64Frames", nullptr, nullptr,
                              __FILE__, __LINE__,
                              []() -> testing::Test* { return new PedalboardJackEndToEnd; });
    }
    return true;
}();

std::shared_ptr<PluginStage> swhAmplifier(double rate)
{
    auto world = std::make_shared<PluginWorld>();
    auto result = PluginInstance::load(world, test::swhAmp, rate, 4096, WorkerMode::threaded);
    if (auto* instance = std::get_if<std::unique_ptr<PluginInstance>>(&result))
        return std::make_shared<PluginStage>(std::move(*instance));
    return nullptr;
}

void PedalboardJackEndToEnd::TestBody()
{
    if (test::JackServer::executable().empty())
        GTEST_SKIP() << "jackd is not installed";
    test::JackServer server;
    ASSERT_TRUE(server.start(48000, 64)) << server.failure();

    AudioHost host;
    AudioStreamRequest request;
    request.backend = AudioBackend::jack;
    request.bufferFrames = 64;
    request.clientName = "quorvalen-pedalboard-e2e";
    const auto error = host.start(request);
    ASSERT_FALSE(error) << error->description;
    ASSERT_EQ(host.blockFrames(), 64);

    auto chain = std::make_shared<EffectChainClient>(PedalChain::defaultOrderList());
    for (DSPEffect* effect : chain->rack().allEffects())
        effect->isEnabled = true;
    auto order = PedalChain::defaultOrderList();
    std::vector<ChainBox::StageRecord> stages;
    if (auto plugin = swhAmplifier(host.sampleRate())) {
        order.insert(order.begin() + 8, "@plugin:amp");
        stages.push_back({"@plugin:amp", plugin});
    }
    chain->box().publish(order, std::move(stages));
    chain->demo().play(std::make_shared<const SampleBuffer>(test::toneAfterSilence(55.0, 48000, 0.0, 1.0)),
                       true);
    chain->setActive(true);
    test::AllocationCounter::allocations = 0;
    test::AllocationCounter::frees = 0;
    host.addClient(std::make_shared<ArmingClient>());
    host.addClient(chain);

    // Connecting the ports reorders the server's graph, which it may count as an overrun.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const auto settledXruns = host.xrunCount();
    const auto settledCycles = host.callbackCount();
    float peak = 0.0f;
    for (int tenth = 0; tenth < 100; ++tenth) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        peak = std::max(peak, host.takeOutputPeak());
        host.pump();
    }
    const auto cycles = host.callbackCount() - settledCycles;
    EXPECT_GT(cycles, 10 * 48000 / 64 / 4) << "the stream stopped running the chain";
    // Overruns are reported, not asserted: a dummy server without real-time priority misses periods
    // of 1.3 ms on a loaded machine even with an idle client, so their number measures the machine.
    // The chain's own cost per cycle is the benchmark's business.
    const auto xruns = host.xrunCount() - settledXruns;
    RecordProperty("xruns", static_cast<int>(xruns));
    std::printf("pedalboard end to end: %lld cycles, %lld xruns\n", static_cast<long long>(cycles),
                static_cast<long long>(xruns));
    EXPECT_EQ(test::AllocationCounter::allocations.load(), 0);
    EXPECT_EQ(test::AllocationCounter::frees.load(), 0);
    EXPECT_GT(peak, 0.001f);
    host.stop();
}

} // namespace
} // namespace qv
