/*
 * Reads one document in the background and hands its song to the playing session.
 * openBackingDocument creates an opening owned by the application and starts it; the song brought
 * in goes to playOpenedSong, which loads it or has the library reveal it in the song list. An
 * opening deletes itself after delivery or a refused start, while a cancelled one stays until the
 * next openBackingDocument call sweeps it away.
 */
#include "BackingLibrary/BackingDocumentRoute.h"

#include "Backing/BackingSession.h"
#include "Backing/BackingSongLibrary.h"
#include "Backing/BassLineStore.h"
#include "BackingLibrary/QtBackingFileDialogs.h"
#include "BackingLibrary/UnsavedSongQuestion.h"
#include "Shell/Navigation/Navigator.h"

#include <QApplication>

namespace qv {

// actions_ keeps a reference to *dialogs_, so dialogs_ must stay declared before it: it is then
// built first and destroyed after actions_.
BackingDocumentOpening::BackingDocumentOpening(BackingSongLibrary& library,
                                               std::unique_ptr<BackingFileDialogs> dialogs,
                                               ScoreLibrary* bassLines, Arrived arrived, QObject* parent)
    : QObject(parent), dialogs_(std::move(dialogs)), actions_(library, *dialogs_),
      arrived_(std::move(arrived))
{
    actions_.setBassLines(bassLines);
}

bool BackingDocumentOpening::start(const QString& path)
{
    // The song arrives from the worker's delivery, which returns before the opening goes.
    const bool started = actions_.startImport({path}, [this](const BackingFileActions::Imported& imported) {
        // One path can bring several songs, as a page of links does: of three, the third plays. A
        // failed or declined import brings none, and arrived_ is not called.
        if (!imported.songs.empty() && arrived_)
            arrived_(imported.songs.back());
        deleteLater();
    });
    if (!started)
        deleteLater();
    return started;
}

void playOpenedSong(BackingSession& session, UnsavedSongQuestion& question, BackingSongLibrary& library,
                    Navigator& navigator, const BackingSong& song)
{
    const bool loaded = loadSongAskingFirst(session, question, song);
    session.setShowsCarnet(!loaded);
    navigator.requestTab(AppTab::backing);
    if (!loaded)
        library.requestReveal(song.id);
}

void openBackingDocument(const QString& path)
{
    // Openings whose reading was cancelled never deliver: they go here.
    for (auto* opening : qApp->findChildren<BackingDocumentOpening*>(Qt::FindDirectChildrenOnly))
        if (!opening->isReading())
            opening->deleteLater();
    BackingSongLibrary& library = BackingSongLibrary::shared();
    auto* opening = new BackingDocumentOpening(
        library, std::make_unique<QtBackingFileDialogs>(QApplication::activeWindow()),
        &BackingBassLineStore::shared().library(),
        [&library](const BackingSong& song) {
            // The parent is looked up when the song arrives, since another window may be active by
            // then.
            UnsavedSongDialog question(QApplication::activeWindow());
            playOpenedSong(BackingSession::shared(), question, library, Navigator::shared(), song);
        },
        qApp);
    // A reading still under way when the application quits ends while the windows are there.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, opening, &QObject::deleteLater);
    opening->start(path);
}

} // namespace qv
