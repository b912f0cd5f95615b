#pragma once

#include <QString>

class QWidget;

namespace qv {

class BackingSession;
struct BackingSong;

// The question asked before loading another song would drop the edits of the song the
// Backing tab plays. [main thread]
class UnsavedSongQuestion {
public:
    virtual ~UnsavedSongQuestion() = default;
    // The song `currentTitle` has edits that loading `incoming` drops: go on?
    virtual bool dropUnsavedEdits(const QString& currentTitle, const QString& incoming) = 0;
};

// The question as a dialog over `parent`. [main thread]
class UnsavedSongDialog : public UnsavedSongQuestion {
public:
    explicit UnsavedSongDialog(QWidget* parent) : parent_(parent) {}
    bool dropUnsavedEdits(const QString& currentTitle, const QString& incoming) override;

private:
    QWidget* parent_;
};

// Whether `session` may take the song `incoming`: it has no unsaved edits, or the user
// agrees to drop them. [main thread]
bool mayReplaceSong(const BackingSession& session, UnsavedSongQuestion& question, const QString& incoming);

// Loads `song` into `session` once `mayReplaceSong` agrees; true when it was loaded. [main thread]
bool loadSongAskingFirst(BackingSession& session, UnsavedSongQuestion& question, const BackingSong& song);

// Loads `song`, just made from a score, as `loadSongAskingFirst` does, and then has the Backing
// tab show its player rather than its notebook; true when it was loaded. [main thread]
bool playMadeSong(BackingSession& session, UnsavedSongQuestion& question, const BackingSong& song);

} // namespace qv
