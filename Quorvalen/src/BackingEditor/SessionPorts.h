#pragma once

#include "BackingEditor/SongEditorPorts.h"

#include <QObject>

#include <optional>

namespace qv {

class BackingSession;
class BackingSongLibrary;

// The editor's view of a backing session: its state as a song, carrying the id of the
// song the editor last loaded into it (or one id of its own for whatever it held before),
// so that an editor recognises whether the session still plays its song. [main thread]
class SessionSongPort : public QObject, public SongEditorSession {
    Q_OBJECT

public:
    explicit SessionSongPort(BackingSession& session, QObject* parent = nullptr);

    // The port of the shared session.
    static SessionSongPort& shared();

    BackingSession& session() const { return session_; }
    BackingSong currentSong() const override;
    void setWritten(const ChordChart& chart, const KeySignature& key) override;
    bool isPlaying() const override;
    bool isModified() const override;
    void loadSong(const BackingSong& song) override;

signals:
    // The session's chart, key or song changed.
    void songChanged();

private:
    BackingSession& session_;
    BackingSong loaded_;
    bool hasLoaded_ = false;
};

// The song library as the editor saves into it.
class LibrarySongPort : public SongEditorLibrary {
public:
    explicit LibrarySongPort(BackingSongLibrary& library) : library_(library) {}
    std::optional<BackingSong> save(const BackingSong& song) override;

private:
    BackingSongLibrary& library_;
};

} // namespace qv
