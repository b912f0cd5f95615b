/*
 * Turns the session's state into a storable song and compares it with two reference copies: the
 * saved song, or, for a song never saved, the snapshot taken at load. Both tests for edits build a
 * fresh song and compare contents, so no setter has to keep a "changed" flag. Saving, reverting
 * and renaming replace the saved copy, and with it what later edits are measured against.
 */
#include "Backing/BackingSession.h"

#include "Backing/BackingSongLibrary.h"
#include "Shell/Localization/Localizer.h"

#include <algorithm>
#include <chrono>

namespace qv {

void BackingSession::setTitle(std::string title)
{
    if (title == title_)
        return;
    title_ = std::move(title);
    emit documentChanged();
}

BackingSong BackingSession::makeSong(Timestamp now) const
{
    BackingSong song;
    // The saved song lends its identity, its dates and its links (bass line, score).
    if (saved_) {
        // Fields not overwritten below, such as the linked score, pass through from the saved
        // copy.
        song = *saved_;
    } else {
        song.id = songID_;
        song.created = created_;
    }
    song.title = title_;
    song.chart = written_;
    song.key = writtenKey_;
    song.transposition = transposition_;
    song.style = style_.id;
    song.tempo = tempo_;
    song.keys = std::string(rawValue(keys_));
    song.formatVersion = BackingSong::currentFormatVersion;
    song.setBassMode(bassMode_);
    song.bassVersion = bassVersion_;
    song.bassLineID = bassLineID_;
    // The standard sound is stored as no value; loading and reverting read a missing value back as
    // standard.
    song.sound = sound_ == BackingSound::standard ? std::nullopt : std::optional(sound_);
    song.modified = now;
    return song;
}

bool BackingSession::isModified() const
{
    return !saved_ || !makeSong().sameContent(*saved_);
}

bool BackingSession::hasUnsavedEdits() const
{
    if (saved_)
        return isModified();
    return loaded_ && !makeSong().sameContent(*loaded_);
}

// Call this last in a load, once the title, the settings and saved_ are in place: the snapshot
// holds whatever the session has then, and anything set later would count as an edit.
void BackingSession::markLoaded()
{
    if (saved_) {
        songID_ = saved_->id;
        created_ = saved_->created;
    } else {
        songID_ = Uuid::random();
        created_ = std::chrono::system_clock::now();
    }
    loaded_ = makeSong();
}

std::optional<BackingSong> BackingSession::saveToLibrary(BackingSongLibrary& library)
{
    // Stored titles carry no blanks at their ends; the field shows what was stored.
    const std::string trimmed = trimmedTitle(title_);
    // Set before makeSong, which takes the title from here; it stays trimmed even when the save
    // fails, and saved_ then keeps its earlier value.
    title_ = trimmed.empty() ? localized("backing.untitled").toStdString() : trimmed;
    auto stored = library.save(makeSong());
    if (stored) {
        saved_ = *stored;
        songID_ = stored->id;
        title_ = stored->title;
    }
    emit documentChanged();
    return stored;
}

void BackingSession::revertToSaved(const BackingSongLibrary& library)
{
    if (!saved_)
        return;
    // Falls back on the session's own copy when the library no longer lists the song.
    BackingSong song = *saved_;
    const auto& songs = library.songs();
    const auto stored = std::find_if(songs.begin(), songs.end(),
                                     [this](const BackingSong& each) { return each.id == saved_->id; });
    if (stored != songs.end())
        song = stored->normalized();
    setWritten(song.chart, song.key, static_cast<int>(song.transposition.value_or(0) % 12));
    setStyle(BackingStyle::named(song.style).value_or(BackingStyle::blues()));
    setTempo(song.tempo);
    setKeys(keysFromRawValue(song.keys).value_or(BackingResources::Keys::piano));
    setBassMode(song.bassMode());
    setBassVersion(song.bassVersion.value_or(0));
    setBassLineID(song.bassLineID);
    setSound(song.sound.value_or(BackingSound::standard));
    title_ = song.title;
    // Replaced by the copy just applied, so that a newer library version does not show up as
    // unsaved edits.
    saved_ = std::move(song);
    emit documentChanged();
}

void BackingSession::adoptRenamedSong(const BackingSong& song)
{
    if (!saved_ || saved_->id != song.id)
        return;
    // Replaces a title still being typed; other unsaved settings stay and are now compared with
    // the adopted song.
    title_ = song.title;
    saved_ = song;
    emit documentChanged();
}

void BackingSession::linkSavedToScore(const BackingSong& song)
{
    if (!saved_ || saved_->id != song.id)
        return;
    // Takes the link alone, leaving the rest of the saved copy as the measure for pending edits;
    // the next makeSong carries the link on.
    saved_->linkedScoreID = song.linkedScoreID;
    emit documentChanged();
}

} // namespace qv
