/*
 * Keeps the scores of a set of files in display order, and the files that gave no score in path
 * order, as documents are added and removed one at a time. scores_ and paths_ run in parallel, the
 * path of a score being at the same index, so both must change together. An id is listed once: a
 * second file holding it becomes a failure of the duplicate kind.
 */
#include "QuorvalenModels/Library/ScoreListing.h"

#include <algorithm>

namespace qv {

namespace {

bool isNamedAfter(const std::filesystem::path& path, const Uuid& id)
{
    return Uuid::parse(path.stem().string()) == id;
}

} // namespace

// A failed load becomes part of the entry, so one bad document does not stop the reading of the
// others.
ScoreListing::Entry ScoreListing::read(const std::filesystem::path& path)
{
    try {
        return {path, ScoreStore::load(path), {}};
    } catch (const std::exception& error) {
        return {path, std::nullopt, fileProblemOf(error, FileProblem::Kind::content)};
    }
}

void ScoreListing::add(Entry entry)
{
    // A document written again replaces what was listed for it.
    removeAt(entry.path);
    if (entry.score)
        addScore(std::move(*entry.score), std::move(entry.path));
    else
        addFailure({std::move(entry.path), entry.problem, std::nullopt});
}

void ScoreListing::addScore(Score score, std::filesystem::path path)
{
    const Uuid id = score.id();
    const auto held =
        std::find_if(scores_.begin(), scores_.end(), [&id](const Score& s) { return s.id() == id; });
    if (held != scores_.end()) {
        const auto index = held - scores_.begin();
        const std::filesystem::path& other = paths_[static_cast<std::size_t>(index)];
        const bool otherNamed = isNamedAfter(other, id);
        // When just one of the two files is named after the id, it stays; otherwise the smaller
        // path does. Neither rule looks at which came first, so two copies give the same result in
        // either order.
        const bool otherStays = otherNamed != isNamedAfter(path, id) ? otherNamed : other < path;
        if (otherStays) {
            addFailure({std::move(path), {FileProblem::Kind::duplicate}, id});
            return;
        }
        // The path is copied before the erasures, because other refers into paths_.
        ScoreStore::Failure demoted{other, {FileProblem::Kind::duplicate}, id};
        scores_.erase(held);
        paths_.erase(paths_.begin() + index);
        addFailure(std::move(demoted));
    }
    // Newest change first; among equal dates, by name, as the store's stable sort of its
    // name-ordered reading gives them.
    std::size_t at = 0;
    while (at < scores_.size()
           && (scores_[at].modified > score.modified
               || (scores_[at].modified == score.modified && paths_[at] < path)))
        ++at;
    scores_.insert(scores_.begin() + static_cast<std::ptrdiff_t>(at), std::move(score));
    paths_.insert(paths_.begin() + static_cast<std::ptrdiff_t>(at), std::move(path));
}

void ScoreListing::addFailure(ScoreStore::Failure failure)
{
    const auto at = std::lower_bound(failures_.begin(), failures_.end(), failure.path,
                                     [](const ScoreStore::Failure& listed,
                                        const std::filesystem::path& path) { return listed.path < path; });
    failures_.insert(at, std::move(failure));
}

void ScoreListing::removeAt(const std::filesystem::path& path)
{
    if (const auto found = std::find(paths_.begin(), paths_.end(), path); found != paths_.end()) {
        // The index comes from found, so paths_ must be erased second.
        scores_.erase(scores_.begin() + (found - paths_.begin()));
        paths_.erase(found);
    }
    std::erase_if(failures_, [&path](const ScoreStore::Failure& failure) { return failure.path == path; });
}

void ScoreListing::removed(const std::vector<std::filesystem::path>& paths)
{
    for (const std::filesystem::path& path : paths)
        removeAt(path);
}

std::vector<std::filesystem::path> ScoreListing::pathsOf(const Uuid& id) const
{
    std::vector<std::filesystem::path> paths;
    for (std::size_t i = 0; i < scores_.size(); ++i) {
        if (scores_[i].id() == id)
            paths.push_back(paths_[i]);
    }
    for (const ScoreStore::Failure& failure : failures_) {
        // A failure added without a score id never matches; duplicates carry theirs and are found
        // here.
        if (failure.heldScore == id)
            paths.push_back(failure.path);
    }
    return paths;
}

// Callable on an expiring listing alone, since it moves the contents out.
ScoreStore::Listing ScoreListing::take() &&
{
    return {std::move(scores_), std::move(failures_)};
}

} // namespace qv
