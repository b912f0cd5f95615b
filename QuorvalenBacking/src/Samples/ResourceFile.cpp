/*
 * Reads small resource files whole and resolves the file names found in a description.
 * `resourceInside` checks a name first as text and then against the disk, and the path it returns
 * can be given to `readResourceFile`.
 */
#include "Samples/ResourceFile.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace qv {

std::optional<std::string> readResourceFile(const std::filesystem::path& path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return std::nullopt;
    }
    const auto size = std::filesystem::file_size(path, error);
    // Checked before anything is read, so an oversized file never takes up memory.
    if (error || size > maximumResourceBytes) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        return std::nullopt;
    }
    return text;
}

std::optional<std::filesystem::path> resourceInside(const std::filesystem::path& folder,
                                                    const std::string& name)
{
    const std::filesystem::path relative(name);
    if (name.empty() || relative.is_absolute() || relative.has_root_name() || relative.has_root_directory()) {
        return std::nullopt;
    }
    for (const auto& part : relative) {
        if (part == "..") {
            return std::nullopt;
        }
    }
    std::error_code error;
    const auto root = std::filesystem::weakly_canonical(folder, error);
    if (error) {
        return std::nullopt;
    }
    // Links are followed in the part of the path that exists, and a missing tail is accepted, so a
    // path can come back for a file that is not there.
    const auto resolved = std::filesystem::weakly_canonical(folder / relative, error);
    if (error) {
        return std::nullopt;
    }
    // Compared part by part: a root of /a/kit rejects /a/kit2, which a plain text prefix would let
    // through.
    if (std::mismatch(root.begin(), root.end(), resolved.begin(), resolved.end()).first != root.end()) {
        return std::nullopt;
    }
    return folder / relative;
}

} // namespace qv
