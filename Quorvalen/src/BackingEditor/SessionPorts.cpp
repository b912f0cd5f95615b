#include "BackingEditor/SessionPorts.h"

#include "Backing/BackingSession.h"
#include "BackingLibrary/BackingSongLibrary.h"

namespace qv {

BackingSessionPort::BackingSessionPort(BackingSession& session, QObject* parent) : QObject(parent), session_(session)
{
    connect(&session_, &BackingSession::songChanged, this, &BackingSessionPort::songChanged);
    // A new title or another saved song (a load, a save) is a change of the song too.
    connect(&session_, &BackingSession::documentChanged, this, &BackingSessionPort::songChanged);
    connect(&session_, &BackingSession::transpositionChanged, this,
            [this] { emit transpositionChanged(session_.transposition()); });
}

BackingSessionPort& BackingSessionPort::shared()
{
    static BackingSessionPort port(BackingSession::shared());
    return port;
}

BackingSong BackingSessionPort::currentSong() const
{
    return session_.makeSong(std::chrono::system_clock::now());
}

void BackingSessionPort::setWritten(const ChordChart& chart, const KeySignature& key)
{
    session_.setWritten(chart, key, session_.transposition());
}

void BackingSessionPort::setTitle(const std::string& title)
{
    session_.setTitle(title);
}

bool BackingSessionPort::isPlaying() const
{
    return session_.status() == BackingSession::Status::playing;
}

bool BackingSessionPort::isModified() const
{
    return session_.hasUnsavedEdits();
}

void BackingSessionPort::loadSong(const BackingSong& song, bool showPlayer)
{
    session_.loadSong(song);
    if (showPlayer)
        session_.setShowsCarnet(false);
}

std::optional<BackingSong> LibrarySongPort::save(const BackingSong& song)
{
    return library_.save(song);
}

} // namespace qv
