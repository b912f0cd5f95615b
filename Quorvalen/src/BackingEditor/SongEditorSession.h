#pragma once

#include <QuorvalenBacking/Chart/ChordChart.h>
#include <QuorvalenBacking/Library/BackingSong.h>

#include "QuorvalenModels/Score/KeySignature.h"
#include "QuorvalenModels/Storage/Uuid.h"

#include <string>

namespace qv {

class BackingSession;

// What a song editor reads and changes of the session that plays: the song it holds, its
// title, whether it has unsaved edits or is playing, and the written chart it shows. Its own
// interface, so that the editor's commands are tested without a render behind them.
// [main thread]
class SongEditorSession {
public:
    virtual ~SongEditorSession() = default;

    virtual BackingSong song() const = 0;
    virtual const Uuid& songID() const = 0;
    virtual std::string title() const = 0;
    virtual void setTitle(std::string title) = 0;
    virtual bool hasUnsavedEdits() const = 0;
    virtual bool isPlaying() const = 0;
    virtual void load(const BackingSong& song) = 0;
    // Leaves the notebook for the player.
    virtual void showPlayer() = 0;
    // Replaces the written chart and key, keeping the session's transposition.
    virtual void write(ChordChart chart, KeySignature key) = 0;
};

// The app's backing session as a song editor sees it.
class BackingSongEditing final : public SongEditorSession {
public:
    explicit BackingSongEditing(BackingSession& session) : session_(session) {}

    BackingSong song() const override;
    const Uuid& songID() const override;
    std::string title() const override;
    void setTitle(std::string title) override;
    bool hasUnsavedEdits() const override;
    bool isPlaying() const override;
    void load(const BackingSong& song) override;
    void showPlayer() override;
    void write(ChordChart chart, KeySignature key) override;

private:
    BackingSession& session_;
};

} // namespace qv
