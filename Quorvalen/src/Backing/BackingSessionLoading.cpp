#include "Backing/BackingSession.h"

#include "Backing/SongKeys.h"

#include "QuorvalenBacking/Keys/KeysInstrument.h"
#include "QuorvalenBacking/Library/BackingTemplate.h"

namespace qv {

void BackingSession::loadSong(const BackingSong& song)
{
    takeSong(song.normalized(), song);
}

void BackingSession::loadTemplate(const BackingTemplate& backingTemplate)
{
    const auto chart = backingTemplate.chart();
    if (!chart)
        return;
    BackingSong song;
    song.id = Uuid::random();
    song.chart = *chart;
    song.key = backingTemplate.key;
    song.style = backingTemplate.style;
    song.tempo = backingTemplate.tempo;
    song.keys = std::string(rawValue(backingTemplate.keys.value_or(BackingResources::Keys::piano)));
    song.setBassMode(BassMode::style);
    BackingSound sound{};
    sound.drumPlay = backingTemplate.drumPlay;
    song.sound = std::move(sound);
    takeSong(song, std::nullopt);
}

void BackingSession::takeSong(const BackingSong& played, std::optional<BackingSong> saved)
{
    stop();
    saved_ = std::move(saved);
    songID_ = played.id;
    created_ = saved_ ? saved_->created : std::chrono::system_clock::now();
    title_ = played.title;
    setStyle(BackingStyle::named(played.style).value_or(BackingStyle::blues()));
    setTempo(played.tempo);
    setKeys(keysFromRawValue(played.keys).value_or(BackingResources::Keys::piano));
    setBassMode(played.bassMode());
    setBassVersion(played.bassVersion.value_or(0));
    setSound(played.sound.value_or(BackingSound{}));
    setWritten(played.chart, played.key, played.transposition.value_or(0));
    cursor_ = 0;
    loaded_ = makeSong(created_);
}

void BackingSession::setWritten(ChordChart chart, KeySignature key, std::int64_t transposition)
{
    written_ = std::move(chart);
    writtenKey_ = key;
    const auto wrapped = normalizedTransposition(transposition);
    const bool moved = wrapped != transposition_;
    transposition_ = wrapped;
    showWritten();
    if (moved)
        emit transpositionChanged();
}

void BackingSession::setTransposition(std::int64_t semitones)
{
    const auto wrapped = normalizedTransposition(semitones);
    if (wrapped == transposition_)
        return;
    transposition_ = wrapped;
    showWritten();
    emit transpositionChanged();
}

void BackingSession::showWritten()
{
    BackingSong song;
    song.chart = written_;
    song.key = writtenKey_;
    song.transposition = transposition_;
    showKey(shownKey(song));
    showChart(shownChart(song));
}

void BackingSession::setChart(ChordChart chart)
{
    written_ = writtenFromShownEdit(chart, chart_, written_, transposition_, writtenKey_);
    showChart(std::move(chart));
}

void BackingSession::setKey(KeySignature key)
{
    const KeySignature written = transposition_ == 0 ? key : transposedSimplest(key, -transposition_);
    // The same key spelled otherwise is no change: the written spelling stays.
    if (written.isMinor() != writtenKey_.isMinor() || written.tonicPitchClass() != writtenKey_.tonicPitchClass())
        writtenKey_ = written;
    showKey(key);
}

void BackingSession::setTitle(std::string title)
{
    if (title == title_)
        return;
    title_ = std::move(title);
    emit songChanged();
}

BackingSong BackingSession::makeSong(Timestamp now) const
{
    BackingSong song = saved_.value_or(BackingSong{});
    song.id = songID_;
    song.created = created_;
    song.modified = now;
    song.title = title_;
    song.chart = written_;
    song.key = writtenKey_;
    song.transposition = transposition_;
    song.style = style_.id;
    song.tempo = tempo_;
    song.keys = std::string(rawValue(keys_));
    song.setBassMode(bassMode_);
    song.bassVersion = bassVersion_;
    song.sound = sound_ == BackingSound{} ? std::nullopt : std::optional(sound_);
    return song;
}

bool BackingSession::hasEditsSinceLoad() const
{
    return !makeSong(loaded_.modified).sameContent(loaded_);
}

bool BackingSession::isModified() const
{
    return !saved_ || !makeSong(saved_->modified).sameContent(saved_->normalized());
}

} // namespace qv
