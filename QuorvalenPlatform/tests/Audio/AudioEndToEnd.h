#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

namespace qv::test {

// Registers the test body `Body` (a testing::Test with its own TestBody) only in the
// CTest entries labelled "audio", which set QV_AUDIO_END_TO_END and run each such test
// alone with a real server; the module's other entries never see it.
template <typename Body>
bool registerAudioEndToEnd(const char* suite, const char* name, const char* file, int line)
{
    if (std::getenv("QV_AUDIO_END_TO_END"))
        testing::RegisterTest(suite, name, nullptr, nullptr, file, line,
                              []() -> testing::Test* { return new Body; });
    return true;
}

// Waits until `condition` holds, at most `limit` (generous: the machine may be loaded);
// false when it never did.
inline bool waitUntil(const std::function<bool()>& condition, std::chrono::seconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

} // namespace qv::test
