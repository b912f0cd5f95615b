#include "BackingLibrary/BackingDocumentRoute.h"

#include "BackingLibrary/BackingFileActions.h"
#include "Backing/BackingSongLibrary.h"
#include "Backing/BassLineStore.h"
#include "BackingLibrary/QtBackingFileDialogs.h"
#include "Shell/Navigation/Navigator.h"

#include <QApplication>

namespace qv {

void openBackingDocument(const QString& path)
{
    QtBackingFileDialogs dialogs(QApplication::activeWindow());
    BackingSongLibrary& library = BackingSongLibrary::shared();
    BackingFileActions actions(library, dialogs);
    actions.setBassLines(&BackingBassLineStore::shared().library());
    const auto songs = actions.importFiles({path}).songs;
    if (songs.empty())
        return;
    Navigator::shared().requestTab(AppTab::backing);
    library.requestReveal(songs.front().id);
}

} // namespace qv
