#include "QuorvalenBacking/Library/BackingSongStore.h"

#include <QuorvalenModels/Storage/AtomicFile.h>
#include <QuorvalenModels/Storage/DocumentJson.h>

#include <algorithm>
#include <system_error>

namespace qv {

namespace {

/// No song file comes near this; a larger file is listed as unreadable instead of read.
constexpr std::size_t maximumSongFileSize = 16u * 1024u * 1024u;

bool isNewerSong(const nlohmann::json& object)
{
    if (!object.is_object())
        return false;
    const auto found = object.find("formatVersion");
    return found != object.end() && found->is_number_integer()
        && found->get<std::int64_t>() > BackingSong::currentFormatVersion;
}

} // namespace

std::string songFileText(const BackingSong& song)
{
    return writeDocumentJson(toJson(song));
}

BackingSongStore::BackingSongStore(std::filesystem::path directory, Clock clock)
    : directory_(std::move(directory))
    , clock_(std::move(clock))
{
    reload();
}

std::filesystem::path BackingSongStore::fileOf(const Uuid& id) const
{
    return directory_ / (id.toString() + ".json");
}

Timestamp BackingSongStore::now() const
{
    return clock_ ? clock_() : std::chrono::system_clock::now();
}

void BackingSongStore::reload()
{
    std::vector<BackingSong> songs;
    std::vector<Failure> failures;
    std::error_code listingError;
    std::filesystem::directory_iterator entries(directory_, listingError);
    if (listingError) {
        songs_.clear();
        failures_.clear();
        return;
    }
    for (const auto& entry : entries) {
        const auto& path = entry.path();
        if (path.extension() != ".json") {
            continue;
        }
        try {
            const auto bytes = readWholeFile(path, maximumSongFileSize);
            const nlohmann::json object = parseDocumentJson(bytes);
            // The version is looked at before the song is decoded: a newer program may have
            // changed the song's shape, and its user must hear "too new", not "unreadable".
            if (isNewerSong(object)) {
                failures.push_back({path, Failure::Kind::tooNew, {}});
            } else {
                songs.push_back(backingSongFromJson(object).normalized());
            }
        } catch (const std::exception& error) {
            failures.push_back({path, Failure::Kind::unreadable, error.what()});
        }
    }
    std::stable_sort(songs.begin(), songs.end(),
                     [](const BackingSong& a, const BackingSong& b) { return a.modified > b.modified; });
    songs_ = std::move(songs);
    failures_ = std::move(failures);
}

void BackingSongStore::write(const BackingSong& song) const
{
    const std::string text = songFileText(song);
    writeFileAtomically(fileOf(song.id), std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::optional<BackingSong> BackingSongStore::save(const BackingSong& song)
{
    BackingSong stamped = song;
    stamped.title = trimmedTitle(song.title);
    stamped.modified = now();
    try {
        std::filesystem::create_directories(directory_);
        write(stamped);
    } catch (const std::exception& error) {
        lastError_ = Error{Error::Operation::save, error.what()};
        return std::nullopt;
    }
    reload();
    return stamped;
}

std::vector<BackingSong> BackingSongStore::saveAll(const std::vector<BackingSong>& songs)
{
    std::error_code folderError;
    std::filesystem::create_directories(directory_, folderError);
    if (folderError) {
        lastError_ = Error{Error::Operation::save, folderError.message()};
        return {};
    }
    std::vector<BackingSong> written;
    std::optional<std::string> firstError;
    for (const auto& song : songs) {
        BackingSong stamped = song;
        stamped.title = trimmedTitle(song.title);
        stamped.modified = now();
        try {
            write(stamped);
            written.push_back(std::move(stamped));
        } catch (const std::exception& error) {
            if (!firstError) {
                firstError = error.what();
            }
        }
    }
    reload();
    if (firstError) {
        lastError_ = Error{Error::Operation::save, *firstError};
    }
    return written;
}

void BackingSongStore::remove(const std::vector<BackingSong>& songs)
{
    std::optional<std::string> firstError;
    for (const auto& song : songs) {
        std::error_code error;
        const bool removed = std::filesystem::remove(fileOf(song.id), error);
        if (!firstError && (error || !removed)) {
            firstError = error ? error.message() : std::make_error_code(std::errc::no_such_file_or_directory).message();
        }
    }
    reload();
    if (firstError) {
        lastError_ = Error{Error::Operation::remove, *firstError};
    }
}

} // namespace qv
