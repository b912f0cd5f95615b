#pragma once

#include <QuorvalenBacking/Library/BackingSong.h>

#include <optional>

namespace qv {

// The playing backing session as the song editor uses it. [main thread]
class SongEditorSession {
public:
    virtual ~SongEditorSession() = default;
    // The session's state as a song, with its written chart and key and the id of the song
    // it was loaded from.
    virtual BackingSong currentSong() const = 0;
    // Replaces the written chart and key, keeping the transposition; renders anew without
    // stopping playback.
    virtual void setWritten(const ChordChart& chart, const KeySignature& key) = 0;
    // Renames the session's song at once; not an edit of the chart.
    virtual void setTitle(const std::string& title) = 0;
    virtual bool isPlaying() const = 0;
    // The session holds edits of its own that loading another song would drop.
    virtual bool isModified() const = 0;
    // Loads a song, stopping playback; `showPlayer` turns the track screen from its song
    // notebook to the player, for a song just made.
    virtual void loadSong(const BackingSong& song, bool showPlayer) = 0;
};

// Where the editor stores songs: answers the song as stored, none when writing failed (the
// library then tells the user why). [main thread]
class SongEditorLibrary {
public:
    virtual ~SongEditorLibrary() = default;
    virtual std::optional<BackingSong> save(const BackingSong& song) = 0;
};

// Questions the editor asks the user. [main thread]
class SongEditorQuestions {
public:
    virtual ~SongEditorQuestions() = default;
    // Whether the session may load the saved song, dropping edits of its own.
    virtual bool replaceSessionEdits() = 0;
};

} // namespace qv
