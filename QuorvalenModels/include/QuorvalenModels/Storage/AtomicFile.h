#pragma once

#include "QuorvalenModels/Storage/FileProblem.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

/// Writes the whole file or nothing: the bytes go to a temporary file in the same folder,
/// are flushed to disk, and the temporary file is renamed over the target, whose rights it
/// takes (for a new file, those the process's creation mask leaves). On failure the old file
/// is left as it was and std::system_error is thrown. On success the temporaries that killed
/// writes of the same file left behind are removed. [any thread]
void writeFileAtomically(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

/// One file of a batch: where it goes and what it holds.
struct FileWrite {
    std::filesystem::path path;
    std::string_view bytes;
};

/// Writes each file as writeFileAtomically does, complete or not at all, but flushes them to
/// disk together: a batch of thousands of small files costs about one flush instead of one
/// per file. Answers, for each file in order, none when it was written, else the problem that
/// left its old content as it was. [any thread]
std::vector<std::optional<FileProblem>> writeFilesAtomically(const std::vector<FileWrite>& files);

/// A temporary this old is no write in progress: its writer was killed before renaming it.
inline constexpr auto staleTemporaryAge = std::chrono::minutes(1);

/// True when `fileName` has the form writeFileAtomically gives its temporary files
/// (".<target name>.XXXXXX"), and then `target` is the name of the file it was for. A
/// process killed during a write leaves such a file behind. [any thread]
bool isAtomicWriteTemporary(std::string_view fileName, std::string_view* target = nullptr);

/// The name of the file a temporary was for, when `entry` is a temporary of
/// writeFileAtomically old enough (a minute) to be no write in progress: its writer was
/// killed before renaming it. [any thread]
std::optional<std::string> leftOverTemporaryTarget(const std::filesystem::directory_entry& entry);

/// Removes `entry` when it is such a left-over temporary of a file whose extension is
/// `extension` (".json"), so that a store listing its folder clears what its own killed
/// saves left; answers whether it was one. A temporary that cannot be removed is left as it
/// was. [any thread]
bool removeLeftOverTemporary(const std::filesystem::directory_entry& entry, std::string_view extension);

/// Removes from `folder` the left-over temporaries of the files named `targets`, as a
/// successful write does for its own file: a store that reads a file of its own clears
/// what a killed save of it left when it next reads. [any thread]
void removeLeftOverTemporaries(const std::filesystem::path& folder, const std::set<std::string>& targets);

/// Reads a whole regular file, refusing files larger than `maximumSize`. Never blocks on
/// a named pipe or a device. Throws std::system_error (also for a folder, anything else
/// that is not a regular file, or a file that is too large). [any thread]
std::vector<std::uint8_t> readWholeFile(const std::filesystem::path& path, std::size_t maximumSize);

} // namespace qv
