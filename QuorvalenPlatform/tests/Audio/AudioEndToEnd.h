#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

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

} // namespace qv::test
