/*
 * Adapts the playing BackingSession to the narrow SongEditorSession interface: each call passes
 * straight to the session, and nothing is cached here.
 */
#include "BackingEditor/SongEditorSession.h"

#include "Backing/BackingSession.h"

#include <utility>

namespace qv {

BackingSong BackingSongEditing::song() const
{
    return session_.makeSong();
}

const Uuid& BackingSongEditing::songID() const
{
    return session_.songID();
}

std::string BackingSongEditing::title() const
{
    return session_.title();
}

void BackingSongEditing::setTitle(std::string title)
{
    session_.setTitle(std::move(title));
}

bool BackingSongEditing::hasUnsavedEdits() const
{
    return session_.hasUnsavedEdits();
}

bool BackingSongEditing::isPlaying() const
{
    return session_.status() == BackingSession::Status::playing;
}

void BackingSongEditing::load(const BackingSong& song)
{
    session_.loadSong(song);
}

void BackingSongEditing::showPlayer()
{
    session_.setShowsCarnet(false);
}

void BackingSongEditing::write(ChordChart chart, KeySignature key)
{
    // The session's setter takes a transposition too, so its present one is read and handed back;
    // replacing the chart and key then leaves it as it was.
    session_.setWritten(std::move(chart), std::move(key), session_.transposition());
}

} // namespace qv
