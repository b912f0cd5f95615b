#pragma once

#include "ScoreEditor/ScoreEditorWindow.h"

#include <QUuid>
#include <QWidget>

#include <memory>

namespace qv {

class BackingBassLineStore;
class BackingSession;
class DefaultsStore;
class EmbeddedEditorBar;
class ScoreEditorCanvas;
class ScoreEditorView;
class ScorePlayer;
class ScorePlayheadClock;
class WindowCloseController;
class WindowManager;

// The "backing-bass-line" window: the score editor on one custom bass line, embedded with
// its one row of controls, saving into the bass-line library so that the song plays the line
// from its next render. It asks before closing over unsaved changes and answers the quit
// guard while open. [main thread]
class BackingBassLineEditorWindow : public QWidget {
    Q_OBJECT

public:
    using CloseAnswer = ScoreEditorWindow::CloseAnswer;
    using CloseQuestion = ScoreEditorWindow::CloseQuestion;

    struct Services {
        DefaultsStore* defaults = nullptr;         // none: no export choices kept
        ScorePlayer* player = nullptr;             // none: playback is off
        const ScorePlayheadClock* clock = nullptr; // none: no moving playhead
        WindowManager* windows = nullptr;          // none: no song-form window
    };

    // The editor on line `id`: the saved line, else the one prepared for it, else a new line
    // made from the session's song in the standard tuning.
    static BackingBassLineEditorWindow* open(BackingBassLineStore& store, const BackingSession& session,
                                             const Uuid& id, Services services);

    BackingBassLineEditorWindow(std::unique_ptr<ScoreEditorView> editor, Services services,
                                QWidget* parent = nullptr);
    ~BackingBassLineEditorWindow() override;

    ScoreEditorView& editor() const { return *editor_; }
    EmbeddedEditorBar* bar() const { return bar_; }
    ScoreEditorCanvas* canvas() const { return canvas_; }
    void setCloseQuestion(CloseQuestion question) { closeQuestion_ = std::move(question); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildLayout();
    QWidget* fretboardBody();
    void refresh();
    bool shouldClose();
    void askToClose();
    void windowWillClose();

    std::unique_ptr<ScoreEditorView> editor_;
    Services services_;
    EmbeddedEditorBar* bar_ = nullptr;
    ScoreEditorCanvas* canvas_ = nullptr;
    ScorePlayheadClock* idleClock_ = nullptr;
    WindowCloseController* closeController_ = nullptr;
    CloseQuestion closeQuestion_ = ScoreEditorWindow::askWithMessageBox;
    QUuid quitKey_ = QUuid::createUuid();
    bool closing_ = false;
};

} // namespace qv
