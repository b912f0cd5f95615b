#pragma once

#include <filesystem>

namespace qv {

// Folders of the application's own data under the XDG data folder
// ($XDG_DATA_HOME, else ~/.local/share): "<data>/Quorvalen/Partitions" for score
// documents and "<data>/Quorvalen/Grilles" for backing songs. The functions only
// name the folders; ensureFolder() creates one when a writer needs it.
// [any thread]
struct AppPaths {
    static std::filesystem::path supportFolder();
    static std::filesystem::path scoresFolder();
    static std::filesystem::path backingSongsFolder();

    // Creates the folder and its parents; false when it cannot be made.
    static bool ensureFolder(const std::filesystem::path& folder);
};

} // namespace qv
