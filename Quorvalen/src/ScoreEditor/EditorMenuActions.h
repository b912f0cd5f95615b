#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

class QWidget;

namespace qv {

class DocumentOpeningDialogs;
class EditorWindowWiring;
class ScoreEditorController;
class ScoreExportButton;
class ScoreFileOpener;
class WindowManager;

// What a window holding a score editor offers the menu bar while it is active, whichever
// library its score belongs to: the editing record; New, a fresh score in an editor window
// of its own; Open, the chosen files read into the application's shared library and shown
// in reader windows (never into the edited score's library); Export, through the window's
// export button, while the score has notes. Nothing is published once the window closes.
// [main thread]
class EditorMenuActions : public QObject {
    Q_OBJECT

public:
    // Without `windows` there is no New and no Open; without `exporter`, no Export.
    EditorMenuActions(QWidget& window, ScoreEditorController& editor, const EditorWindowWiring& wiring,
                      WindowManager* windows, ScoreExportButton* exporter);
    ~EditorMenuActions() override;

    // Publishes the values for the editor's current state; called on each of its changes.
    void publish();
    // Replaces the open panel and the alerts of opening (tests script them).
    void setOpeningDialogs(std::unique_ptr<DocumentOpeningDialogs> dialogs);

private:
    void openDocuments();
    void exportScore();

    QWidget& window_;
    ScoreEditorController& editor_;
    const EditorWindowWiring& wiring_;
    WindowManager* windows_;
    QPointer<ScoreExportButton> exporter_;
    std::unique_ptr<DocumentOpeningDialogs> dialogs_;
    std::unique_ptr<ScoreFileOpener> opener_;
};

} // namespace qv
