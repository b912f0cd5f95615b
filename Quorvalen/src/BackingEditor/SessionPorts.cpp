/*
 * Lets the song editor work on the backing session and the song library through its own
 * interfaces. The session port keeps the written song in loaded_ and hands the session its shown,
 * transposed chart and key. In return, currentSong() copies loaded_ and overlays the session's
 * live settings. That copy is also what isModified() compares with loaded_.
 */
#include "BackingEditor/SessionPorts.h"

#include "Backing/BackingSession.h"
#include "BackingEditor/SongKeys.h"
#include "BackingLibrary/BackingSongLibrary.h"

namespace qv {

SessionSongPort::SessionSongPort(BackingSession& session, QObject* parent) : QObject(parent), session_(session)
{
    loaded_.id = Uuid::random();
    loaded_.chart = session_.chart();
    loaded_.key = session_.key();
    connect(&session_, &BackingSession::songChanged, this, &SessionSongPort::songChanged);
}

SessionSongPort& SessionSongPort::shared()
{
    // Built on the first call, and the same port is returned from then on.
    static SessionSongPort port(BackingSession::shared());
    return port;
}

BackingSong SessionSongPort::currentSong() const
{
    BackingSong song = loaded_;
    // The session plays the chart moved by the song's transposition; a chart changed
    // elsewhere is taken as written, untransposed.
    if (!(session_.chart() == shownChart(loaded_)) || !(session_.key() == shownKey(loaded_))) {
        song.chart = session_.chart();
        song.key = session_.key();
        song.transposition = 0;
    }
    song.style = session_.style().id;
    song.tempo = session_.tempo();
    song.keys = std::string(rawValue(session_.keys()));
    song.setBassMode(session_.bassMode());
    song.bassVersion = session_.bassVersion();
    song.bassLineID = session_.bassLineID();
    song.sound = session_.sound();
    return song;
}

void SessionSongPort::setWritten(const ChordChart& chart, const KeySignature& key)
{
    // Read before the new chart and key are stored: currentSong() compares the session with
    // loaded_, so asked later it could see a mismatch and answer 0, losing the transposition.
    loaded_.transposition = currentSong().transposition;
    loaded_.chart = chart;
    loaded_.key = key;
    session_.setKey(shownKey(loaded_));
    session_.setChart(shownChart(loaded_));
}

bool SessionSongPort::isPlaying() const
{
    return session_.status() == BackingSession::Status::playing;
}

bool SessionSongPort::isModified() const
{
    return hasLoaded_ && !loaded_.sameContent(currentSong());
}

void SessionSongPort::loadSong(const BackingSong& song)
{
    session_.stop();
    loaded_ = song;
    hasLoaded_ = true;
    // A style or keys name that cannot be resolved falls back to blues or piano, and an absent
    // bass version to 0.
    session_.setStyle(BackingStyle::named(song.style).value_or(BackingStyle::blues()));
    session_.setTempo(song.tempo);
    session_.setKeys(keysFromRawValue(song.keys).value_or(BackingResources::Keys::piano));
    session_.setBassMode(song.bassMode());
    session_.setBassVersion(song.bassVersion.value_or(0));
    session_.setSound(song.sound.value_or(BackingSound{}));
    session_.setKey(shownKey(song));
    session_.setChart(shownChart(song));
}

std::optional<BackingSong> LibrarySongPort::save(const BackingSong& song)
{
    return library_.save(song);
}

} // namespace qv
