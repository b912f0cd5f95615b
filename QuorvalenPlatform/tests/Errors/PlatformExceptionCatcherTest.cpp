/*
 * Checks that catchException runs an action once and returns nullopt when it ends normally, and
 * otherwise turns what was thrown into an error. A what() text becomes the description; without
 * one, a sentence is built around the name of the thrown type.
 */
#include "QuorvalenPlatform/Errors/PlatformExceptionCatcher.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace qv {
namespace {

struct SilentFailure : std::exception {
    const char* what() const noexcept override { return ""; }
};

TEST(PlatformExceptionCatcherTest, CleanActionRunsOnceAndGivesNoError)
{
    int runs = 0;
    EXPECT_EQ(PlatformExceptionCatcher::catchException([&] { ++runs; }), std::nullopt);
    EXPECT_EQ(runs, 1);
}

TEST(PlatformExceptionCatcherTest, ExceptionsBecomeErrors)
{
    const auto withReason =
        PlatformExceptionCatcher::catchException([] { throw std::runtime_error("graph failed to start"); });
    ASSERT_TRUE(withReason);
    EXPECT_EQ(withReason->description, "graph failed to start");
    EXPECT_EQ(withReason->exceptionName, "std::runtime_error");

    const auto withoutReason = PlatformExceptionCatcher::catchException([] { throw qv::SilentFailure(); });
    ASSERT_TRUE(withoutReason);
    EXPECT_EQ(withoutReason->description, "NSException qv::(anonymous namespace)::SilentFailure sans raison");

    // An int has no what() and is no std::exception, so a handler for that base alone would let it
    // escape.
    const auto foreign = PlatformExceptionCatcher::catchException([] { throw 42; });
    ASSERT_TRUE(foreign);
    EXPECT_EQ(foreign->description, "NSException int sans raison");
    EXPECT_EQ(PlatformError::code, -1);
}

} // namespace
} // namespace qv
