#pragma once

#include <QObject>
#include <QUuid>

#include <functional>

class QWidget;

namespace qv {

class ScoreEditorController;
class ScorePlayer;
class WindowCloseController;

// What every window holding a score editor does around it: it is deleted once closed,
// asks before closing over unsaved changes, answers the quit guard while shown, follows
// the shared player (and lets go of it when the player goes first) and, as it closes,
// stops the editor's playback and withdraws the window's menu actions. [main thread]
class EditorWindowWiring : public QObject {
    Q_OBJECT

public:
    enum class CloseAnswer { save, discard, cancel };
    // Shows the close question and answers the button chosen; tests answer it themselves.
    using CloseQuestion = std::function<CloseAnswer(QWidget& window)>;

    // `closing` runs first when the window closes, for what the window itself lets go of.
    EditorWindowWiring(QWidget& window, ScoreEditorController& editor, ScorePlayer* player,
                       std::function<void()> closing = {});

    static CloseAnswer askWithMessageBox(QWidget& window);
    // Carries out the answer to the close question: a save that fails keeps the window and
    // its changes (the editor tells why), cancel keeps it as it is.
    static void answerClose(CloseAnswer answer, ScoreEditorController& editor, WindowCloseController& closer);

    void setCloseQuestion(CloseQuestion question) { closeQuestion_ = std::move(question); }
    // The window's key in the quit guard and among the owners of the floating tools.
    const QUuid& key() const { return key_; }
    bool isClosing() const { return closing_; }
    // The window shows: the quit guard asks this editor from now on.
    void windowShown();
    // Runs once, when the window closes or goes away, whichever comes first.
    void windowWillClose();
    // Closes the window without the close question, for an editor left with nothing to edit.
    void dismiss();

private:
    bool shouldClose();
    void askToClose();

    QWidget& window_;
    ScoreEditorController& editor_;
    std::function<void()> closingAction_;
    WindowCloseController* closer_ = nullptr;
    CloseQuestion closeQuestion_ = askWithMessageBox;
    QUuid key_ = QUuid::createUuid();
    bool closing_ = false;
};

} // namespace qv
