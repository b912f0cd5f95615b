#include "QuorvalenPlatform/Files/AtomicFile.h"

#include <QuorvalenModels/Storage/AtomicFile.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>
#include <system_error>
#include <vector>

namespace qv {

bool writeFileAtomically(const QString& filePath, const QByteArray& bytes)
{
    std::filesystem::path path(QFile::encodeName(filePath).toStdString());
    // A file kept elsewhere through a link (a settings file among the user's own) is written
    // where the link leads, and the link stays.
    std::error_code error;
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) {
        path = std::filesystem::weakly_canonical(path, error);
        if (error)
            return false;
    }
    if (!QDir().mkpath(QFileInfo(QFile::decodeName(path.c_str())).absolutePath()))
        return false;
    try {
        qv::writeFileAtomically(path, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

} // namespace qv
