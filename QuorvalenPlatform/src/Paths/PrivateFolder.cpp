#include "QuorvalenPlatform/Paths/PrivateFolder.h"

#include <cerrno>
#include <string>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace qv {

std::optional<PrivateFolder::Refusal> PrivateFolder::ensure(const std::filesystem::path& folder)
{
    if (::mkdir(folder.c_str(), 0700) == 0)
        ::chmod(folder.c_str(), 0700); // the creation mask may have taken some of the owner's rights
    else if (errno != EEXIST)
        return Refusal::missing;
    return check(folder);
}

std::optional<PrivateFolder::Refusal> PrivateFolder::check(const std::filesystem::path& folder)
{
    // Never through a link: another user may have left one at the folder's place, pointing to
    // a folder of this user's own.
    struct stat status {};
    if (::lstat(folder.c_str(), &status) != 0)
        return Refusal::missing;
    if (!S_ISDIR(status.st_mode))
        return Refusal::notAFolder;
    if (status.st_uid != ::geteuid())
        return Refusal::othersOwnIt;
    if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        return Refusal::openToOthers;
    return std::nullopt;
}

std::filesystem::path PrivateFolder::temporaryFolder()
{
    std::error_code error;
    std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    if (error)
        temporary = "/tmp";
    return temporary / ("quorvalen-" + std::to_string(::getuid()));
}

} // namespace qv
