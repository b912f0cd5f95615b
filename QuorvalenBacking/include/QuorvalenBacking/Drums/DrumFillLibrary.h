#pragma once

#include "QuorvalenBacking/Catalogue/StyleKind.h"
#include "QuorvalenBacking/Drums/LibraryFill.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

/// The recorded fills of one family ("rock", "metal"), short and long, each in file-name order.
struct DrumFillLibrary {
    std::vector<LibraryFill> shortFills;
    std::vector<LibraryFill> longFills;

    /// The fill for the `index`-th fill of a kind, taken from the other kind when this one
    /// has none; stepping three at a time where that still reaches every fill. Null only
    /// when the library is empty.
    const LibraryFill* pick(bool isLong, std::int64_t index) const;

    /// Reads "fills/<family>/*.mid" of the engine's "Backing" resource folder, skipping files
    /// that cannot be read, parsed or cut; none without a folder or a usable fill. [any thread]
    static std::optional<DrumFillLibrary> read(const std::filesystem::path& backingFolder,
                                               std::string_view family);
};

/// The folder of recorded fills a style plays ("rock", "metal"); none for the styles that play no
/// library fill.
std::optional<std::string_view> fillFamily(std::optional<StyleKind> style);

/// Keeps each family's library once it has been read, for whoever owns the engine's
/// resources: two renders asking at once read a family from disk once. A family that failed
/// to read is tried again on the next call.
class DrumFillLibraryCache {
public:
    explicit DrumFillLibraryCache(std::filesystem::path backingFolder)
        : backingFolder_(std::move(backingFolder))
    {
    }

    /// [any thread]
    std::optional<DrumFillLibrary> load(std::string_view family);

private:
    std::filesystem::path backingFolder_;
    std::mutex mutex_;
    std::map<std::string, DrumFillLibrary, std::less<>> libraries_;
};

} // namespace qv
