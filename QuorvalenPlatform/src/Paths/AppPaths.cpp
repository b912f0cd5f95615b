#include "QuorvalenPlatform/Paths/AppPaths.h"

#include <QStandardPaths>

#include <system_error>

namespace qv {

std::filesystem::path AppPaths::supportFolder()
{
    // The generic location keeps the folder independent of how the running
    // executable names itself (tests, tools and the app share it).
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return std::filesystem::path(data.toStdString()) / "Quorvalen";
}

std::filesystem::path AppPaths::defaultsFile()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return std::filesystem::path(config.toStdString()) / "Quorvalen" / "defaults.json";
}

std::filesystem::path AppPaths::scoresFolder()
{
    return supportFolder() / "Partitions";
}

std::filesystem::path AppPaths::backingSongsFolder()
{
    return supportFolder() / "Grilles";
}

bool AppPaths::ensureFolder(const std::filesystem::path& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return !error && std::filesystem::is_directory(folder, error);
}

} // namespace qv
