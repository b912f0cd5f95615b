#pragma once

#include "BackingEditor/SongEditorPorts.h"

#include <QObject>

#include <optional>

namespace qv {

class BackingSession;
class BackingSongLibrary;

// A backing session as the song editor uses it: the song it holds, with the identity of the
// stored song it was loaded from, and the session's own setters. [main thread]
class BackingSessionPort : public QObject, public SongEditorSession {
    Q_OBJECT

public:
    explicit BackingSessionPort(BackingSession& session, QObject* parent = nullptr);

    // The port of the shared session.
    static BackingSessionPort& shared();

    BackingSession& session() const { return session_; }
    BackingSong currentSong() const override;
    void setWritten(const ChordChart& chart, const KeySignature& key) override;
    void setTitle(const std::string& title) override;
    bool isPlaying() const override;
    bool isModified() const override;
    void loadSong(const BackingSong& song, bool showPlayer) override;

signals:
    // The session's chart, key or song changed.
    void songChanged();
    void transpositionChanged(std::int64_t transposition);

private:
    BackingSession& session_;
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
