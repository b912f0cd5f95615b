#pragma once

#include <filesystem>

namespace qv {

// Folders of the application's own data under the XDG data folder
// ($XDG_DATA_HOME, else ~/.local/share): "<data>/Quorvalen/Partitions" for score
// documents and "<data>/Quorvalen/Grilles" for backing songs; the settings in
// "<config>/Quorvalen/defaults.json" under the XDG config folder ($XDG_CONFIG_HOME, else
// ~/.config). The functions only name the places; ensureFolder() creates a folder when a
// writer needs it.
// [any thread]
struct AppPaths {
    static std::filesystem::path supportFolder();
    static std::filesystem::path defaultsFile();
    static std::filesystem::path scoresFolder();
    static std::filesystem::path backingSongsFolder();

    // Creates the folder and its parents; false when it cannot be made.
    static bool ensureFolder(const std::filesystem::path& folder);
};

} // namespace qv
