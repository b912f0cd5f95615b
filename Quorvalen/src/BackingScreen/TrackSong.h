#pragma once

#include "QuorvalenBacking/Chart/ChordChart.h"
#include "QuorvalenBacking/Library/BackingSong.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace qv {

class BackingSession;
class BackingSongLibrary;

// The questions the song commands ask the user. [main thread]
class TrackSongQuestions {
public:
    virtual ~TrackSongQuestions() = default;
    // The song on the screen has changes that loading `incoming` would drop: go on?
    virtual bool dropUnsavedChanges(const QString& currentTitle, const QString& incoming) = 0;
};

// The song the track screen plays as a document: its chart and key as written and the
// transposition that shows them, its title, the stored song it came from, and saving,
// reverting and loading, which asks before it drops unsaved changes. The session gets
// the shown chart and key and the song's settings through its setters. [main thread]
class TrackSong : public QObject {
    Q_OBJECT

public:
    TrackSong(BackingSession& session, BackingSongLibrary& library, TrackSongQuestions& questions,
              std::function<Timestamp()> clock, QObject* parent = nullptr);

    const std::optional<BackingSong>& saved() const { return saved_; }
    const QString& title() const { return title_; }
    // Every keystroke of the title field; no render follows.
    void setTitle(const QString& title);

    const ChordChart& writtenChart() const { return writtenChart_; }
    const KeySignature& writtenKey() const { return writtenKey_; }
    int transposition() const { return transposition_; }
    // Semitones above the written key, brought into 0…11; the session shows the chart moved.
    void setTransposition(int semitones);

    // Plays `song` on the screen; when the song loaded before has unsaved changes, only
    // once the user agrees to drop them. False when the user kept the present song.
    bool load(const BackingSong& song);
    // The same for a song made from a built-in template, which also puts every level trim
    // back to 0 dB; the sound and trims it replaced can be brought back for a few seconds.
    bool loadTemplate(const BackingSong& song);
    // The song as it plays now, with the identity of the stored one when there is one.
    BackingSong makeSong() const;
    // No stored song, or the song differs from it.
    bool isModified() const;
    // A stored song exists and the song differs from it.
    bool isModifiedSince() const { return saved_.has_value() && isModified(); }
    // Stores the song (an empty title becomes the untitled text); false when the library
    // failed, which then holds the error.
    bool save();
    // Brings back the stored song: the library's copy when it has one.
    void revert();

signals:
    void changed();

private:
    void apply(const BackingSong& song);
    void showChart();

    BackingSession& session_;
    BackingSongLibrary& library_;
    TrackSongQuestions& questions_;
    std::function<Timestamp()> clock_;
    std::optional<BackingSong> saved_{};
    QString title_{};
    ChordChart writtenChart_{};
    KeySignature writtenKey_{};
    int transposition_ = 0;
};

} // namespace qv
