#pragma once

#include <QuorvalenBacking/Core/BackingStyle.h>
#include <QuorvalenBacking/Keys/KeysInstrument.h>
#include <QuorvalenBacking/Library/BackingSong.h>
#include <QuorvalenBacking/Library/BackingTemplate.h>

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>

namespace qv {

// The song editor's working copy of one backing song: the song being edited, the title as
// typed, the stored copy it came from, and an undo history of whole songs. Every setter is
// one undo step, recorded only when it changes the song. The chart and key are read and
// written as shown, moved by the song's transposition, while the song keeps them as
// written. [main thread]
class SongDraft {
public:
    static constexpr std::size_t historyLimit = 200;

    // `untitled` is the title a song gets when its typed title is blank.
    SongDraft(BackingSong song, std::optional<BackingSong> saved, std::string untitled);

    const BackingSong& song() const { return song_; }
    const std::string& title() const { return title_; }
    // Typing a title is not an undo step.
    void setTitle(std::string title) { title_ = std::move(title); }
    const std::optional<BackingSong>& saved() const { return saved_; }
    const BackingSong& pristine() const { return pristine_; }
    std::size_t historySize() const { return history_.size(); }
    bool canUndo() const { return !history_.empty(); }

    // The song as it would be stored, with the typed title.
    BackingSong composedSong() const;
    // Whether closing would lose edits.
    bool hasChanges() const;

    void undo();
    // Starts over from a stored song; the history goes.
    void reset(BackingSong song);
    // Follows a transposition made outside the editor, not as an edit.
    void syncTransposition(std::int64_t transposition);
    // Takes over the id and dates the store gave the song.
    void didSave(const BackingSong& stored);

    // The song's built-in style, blues when its id names none.
    const BackingStyle& style() const;
    void setStyle(const BackingStyle& style);
    BackingResources::Keys keys() const;
    void setKeys(BackingResources::Keys keys);
    ChordChart chart() const;
    void setChart(const ChordChart& shown);
    KeySignature key() const;
    // Keeps the written spelling when the shown key stays the same note and mode.
    void setKey(const KeySignature& shown);
    std::int64_t transposition() const;
    void setTransposition(std::int64_t transposition);
    // Loads the template's chart, key, style and tempo, without transposition or bass line;
    // false, and nothing changes, when its chart does not build.
    bool applyTemplate(const BackingTemplate& songTemplate);
    // Any other field: the change is made on a copy and recorded when it changed something.
    void edit(const std::function<void(BackingSong&)>& change);

private:
    BackingSong song_;
    std::string title_;
    std::optional<BackingSong> saved_;
    std::deque<BackingSong> history_;
    BackingSong pristine_;
    std::string untitled_;
};

} // namespace qv
