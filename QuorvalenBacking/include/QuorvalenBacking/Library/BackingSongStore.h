#pragma once

#include "QuorvalenBacking/Library/BackingSong.h"

#include <QuorvalenModels/Storage/FileProblem.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace qv {

/// The user's backing songs: one JSON file per song in one folder, named after the song's id.
/// The folder is read in full when the store is made and on `reload`; a save or delete then
/// updates the listing from what it wrote or removed, as a fresh read would list it, so that
/// an import of thousands of songs never reads the folder again per song. Files are written
/// atomically; a file that does not read is left where it is, untouched, and listed in
/// `failures`. Reading the folder also removes the temporaries of saves that were killed
/// before they finished (a minute old or more). A song whose version is above the current
/// one, or no whole number, is listed as too new. A song read with values its controls cannot
/// take (a section level beyond the mixer's reach) is listed with them brought into range and
/// named in `adjusted`; its file keeps what it holds until the song is saved again.
/// Not thread-safe: one owner calls it. [main thread]
class BackingSongStore {
public:
    struct Failure {
        enum class Kind {
            /// The file could not be read or holds no valid song; `problem` says why.
            unreadable,
            /// The song was written by a newer version of the program.
            tooNew,
            /// A meter of the song (its own or a bar's) is none a bar can have.
            invalidMeter,
        };
        std::filesystem::path path;
        Kind kind = Kind::unreadable;
        FileProblem problem{};
        bool operator==(const Failure&) const = default;
    };

    /// A song file read with values that were replaced: the song's title and the values, as
    /// the song's chart text names them.
    struct Adjusted {
        std::filesystem::path path;
        std::string title;
        std::vector<std::string> values;
        bool operator==(const Adjusted&) const = default;
    };

    /// The last failed save or delete, for the view that tells the user.
    struct Error {
        enum class Operation { save, remove };
        Operation operation = Operation::save;
        FileProblem problem{};
        bool operator==(const Error&) const = default;
    };

    /// What a song file gives the listing: its song, or why it is none.
    using Listing = std::variant<BackingSong, Failure>;

    /// A song made ready to be saved: the stamped copy a save answers, its file's text and
    /// how the listing shows that file.
    struct PreparedSong {
        BackingSong song;
        std::string text;
        Listing listing;
    };
    /// Songs made ready by `prepare`, in order: ready, or why one cannot be written.
    using Prepared = std::vector<std::variant<PreparedSong, FileProblem>>;

    using Clock = std::function<Timestamp()>;

    /// Reads the folder, which is not made until the first save.
    explicit BackingSongStore(std::filesystem::path directory, Clock clock = {});

    const std::filesystem::path& directory() const { return directory_; }
    /// Newest `modified` first; equal dates keep the folder's listing order.
    const std::vector<BackingSong>& songs() const { return songs_; }
    const std::vector<Failure>& failures() const { return failures_; }
    /// The songs of the last reading of the folder whose values were replaced, in the listing's
    /// order; a song saved or removed since leaves it, and so does every song once cleared.
    const std::vector<Adjusted>& adjusted() const { return adjusted_; }
    void clearAdjusted() { adjusted_.clear(); }
    /// Kept until someone clears it; a later success leaves it.
    const std::optional<Error>& lastError() const { return lastError_; }
    void clearError() { lastError_.reset(); }

    /// The song's file in the folder.
    std::filesystem::path fileOf(const Uuid& id) const;

    void reload();
    /// Writes the song stamped with the current time and answers it as written; none when the
    /// folder could not be made or the song not written (then the listing stays as it was).
    std::optional<BackingSong> save(const BackingSong& song);
    /// Writes every song it can and answers the songs written, in order; the first failure
    /// becomes `lastError`. The listing is updated once, for the whole batch.
    std::vector<BackingSong> saveAll(const std::vector<BackingSong>& songs);
    /// Stamps, writes out and lists songs as `saveAll` does before it writes them, so that the
    /// long part of saving thousands of songs can be done away from the main thread; it uses
    /// only the folder and the clock, fixed when the store is made. [any thread]
    Prepared prepare(const std::vector<BackingSong>& songs) const;
    /// `saveAll` of prepared songs: only their files are written here.
    std::vector<BackingSong> saveAll(Prepared prepared);
    /// Removes each song's file; the first failure becomes `lastError`.
    void remove(const std::vector<BackingSong>& songs);

private:
    /// A song file as written or removed: `listing` none when the file is gone.
    struct Change {
        std::filesystem::path path;
        std::optional<Listing> listing;
    };

    Timestamp now() const;
    /// The stamped copy of `song` that a save writes.
    BackingSong stamped(const BackingSong& song) const;
    /// The text of the song's file. Throws when the song cannot be written.
    std::string fileText(const BackingSong& song) const;
    /// The listing after `changes`.
    void apply(std::vector<Change> changes);

    std::filesystem::path directory_;
    Clock clock_;
    std::vector<BackingSong> songs_;
    /// The file each of `songs_` was read from, in the same order.
    std::vector<std::filesystem::path> songFiles_;
    std::vector<Failure> failures_;
    std::vector<Adjusted> adjusted_;
    std::optional<Error> lastError_;
};

/// The bytes of a song file: the song's JSON, pretty-printed with sorted keys. Throws
/// JsonWriteError for a song that cannot be written. [any thread]
std::string songFileText(const BackingSong& song);

} // namespace qv
