#pragma once

#include <QString>
#include <QUuid>

#include <functional>
#include <utility>
#include <vector>

namespace qv {

// The question asked before quitting over unsaved score editors.
struct QuitAlert {
    QString message;
    QString informativeText;
    QString saveButton;    // default button (Return)
    QString discardButton; // destructive
    QString cancelButton;  // Escape
};

enum class QuitAlertAnswer { save, discard, cancel };

// Shows the alert modally and answers the button chosen.
using QuitAlertPresenter = std::function<QuitAlertAnswer(const QuitAlert&)>;

// Keeps the application from quitting over unsaved score edits without asking.
// Score editor windows register while they are open; before quitting, reply()
// asks one question for every editor with unsaved changes: save them all, discard
// them or cancel the quit.
// [main thread]
class ScoreQuitGuard {
public:
    struct Editor {
        std::function<QString()> title;
        std::function<bool()> hasUnsavedChanges;
        // Saves the document; false when saving failed.
        std::function<bool()> save;
    };

    enum class Reply { terminateNow, cancel };

    // The registry of the running application.
    static ScoreQuitGuard& shared();

    // Registers (or replaces) the editor kept under `key`.
    void registerEditor(const QUuid& key, Editor editor);
    void unregisterEditor(const QUuid& key);
    std::size_t editorCount() const { return editors_.size(); }

    // Asks every editor once whether it has changes; with none, quits at once.
    // Otherwise shows the alert: save saves each changed editor once (all of them,
    // even after a failure) and quits only when every save succeeded; discard
    // quits; anything else cancels.
    Reply reply(const QuitAlertPresenter& present) const;

    // The alert as the application shows it (a modal message box).
    static QuitAlertAnswer presentMessageBox(const QuitAlert& alert);

private:
    static QuitAlert makeAlert(const std::vector<const Editor*>& changed);

    std::vector<std::pair<QUuid, Editor>> editors_;
};

} // namespace qv
