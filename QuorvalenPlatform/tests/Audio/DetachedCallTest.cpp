#include "Audio/DetachedCall.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

namespace qv {
namespace {

// Work that blocks (as a call into a hung audio server does) costs the caller only the
// time it agreed to wait; the work keeps what it holds and finishes on its own later.
TEST(DetachedCallTest, CallerWaitsOnlyTheTimeItAllows)
{
    std::promise<void> release;
    auto held = std::make_shared<int>(7);
    std::weak_ptr<int> watched = held;
    auto call =
        DetachedCall::start([gate = release.get_future().share(), held = std::move(held)] { gate.wait(); });
    EXPECT_FALSE(call->waitFor(std::chrono::milliseconds(20)));
    EXPECT_FALSE(call->finished());
    EXPECT_FALSE(watched.expired());

    release.set_value();
    EXPECT_TRUE(call->waitFor(std::chrono::seconds(20)));
    EXPECT_TRUE(call->finished());
}

} // namespace
} // namespace qv
