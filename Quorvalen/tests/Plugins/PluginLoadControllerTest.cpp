#include "Plugins/PluginLoadController.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// What the callbacks record and read. They hold it by reference, so a test declares it before the
// controller and it outlives it.
struct Loads {
    std::vector<std::string> asked;
    std::function<void(bool)> pending;
    bool running = true;
};

std::unique_ptr<PluginLoadController> controllerFor(Loads& loads, QString refusal = {})
{
    return std::make_unique<PluginLoadController>(
        [&loads](const std::string& uri, std::function<void(bool)> completion) {
            loads.asked.push_back(uri);
            if (!loads.running) {
                completion(false); // the engine refuses at once
                return;
            }
            // Kept rather than called: the load stays under way until the test calls pending with
            // its outcome.
            loads.pending = std::move(completion);
        },
        [&loads] { return loads.running; }, [refusal] { return refusal; });
}

TEST(PluginLoadController, OneLoadAtATimeAndFailuresNamedUntilDismissed)
{
    Loads loads;
    auto controller = controllerFor(loads);
    controller->load("urn:a", "A");
    controller->load("urn:b", "B");
    EXPECT_EQ(loads.asked, std::vector<std::string>{"urn:a"}) << "a second row is ignored while loading";
    EXPECT_TRUE(controller->isLoading());
    loads.pending(true);
    EXPECT_FALSE(controller->isLoading());
    EXPECT_FALSE(controller->failure());

    controller->load("urn:b", "B");
    loads.pending(false);
    EXPECT_EQ(controller->failure(), (PluginLoadFailure{"B", false, {}}));
    controller->clearFailure();
    EXPECT_FALSE(controller->failure());
}

TEST(PluginLoadController, ARefusalCarriesItsReason)
{
    Loads loads;
    auto controller = controllerFor(loads, "Its library does not load: undefined symbol");
    controller->load("urn:a", "A");
    loads.pending(false);
    EXPECT_EQ(controller->failure(),
              (PluginLoadFailure{"A", false, "Its library does not load: undefined symbol"}));
}

TEST(PluginLoadController, ALoadRefusedBecauseTheAmplifierIsOffSaysSo)
{
    Loads loads;
    loads.running = false;
    auto controller = controllerFor(loads, "stale reason");
    controller->load("urn:a", "A");
    EXPECT_FALSE(controller->isLoading());
    // With the engine off the failure carries the flag and an empty reason, although the refusal
    // callback had one to give.
    EXPECT_EQ(controller->failure(), (PluginLoadFailure{"A", true, {}}));
}

} // namespace
} // namespace qv
