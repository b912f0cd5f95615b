#pragma once

#include <functional>

namespace qv::test {

// A test program runs many tests in one process: `reset` runs after every test, before the
// test main sets the application's windows, palette and font back, for process-wide state
// that a module's tests change (register it from a static initialiser).
void afterEachTest(std::function<void()> reset);

// Runs what was registered, in the order registered; called by the test main.
void runAfterEachTest();

} // namespace qv::test
