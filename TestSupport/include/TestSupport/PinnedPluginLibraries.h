#pragma once

#include <filesystem>

namespace qv::test {

// Keeps the libraries of the third-party bundles in `lv2Folder` loaded until the test program
// ends (our own test bundle, whose unloading the tests check, is left alone). A library that a
// host unloads leaves its frames unnamed in LeakSanitizer's reports, so that the suppression of
// a leak of the library's own (tools/sanitizers/lsan.supp) could not name it.
void pinPluginLibraries(const std::filesystem::path& lv2Folder);

} // namespace qv::test
