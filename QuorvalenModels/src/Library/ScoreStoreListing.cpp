#include "QuorvalenModels/Library/ScoreStore.h"

#include "QuorvalenModels/Storage/AtomicFile.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <optional>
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

bool isNamedAfter(const std::filesystem::path& path, const Uuid& id)
{
    return Uuid::parse(path.stem().string()) == id;
}

// One entry of the folder, in listing order: the score read from it, or why it failed.
struct Entry {
    std::filesystem::path path;
    std::optional<Score> score;
    std::string reason;
};

// Two files holding one score must not both be listed: the one named after the score
// stays (else the first), the others become failures.
void separateDuplicates(std::vector<Entry>& entries)
{
    std::map<Uuid, std::size_t> keeper;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i].score) {
            continue;
        }
        const Uuid& id = entries[i].score->id();
        const auto [found, inserted] = keeper.emplace(id, i);
        if (!inserted && !isNamedAfter(entries[found->second].path, id)
            && isNamedAfter(entries[i].path, id)) {
            found->second = i;
        }
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].score && keeper.at(entries[i].score->id()) != i) {
            entries[i].reason = "another file holds the same score " + entries[i].score->id().toString();
            entries[i].score.reset();
        }
    }
}

} // namespace

ScoreStore::Listing ScoreStore::list() const
{
    std::vector<Entry> entries;
    for (const std::filesystem::path& path : documentsIn(folder_)) {
        try {
            entries.push_back({path, load(path), {}});
        } catch (const std::exception& error) {
            entries.push_back({path, std::nullopt, error.what()});
        }
    }
    separateDuplicates(entries);
    Listing listing;
    for (Entry& entry : entries) {
        if (entry.score) {
            listing.scores.push_back(std::move(*entry.score));
        } else {
            listing.failures.push_back({std::move(entry.path), std::move(entry.reason)});
        }
    }
    std::stable_sort(listing.scores.begin(), listing.scores.end(),
                     [](const Score& a, const Score& b) { return a.modified > b.modified; });
    return listing;
}

} // namespace qv
