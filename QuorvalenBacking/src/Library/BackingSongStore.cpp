/*
 * Keeps a folder of song files and an in-memory listing of them, newest first. `reload` builds the
 * listing from disk; saving and removing change the files first and then pass the outcome to
 * `apply`, which updates the listing without reading the folder again. `songs_` and `songFiles_`
 * run in parallel, index by index, and `listNewestFirst` refills both together. Both ways of
 * saving list a song as read back from its own text, so that it appears as a later `reload` would
 * show it. Failures while saving or removing are left in `lastError_`.
 */
#include "QuorvalenBacking/Library/BackingSongStore.h"

#include "QuorvalenBacking/Chart/ChartJson.h"

#include <QuorvalenModels/Storage/AtomicFile.h>
#include <QuorvalenModels/Storage/DocumentJson.h>
#include <QuorvalenModels/Storage/JsonFields.h>

#include <algorithm>
#include <cerrno>
#include <map>
#include <set>
#include <system_error>
#include <utility>
#include <variant>

namespace qv {

namespace {

/// No song file comes near this; a larger file is listed as unreadable instead of read.
constexpr std::size_t maximumSongFileSize = 16u * 1024u * 1024u;

/// What the text of the song file at `path` gives the listing; the values that had to be
/// replaced go to `adjusted` when it is given.
template <typename Bytes>
BackingSongStore::Listing listed(const Bytes& bytes, const std::filesystem::path& path,
                                 std::vector<std::string>* adjusted = nullptr)
{
    using Failure = BackingSongStore::Failure;
    // Decoding problems become a `Failure` for this file, so that one bad file does not end the
    // listing of the others.
    try {
        const nlohmann::json object = parseDocumentJson(bytes);
        // The version is looked at before the song is decoded: a newer program may have
        // changed the song's shape, and its user must hear "too new", not "unreadable".
        if (object.is_object() && jsonfields::isNewerVersion(object, BackingSong::currentFormatVersion))
            return Failure{path, Failure::Kind::tooNew, {}};
        return backingSongFromJson(object, adjusted).normalized();
    } catch (const InvalidMeterError&) {
        return Failure{path, Failure::Kind::invalidMeter, {FileProblem::Kind::content}};
    } catch (const std::exception& error) {
        return Failure{path, Failure::Kind::unreadable, fileProblemOf(error, FileProblem::Kind::content)};
    }
}

/// Songs with the files they came from.
using Entries = std::vector<std::pair<BackingSong, std::filesystem::path>>;

/// Lists `entries` newest first into `songs`, each file at the same place in `files`.
void listNewestFirst(Entries entries, std::vector<BackingSong>& songs,
                     std::vector<std::filesystem::path>& files)
{
    // The stable sort leaves songs of equal date in the order they came in, on which `apply`
    // relies.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.first.modified > b.first.modified; });
    songs.clear();
    files.clear();
    for (auto& [song, path] : entries) {
        songs.push_back(std::move(song));
        files.push_back(std::move(path));
    }
}

} // namespace

std::string songFileText(const BackingSong& song)
{
    return writeDocumentJson(toJson(song));
}

// The folder and clock are set before `reload` runs, which reads the folder at once.
BackingSongStore::BackingSongStore(std::filesystem::path directory, Clock clock)
    : directory_(std::move(directory)), clock_(std::move(clock))
{
    reload();
}

std::filesystem::path BackingSongStore::fileOf(const Uuid& id) const
{
    return directory_ / (id.toString() + ".json");
}

// An empty clock falls back to the system's; a given one lets the caller decide the time.
Timestamp BackingSongStore::now() const
{
    return clock_ ? clock_() : std::chrono::system_clock::now();
}

void BackingSongStore::reload()
{
    // The new listing gathers in locals, and the members change only once the whole folder has
    // been gone through.
    Entries songs;
    std::vector<Failure> failures;
    std::map<std::filesystem::path, std::vector<std::string>> replacedIn;
    std::error_code listingError;
    std::filesystem::directory_iterator entries(directory_, listingError);
    // A folder that cannot be opened, such as one not created yet, gives an empty listing and
    // leaves `lastError_` alone.
    if (listingError) {
        songs_.clear();
        songFiles_.clear();
        failures_.clear();
        adjusted_.clear();
        return;
    }
    for (const auto& entry : entries) {
        const auto& path = entry.path();
        // Batch saves killed midway leave hidden temporaries that nothing else would remove.
        if (removeLeftOverTemporary(entry, ".json") || path.extension() != ".json") {
            continue;
        }
        Listing read;
        std::vector<std::string> replaced;
        try {
            read = listed(readWholeFile(path, maximumSongFileSize), path, &replaced);
        } catch (const std::exception& error) {
            read = Failure{path, Failure::Kind::unreadable, fileProblemOf(error)};
        }
        if (auto* song = std::get_if<BackingSong>(&read)) {
            // Kept by path, because the song's place is not known until the list has been sorted.
            if (!replaced.empty())
                replacedIn.emplace(path, std::move(replaced));
            songs.emplace_back(std::move(*song), path);
        } else {
            failures.push_back(std::move(std::get<Failure>(read)));
        }
    }
    listNewestFirst(std::move(songs), songs_, songFiles_);
    failures_ = std::move(failures);
    // In the listing's order, so that the user reads the songs as the notebook lists them.
    adjusted_.clear();
    for (std::size_t at = 0; at < songFiles_.size() && !replacedIn.empty(); ++at) {
        if (auto found = replacedIn.find(songFiles_[at]); found != replacedIn.end()) {
            adjusted_.push_back({found->first, songs_[at].title, std::move(found->second)});
            replacedIn.erase(found);
        }
    }
}

// Merges finished file changes into the listing. A change with a listing is a written file and one
// without is a removal. What the listing held for a touched path is dropped, and the rest is
// carried over.
void BackingSongStore::apply(std::vector<Change> changes)
{
    std::set<std::filesystem::path> touched;
    Entries songs;
    std::vector<Failure> added;
    // The latest change of a file is what it holds; and among equal dates, the song written
    // last is the newest.
    for (auto change = changes.rbegin(); change != changes.rend(); ++change) {
        // `insert` runs first, so a removal also marks its path as touched. For A, B, A the walk
        // takes the last A, then B, and skips the first A.
        if (!touched.insert(change->path).second || !change->listing)
            continue;
        if (auto* song = std::get_if<BackingSong>(&*change->listing))
            songs.emplace_back(std::move(*song), change->path);
        else
            added.push_back(std::move(std::get<Failure>(*change->listing)));
    }
    // Carried-over songs go in behind the new ones, which therefore stay ahead at equal dates. The
    // moved-from members are refilled at the end.
    for (std::size_t at = 0; at < songs_.size(); ++at) {
        if (!touched.contains(songFiles_[at]))
            songs.emplace_back(std::move(songs_[at]), std::move(songFiles_[at]));
    }
    std::erase_if(failures_, [&](const Failure& failure) { return touched.contains(failure.path); });
    // A file written or removed no longer holds the values that were replaced.
    std::erase_if(adjusted_, [&](const Adjusted& song) { return touched.contains(song.path); });
    // `added` was filled walking backwards; reversing it puts the failures in the order they were
    // written.
    failures_.insert(failures_.end(), std::make_move_iterator(added.rbegin()),
                     std::make_move_iterator(added.rend()));
    listNewestFirst(std::move(songs), songs_, songFiles_);
}

// Works on a copy, so the caller's song keeps its title and date; the saved version is what the
// save methods return.
BackingSong BackingSongStore::stamped(const BackingSong& song) const
{
    BackingSong copy = song;
    copy.title = trimmedTitle(song.title);
    copy.modified = now();
    return copy;
}

std::string BackingSongStore::fileText(const BackingSong& song) const
{
    std::string text = songFileText(song);
    // A file the store could not read back would leave the song listed here and lost at
    // the next start.
    if (text.size() > maximumSongFileSize)
        throw std::system_error(EFBIG, std::generic_category(), "cannot write " + fileOf(song.id).string());
    return text;
}

// Returns the song as stamped, or nothing if writing failed, in which case the listing stays as it
// was. A success does not touch `lastError_`.
std::optional<BackingSong> BackingSongStore::save(const BackingSong& song)
{
    BackingSong copy = stamped(song);
    std::string text;
    try {
        std::filesystem::create_directories(directory_);
        text = fileText(copy);
        writeFileAtomically(fileOf(copy.id), std::vector<std::uint8_t>(text.begin(), text.end()));
    } catch (const std::exception& error) {
        lastError_ = Error{Error::Operation::save, fileProblemOf(error)};
        return std::nullopt;
    }
    // Listed only after the write has succeeded, from the very text that went into the file.
    apply({{fileOf(copy.id), listed(std::string_view(text), fileOf(copy.id))}});
    return copy;
}

std::vector<BackingSong> BackingSongStore::saveAll(const std::vector<BackingSong>& songs)
{
    return saveAll(prepare(songs));
}

// Does the part of a batch save that needs no disk: stamping, encoding and reading back. A song
// that fails leaves its problem at its own place, and the others go on.
BackingSongStore::Prepared BackingSongStore::prepare(const std::vector<BackingSong>& songs) const
{
    Prepared prepared;
    for (const auto& song : songs) {
        BackingSong copy = stamped(song);
        try {
            std::string text = fileText(copy);
            // The listing is made before the next line moves the text and the song away.
            Listing listing = listed(std::string_view(text), fileOf(copy.id));
            prepared.push_back(PreparedSong{std::move(copy), std::move(text), std::move(listing)});
        } catch (const std::exception& error) {
            prepared.emplace_back(fileProblemOf(error));
        }
    }
    return prepared;
}

// Writes what `prepare` made ready and returns the songs that reached the disk. One failure does
// not stop the others, but the first in order is kept as the error. Without a folder nothing is
// written.
std::vector<BackingSong> BackingSongStore::saveAll(Prepared prepared)
{
    std::error_code folderError;
    std::filesystem::create_directories(directory_, folderError);
    if (folderError) {
        lastError_ = Error{Error::Operation::save, {FileProblem::Kind::system, folderError.value()}};
        return {};
    }
    std::vector<FileWrite> files;
    for (const auto& each : prepared) {
        if (const auto* ready = std::get_if<PreparedSong>(&each))
            files.push_back({fileOf(ready->song.id), ready->text});
    }
    const auto writeErrors = writeFilesAtomically(files);
    std::vector<BackingSong> written;
    std::vector<Change> changes;
    std::optional<FileProblem> firstError;
    for (std::size_t at = 0, file = 0; at < prepared.size(); ++at) {
        auto* ready = std::get_if<PreparedSong>(&prepared[at]);
        // `writeErrors` has entries only for the songs handed to the writer, so `file` counts
        // apart from `at`. With ready, problem, ready, the third song takes the second entry.
        const std::optional<FileProblem> error =
            ready ? writeErrors[file++] : std::optional(std::get<FileProblem>(prepared[at]));
        if (error) {
            if (!firstError)
                firstError = *error;
            continue;
        }
        changes.push_back({fileOf(ready->song.id), std::move(ready->listing)});
        written.push_back(std::move(ready->song));
    }
    apply(std::move(changes));
    if (firstError) {
        lastError_ = Error{Error::Operation::save, *firstError};
    }
    return written;
}

// Deletes the songs' files and drops from the listing those whose file is gone. The first failure
// is reported, and the remaining songs are still tried.
void BackingSongStore::remove(const std::vector<BackingSong>& songs)
{
    std::optional<FileProblem> firstError;
    std::vector<Change> changes;
    for (const auto& song : songs) {
        const auto path = fileOf(song.id);
        std::error_code error;
        // A missing file gives false without an error code, so it is reported as ENOENT.
        const bool removed = std::filesystem::remove(path, error);
        if (!firstError && (error || !removed))
            firstError = FileProblem{FileProblem::Kind::system, error ? error.value() : ENOENT};
        std::error_code missing;
        // What counts is whether the file is still there: one already missing leaves the listing
        // despite the error, while one that cannot be checked stays listed.
        if (!std::filesystem::exists(path, missing) && !missing)
            changes.push_back({path, std::nullopt});
    }
    apply(std::move(changes));
    if (firstError) {
        lastError_ = Error{Error::Operation::remove, *firstError};
    }
}

} // namespace qv
