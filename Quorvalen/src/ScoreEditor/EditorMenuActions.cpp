/*
 * Gathers the actions a score window can offer at this moment and publishes them in the shared
 * FocusedValuesRegistry under that window. An action that is unavailable is left empty, so
 * publish() has to run again when the score or the exporter changes. The dialogs and the file
 * opener are made on the first Open and then reused.
 */
#include "ScoreEditor/EditorMenuActions.h"

#include "ScoreEditor/EditorWindowWiring.h"
#include "ScoreEditor/ScoreEditorController.h"
#include "ScoreExport/ScoreExportButton.h"
#include "Scores/QtScoreDialogs.h"
#include "Scores/ScoreFileOpener.h"
#include "Scores/ScoreLibrary.h"
#include "Scores/ScoreWindows.h"
#include "Scores/ScoresServices.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Menus/FocusedValuesRegistry.h"

#include <QWidget>

namespace qv {

EditorMenuActions::EditorMenuActions(QWidget& window, ScoreEditorController& editor,
                                     const EditorWindowWiring& wiring, WindowManager* windows,
                                     ScoreExportButton* exporter)
    : QObject(&window), window_(window), editor_(editor), wiring_(wiring), windows_(windows),
      exporter_(exporter)
{
}

// Defined here, where ScoreFileOpener is a complete type, as the unique_ptr members need for
// deletion.
EditorMenuActions::~EditorMenuActions() = default;

void EditorMenuActions::publish()
{
    if (wiring_.isClosing())
        return;
    FocusedValues values;
    values.scoreEditingActions = editor_.editingActions();
    // Starts with three empty actions; those that apply are filled in below.
    values.scoreFileActions = ScoreFileActions{{}, {}, {}};
    if (WindowManager* windows = windows_) {
        values.newDocumentAction =
            NewDocumentAction{localized("scores.new"), [windows] { ScoreWindows::openNewScore(*windows); }};
        values.scoreFileActions->open = [this] { openDocuments(); };
    }
    if (exporter_ != nullptr && !editor_.score().isEmpty())
        values.scoreFileActions->exportScore = [this] { exportScore(); };
    FocusedValuesRegistry::shared().publish(&window_, std::move(values));
}

void EditorMenuActions::setOpeningDialogs(std::unique_ptr<DocumentOpeningDialogs> dialogs)
{
    // The opener was built on *dialogs_, so it goes before the dialogs are replaced. The next Open
    // makes a new one on the new dialogs.
    opener_.reset();
    dialogs_ = std::move(dialogs);
}

void EditorMenuActions::openDocuments()
{
    if (dialogs_ == nullptr)
        dialogs_ = std::make_unique<QtScoreDialogs>(&window_);
    // The shared library, not the editor's: a bass line's editor opens scores like any other.
    if (opener_ == nullptr)
        opener_ = std::make_unique<ScoreFileOpener>(ScoreLibrary::shared(), *dialogs_,
                                                    ScoresServices::shared().routes);
    opener_->openWithPanel();
}

void EditorMenuActions::exportScore()
{
    // Tested again, since exporter_ is a QPointer and the button may have been destroyed after
    // publish() offered the action.
    if (exporter_ == nullptr)
        return;
    exporter_->setScore(editor_.score());
    exporter_->click();
}

} // namespace qv
