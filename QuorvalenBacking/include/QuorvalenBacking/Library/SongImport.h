#pragma once

#include "QuorvalenBacking/Library/BackingSong.h"
#include "QuorvalenBacking/Library/SongTextForm.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qv::songimport {

/// What the song links of one text gave.
struct LinkSongs {
    /// Songs the arranger can play, in link order, ready to be saved.
    std::vector<BackingSong> accepted;
    /// "Title (5/8, 11/8)" for each song with a meter the arranger cannot play.
    std::vector<std::string> refused;
    /// False when not one linked song could be read at all.
    bool anyRead = false;
    /// The text links more than `maximumLinkedSongs` songs: it was refused whole, nothing
    /// else is set.
    bool tooManySongs = false;
    /// Each accepted song whose link held values that could not be used as written (a tempo out
    /// of range, an unknown key or meter): its title and the names of the values replaced.
    std::vector<std::pair<std::string, std::vector<std::string>>> adjusted{};
    /// The title of each song refused for holding more bars than a chart may.
    std::vector<std::string> tooLong{};
};

/// The most songs one import reads from its links: a playlist page holds a few hundred.
inline constexpr std::size_t maximumLinkedSongs = 2000;

/// The songs of every song link in the text; none when the text holds no link. Songs
/// that cannot be read are dropped; a text linking too many songs is refused after reading
/// one song more than the bound. [any thread]
std::optional<LinkSongs> readLinks(std::string_view text, const songtext::Defaults& defaults, Timestamp now);

/// How a song read from a document meets the library.
enum class Arrival {
    /// No song has its id: save it.
    newSong,
    /// The stored song of that id plays the same: nothing to write.
    alreadyStored,
    /// The stored song of that id differs: the user chooses.
    conflict,
};

/// The stored song of that id, or none.
const BackingSong* storedWithID(const std::vector<BackingSong>& stored, const Uuid& id);
Arrival arrival(const BackingSong& song, const std::vector<BackingSong>& stored);

/// The song as a second song beside the stored one: a new id, the copy's title and a new
/// creation date.
BackingSong keptBesideStored(BackingSong song, std::string copyTitle, Timestamp now);

/// Text read from a file: invalid UTF-8 sequences become U+FFFD.
std::string decodedText(std::string_view bytes);

} // namespace qv::songimport
