/*
 * Lists the scores stored in a folder, newest first, along with the files that could not be used.
 * Paths are gathered and sorted, each file is loaded, duplicates are set apart, and the remaining
 * scores are ordered by modification time. A bad file becomes an entry among the failures and does
 * not stop the listing.
 */
#include "QuorvalenModels/Storage/ScoreStore.h"

#include <algorithm>
#include <map>

namespace qv {

namespace {

std::vector<std::filesystem::path> documentsIn(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> paths;
    std::error_code error;
    // With an error code in place of exceptions, a folder that cannot be opened gives an empty
    // list, and one that fails partway gives the files found until then.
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
        if (!name.empty() && name.front() != '.'
            && path.extension() == "." + std::string(ScoreStore::fileExtension)) {
            paths.push_back(path);
        }
    }
    // The file system lists in no particular order; sorting makes listings repeatable.
    std::sort(paths.begin(), paths.end());
    return paths;
}

// A name that is not a UUID parses to an empty optional, which equals no id. Letter case does not
// matter.
bool isNamedAfter(const std::filesystem::path& path, const Uuid& id)
{
    return Uuid::parse(path.stem().string()) == id;
}

// Two files holding one score must not both be listed: the one named after the score
// stays (else the first), the others are reported.
void separateDuplicates(std::vector<std::pair<std::filesystem::path, Score>>& read,
                        ScoreStore::Listing& listing)
{
    std::map<Uuid, std::size_t> keeper;
    for (std::size_t i = 0; i < read.size(); ++i) {
        const Uuid& id = read[i].second.id();
        const auto [found, inserted] = keeper.emplace(id, i);
        // The keeper changes at most once per score, from a file with another name to the one
        // named after it. If "backup" comes first and the file named by the id second, the keeper
        // moves from index 0 to 1 and "backup" is reported.
        if (!inserted && !isNamedAfter(read[found->second].first, id) && isNamedAfter(read[i].first, id)) {
            found->second = i;
        }
    }
    // Needs a second pass because the keeper is settled only when all files have been seen. Each
    // score is moved out only after its own id has been looked up.
    for (std::size_t i = 0; i < read.size(); ++i) {
        if (keeper.at(read[i].second.id()) == i) {
            listing.scores.push_back(std::move(read[i].second));
        } else {
            listing.failures.push_back(
                {read[i].first, "another file holds the same score " + read[i].second.id().toString()});
        }
    }
}

} // namespace

ScoreStore::Listing ScoreStore::list() const
{
    Listing listing;
    std::vector<std::pair<std::filesystem::path, Score>> read;
    for (const std::filesystem::path& path : documentsIn(folder_)) {
        try {
            read.emplace_back(path, load(path));
        } catch (const std::exception& error) {
            listing.failures.push_back({path, error.what()});
        }
    }
    separateDuplicates(read, listing);
    // Being stable, the sort leaves scores with equal times in path order, so the listing stays
    // repeatable.
    std::stable_sort(listing.scores.begin(), listing.scores.end(),
                     [](const Score& a, const Score& b) { return a.modified > b.modified; });
    return listing;
}

} // namespace qv
