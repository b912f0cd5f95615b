#pragma once

#include "QuorvalenBacking/Library/BackingSong.h"

#include <QuorvalenModels/Score/Score.h>
#include <QuorvalenModels/Storage/FileProblem.h>
#include <QuorvalenModels/Storage/QuorvalenFileCodec.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qv::songexport {

enum class Format { document, text };

/// "quorvalen" or "txt".
std::string extension(Format format);

/// The song's title trimmed, or `untitled` when that leaves nothing.
std::string displayName(const BackingSong& song, const std::string& untitled);
/// The display name made safe as a file name: "/" and ":" become "-", a leading "." gets "_".
std::string safeFileName(const BackingSong& song, const std::string& untitled);

/// The score of a bass line, by id; none when the store has no such score.
using BassLineLookup = std::function<std::optional<Score>(const Uuid&)>;

/// The bytes a song is exported as; none when the document cannot be encoded.
std::optional<Bytes> exportedData(const BackingSong& song, Format format, const BassLineLookup& bassLines);

struct FolderExport {
    std::vector<std::filesystem::path> written;
    /// The first write that failed; the other songs were still written.
    std::optional<FileProblem> firstError;
};

/// One file per song in `folder`, never over an existing file: a taken name gets " 2",
/// " 3", … Songs that cannot be encoded are left out silently. [main thread]
FolderExport exportToFolder(const std::vector<BackingSong>& songs, Format format,
                            const std::filesystem::path& folder, const BassLineLookup& bassLines,
                            const std::string& untitled);

} // namespace qv::songexport
