#pragma once

#include "BackingLibrary/BackingFileActions.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace qv {

// A backing-track document opened from the desktop, the command line or the score
// library's open panel: read and converted on the import worker while the progress window
// shows, so that a large document never freezes the window; its song joins the user's songs
// (or is found there) and the Backing tab shows it; failures are told in an alert.
// [main thread]
void openBackingDocument(const QString& path);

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
