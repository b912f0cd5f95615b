/*
 * Opens the .so files lying directly in each bundle except quorvalen-test.lv2 with RTLD_NODELETE,
 * so that a later dlclose leaves them mapped.
 */
#include "TestSupport/PinnedPluginLibraries.h"

#include <dlfcn.h>

#include <system_error>

namespace qv::test {

void pinPluginLibraries(const std::filesystem::path& lv2Folder)
{
    namespace fs = std::filesystem;
    // With it, a folder that cannot be opened gives no entries instead of throwing.
    std::error_code error;
    for (const auto& bundle : fs::directory_iterator(lv2Folder, error)) {
        if (bundle.path().filename() == "quorvalen-test.lv2")
            continue;
        for (const auto& file : fs::directory_iterator(bundle.path(), error))
            if (file.path().extension() == ".so")
                dlopen(file.path().c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    }
}

} // namespace qv::test
