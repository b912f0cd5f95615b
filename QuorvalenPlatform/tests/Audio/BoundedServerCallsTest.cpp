#include "Audio/BoundedServerCalls.h"
#include "AudioEndToEnd.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <optional>

namespace qv {
namespace {

// A call left blocked by a hung server keeps further calls to that server from starting
// (each would hang too), but not calls to a server started in its place, nor to none;
// the calls left blocked are bounded, and once they return calls start again.
TEST(BoundedServerCallsTest, ACallLeftBlockedHoldsBackOnlyItsOwnServer)
{
    std::optional<ServerInstance> inPlace = ServerInstance{1, 10, 100};
    // Long enough for a call that answers to end within it on a loaded machine.
    BoundedServerCalls calls(std::chrono::seconds(2), [&inPlace] { return inPlace; });
    std::promise<void> release;
    const auto gate = release.get_future().share();
    const auto blocks = [gate] { gate.wait(); };
    std::atomic<int> ran = 0;
    const auto answers = [&ran] { ++ran; };

    EXPECT_TRUE(calls.call(answers));
    EXPECT_FALSE(calls.call(blocks)) << "the server hangs";
    EXPECT_FALSE(calls.call(answers)) << "another call to it would hang too";
    EXPECT_EQ(ran, 1);

    inPlace = ServerInstance{1, 11, 200}; // the hung server ended; another one started
    EXPECT_TRUE(calls.call(answers));
    inPlace.reset();
    EXPECT_TRUE(calls.call(answers)) << "with no server, a call ends at once";
    EXPECT_EQ(ran, 3);

    // Servers that keep going while calls reach them leave at most a few calls blocked.
    for (std::uint64_t server = 12; server < 12 + BoundedServerCalls::maximumLeftBlocked - 1; ++server) {
        inPlace = ServerInstance{1, server, 300};
        EXPECT_FALSE(calls.call(blocks)) << server;
    }
    inPlace = ServerInstance{1, 99, 400};
    EXPECT_FALSE(calls.call(answers)) << "as many calls as allowed are blocked";
    EXPECT_EQ(ran, 3);

    release.set_value();
    EXPECT_TRUE(test::waitUntil([&] { return calls.call(answers); }, std::chrono::seconds(20)))
        << "the blocked calls returned";
}

} // namespace
} // namespace qv
