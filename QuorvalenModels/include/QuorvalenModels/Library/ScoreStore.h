#pragma once

#include "QuorvalenModels/Score/Score.h"
#include "QuorvalenModels/Storage/FileProblem.h"
#include "QuorvalenModels/Storage/QuorvalenFileCodec.h"
#include "QuorvalenModels/Storage/Uuid.h"

#include <cstdint>
#include <exception>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

/// A score document could not be used. `what()` is the underlying error's text for
/// `unreadable` and a fixed French sentence for `tooNew`; `problem()` is what the user is
/// told, in the app's language.
class ScoreStoreError : public FileProblemError {
public:
    enum class Kind { unreadable, tooNew };

    /// The underlying `error`, with its problem (`content` when it names none).
    static ScoreStoreError unreadable(const std::exception& error);
    static ScoreStoreError unreadable(const std::string& description, FileProblem problem);
    static ScoreStoreError tooNew(std::int64_t found, std::int64_t supported);

    Kind kind() const { return kind_; }
    std::int64_t foundVersion() const { return found_; }
    std::int64_t supportedVersion() const { return supported_; }

private:
    ScoreStoreError(Kind kind, const std::string& description, FileProblem problem, std::int64_t found,
                    std::int64_t supported);
    Kind kind_;
    std::int64_t found_;
    std::int64_t supported_;
};

/// Keeps one document per score in one folder, named by the score's identifier. A file
/// that cannot be read is reported and never overwritten by the store's own reading.
/// Every function is synchronous and keeps no state beyond the folder. [any thread]
class ScoreStore {
public:
    static constexpr std::string_view fileExtension = "quorvalen";

    struct Failure {
        std::filesystem::path path;
        /// Why it failed, for the user in the app's language.
        FileProblem problem;
        /// The score a copy holds when another document of the folder holds it too.
        std::optional<Uuid> heldScore;
    };

    struct Listing {
        std::vector<Score> scores;
        std::vector<Failure> failures;
    };

    explicit ScoreStore(std::filesystem::path folder) : folder_(std::move(folder)) {}

    const std::filesystem::path& folder() const { return folder_; }

    /// Sorted, two-space JSON framed by the document codec. Throws JsonWriteError.
    static Bytes encode(const Score& score);
    /// Unframes, reads the whole score, then checks its version. Throws ScoreStoreError.
    static Score decode(const Bytes& bytes);

    /// "<ID>.quorvalen" in the folder.
    std::filesystem::path fileURL(const Uuid& id) const;
    /// Creates the folder when missing and writes the file atomically. Throws
    /// std::system_error or JsonWriteError; nothing is written when encoding fails. A file in
    /// place that cannot be read, or that holds another score, is never replaced: that
    /// throws its ScoreStoreError instead.
    std::filesystem::path save(const Score& score) const;
    /// Throws ScoreStoreError.
    static Score load(const std::filesystem::path& path);
    /// Every readable score, newest change first, and every file that failed. Never throws;
    /// a folder that cannot be listed gives an empty listing. Listing, which opening the
    /// store begins with, also removes the temporary files of saves that were killed before
    /// they finished (only files named as the store's temporaries, a minute old or more).
    Listing list() const;
    /// The documents `list` reads, in its order (by name); clears the same temporaries.
    std::vector<std::filesystem::path> documents() const;
    /// Removes the score's file; a missing file is no error. Throws std::system_error.
    void remove(const Uuid& id) const;

private:
    std::filesystem::path folder_;
};

} // namespace qv
