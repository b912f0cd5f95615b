/*
 * Binds a reader window's menu actions to the application's shared services. New and opening a
 * reader go straight to the window manager; the panel and import actions share one tools object.
 */
#include "ScoreReader/ReaderDocuments.h"

#include "Scores/QtScoreDialogs.h"
#include "Scores/ScoreFileOpener.h"
#include "Scores/ScoreLibrary.h"
#include "Scores/ScoreWindows.h"
#include "Scores/ScoresServices.h"

#include <QObject>

#include <memory>

namespace qv {

namespace {

// The panels, the opener and the importer of one reader window, going with it.
class ReaderDocumentTools : public QObject {
public:
    explicit ReaderDocumentTools(QWidget* window)
        : QObject(window), dialogs(window),
          opener(ScoreLibrary::shared(), dialogs, ScoresServices::shared().routes),
          importer(ScoreLibrary::shared(), dialogs, ScoresServices::shared().importers)
    {
    }

    // Declared before the opener and importer because members are initialised in declaration order
    // and both take it in their constructors.
    QtScoreDialogs dialogs;
    ScoreFileOpener opener;
    ScoreImport importer;
};

} // namespace

ReaderDocuments ReaderDocuments::forApplication(QWidget* window)
{
    WindowManager* windows = ScoresServices::shared().windows;
    if (windows == nullptr)
        return {};
    // The window owns this as its QObject parent, so the two actions holding the bare pointer may
    // run only while the window lives.
    auto* tools = new ReaderDocumentTools(window);
    return {[windows] { ScoreWindows::openNewScore(*windows); }, [tools] { tools->opener.openWithPanel(); },
            [tools] { return tools->importer.importScore(); },
            [windows](const Score& score) { ScoreWindows::openReader(*windows, score); }};
}

} // namespace qv
