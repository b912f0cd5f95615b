#pragma once

#include "QuorvalenModels/Library/ScoreStore.h"
#include "QuorvalenModels/Storage/FileProblem.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace qv {

/// The listing of a score folder, built one document at a time in the order the store
/// reads them: after each one it is what `ScoreStore::list` gives for the documents read so
/// far. Told of each document written or removed since, it stays the listing of the folder
/// without reading the folder again. Scores stay sorted newest change first (by name among
/// equal dates), failures by name. [any thread, one at a time]
class ScoreListing {
public:
    /// One document as read: its score, or why it failed.
    struct Entry {
        std::filesystem::path path;
        std::optional<Score> score;
        FileProblem problem;
    };

    /// Reads the document at `path`. Never throws. [any thread]
    static Entry read(const std::filesystem::path& path);

    /// A document read, or written and read back. Of two documents holding one score, the
    /// one named after the score stays (else the first by name); the other becomes a failure.
    void add(Entry entry);
    /// Forgets the documents at `paths`, scores and failures alike.
    void removed(const std::vector<std::filesystem::path>& paths);
    /// The documents that hold the score `id`: the listed one and its copies.
    std::vector<std::filesystem::path> pathsOf(const Uuid& id) const;

    const std::vector<Score>& scores() const { return scores_; }
    const std::vector<ScoreStore::Failure>& failures() const { return failures_; }
    std::size_t size() const { return scores_.size() + failures_.size(); }
    ScoreStore::Listing take() &&;

private:
    void addScore(Score score, std::filesystem::path path);
    void addFailure(ScoreStore::Failure failure);
    void removeAt(const std::filesystem::path& path);

    std::vector<Score> scores_;
    std::vector<std::filesystem::path> paths_; // of each score, in the same order
    std::vector<ScoreStore::Failure> failures_;
};

} // namespace qv
