#pragma once

#include "BackingLibrary/BackingFileActions.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace qv {

class BackingSession;
class Navigator;
class UnsavedSongQuestion;

// A backing-track document opened from the desktop, the command line or the score
// library's open panel: read and converted on the import worker while the progress window
// shows, so that a large document never freezes the window; its song joins the user's songs
// (or is found there) and the Backing tab plays it; failures are told in an alert.
// [main thread]
void openBackingDocument(const QString& path);

// What an opened document's song does: `session` takes it and shows the song rather than the
// song list, and the Backing tab comes forward. When the user keeps the unsaved edits of the
// song playing, the song list shows the new song beside them instead. [main thread]
void playOpenedSong(BackingSession& session, UnsavedSongQuestion& question, BackingSongLibrary& library,
                    Navigator& navigator, const BackingSong& song);

// One document being opened. It goes by itself once its song has been delivered; one whose
// reading was cancelled goes with the next opening, or with its parent.
// [main thread]
class BackingDocumentOpening : public QObject {
    Q_OBJECT

public:
    using Arrived = std::function<void(const BackingSong&)>;

    BackingDocumentOpening(BackingSongLibrary& library, std::unique_ptr<BackingFileDialogs> dialogs,
                           ScoreLibrary* bassLines, Arrived arrived, QObject* parent);

    // Starts reading the document; false, and the opening goes, when there is nothing to read.
    bool start(const QString& path);
    bool isReading() const { return actions_.isImporting(); }

private:
    std::unique_ptr<BackingFileDialogs> dialogs_;
    BackingFileActions actions_;
    Arrived arrived_;
};

} // namespace qv
