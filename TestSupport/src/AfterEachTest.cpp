/*
 * Keeps a process-wide list of callbacks that stay registered from run to run.
 */
#include "TestSupport/AfterEachTest.h"

#include <utility>
#include <vector>

namespace qv::test {

namespace {

std::vector<std::function<void()>>& resets()
{
    // Built on first use, so static initialisers in other files can register in any order.
    static std::vector<std::function<void()>> registered;
    return registered;
}

} // namespace

void afterEachTest(std::function<void()> reset)
{
    resets().push_back(std::move(reset));
}

void runAfterEachTest()
{
    for (const auto& reset : resets())
        reset();
}

} // namespace qv::test
