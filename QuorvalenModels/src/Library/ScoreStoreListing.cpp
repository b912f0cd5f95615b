#include "QuorvalenModels/Library/ScoreStore.h"

#include "QuorvalenModels/Library/ScoreListing.h"
#include "QuorvalenModels/Storage/AtomicFile.h"

#include <algorithm>
#include <string>

namespace qv {

namespace {

// The documents of the folder, in name order; on the way, removes the temporaries that
// interrupted saves left behind.
std::vector<std::filesystem::path> documentsIn(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> paths;
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error) {
        return paths;
    }
    for (auto it = entries; it != std::filesystem::directory_iterator(); it.increment(error)) {
        if (error) {
            break;
        }
        const std::filesystem::path& path = it->path();
        const std::string name = path.filename().string();
        if (removeLeftOverTemporary(*it, "." + std::string(ScoreStore::fileExtension))) {
            continue;
        }
        if (!name.empty() && name.front() != '.'
            && path.extension() == "." + std::string(ScoreStore::fileExtension)) {
            paths.push_back(path);
        }
    }
    // The file system lists in no particular order; sorting makes listings repeatable.
    std::sort(paths.begin(), paths.end());
    return paths;
}

} // namespace

ScoreStore::Listing ScoreStore::list() const
{
    ScoreListing listing;
    for (const std::filesystem::path& path : documentsIn(folder_)) {
        listing.add(ScoreListing::read(path));
    }
    return std::move(listing).take();
}

std::vector<std::filesystem::path> ScoreStore::documents() const
{
    return documentsIn(folder_);
}

} // namespace qv
