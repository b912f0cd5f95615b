#pragma once

#include "ScoreEditor/EditorWindowWiring.h"

#include "QuorvalenModels/Storage/Uuid.h"

#include <QUuid>
#include <QWidget>

#include <memory>

namespace qv {

class BackingBassLineStore;
class BackingSession;
class CompactHeader;
class DefaultsStore;
class EditorMenuActions;
class EmbeddedEditorBar;
class ScoreEditorCanvas;
class ScoreEditorController;
class ScorePlayer;
class ScorePlayheadClock;
class StoredFlag;
class WindowManager;

// The "backing-bass-line" window: the score editor on one custom bass line, embedded with
// its single header row, its palette column beside the canvas and its one row of controls
// at the bottom, saving into the bass-line library so that the song plays the line from
// its next render. It asks before closing over unsaved changes, answers the quit guard
// while open and offers the menu bar what the editor window offers, its Open reading into
// the application's shared library. [main thread]
class BackingBassLineEditorWindow : public QWidget {
    Q_OBJECT

public:
    using CloseAnswer = EditorWindowWiring::CloseAnswer;
    using CloseQuestion = EditorWindowWiring::CloseQuestion;

    struct Services {
        DefaultsStore* defaults = nullptr;         // none: no export choices kept
        ScorePlayer* player = nullptr;             // none: playback is off
        const ScorePlayheadClock* clock = nullptr; // none: no moving playhead
        WindowManager* windows = nullptr;          // none: no song-form window, no New or Open
    };

    // The group the app's windows keep these windows under, one a line.
    static QString windowGroup() { return QStringLiteral("backing-bass-line"); }
    // Brings up the window of line `id` among the app's windows.
    static void showLine(WindowManager& windows, const Uuid& id);

    // The editor on line `id`: the saved line, else the one prepared for it, else a new line
    // made from the session's song in the standard tuning.
    static BackingBassLineEditorWindow* open(BackingBassLineStore& store, const BackingSession& session,
                                             const Uuid& id, Services services);

    BackingBassLineEditorWindow(std::unique_ptr<ScoreEditorController> editor, Services services,
                                QWidget* parent = nullptr);
    ~BackingBassLineEditorWindow() override;

    ScoreEditorController& editor() const { return *editor_; }
    CompactHeader* header() const { return header_; }
    EmbeddedEditorBar* bar() const { return bar_; }
    ScoreEditorCanvas* canvas() const { return canvas_; }
    EditorMenuActions* menuActions() const { return menuActions_; }
    void setCloseQuestion(CloseQuestion question) { wiring_->setCloseQuestion(std::move(question)); }

    // The window is never made smaller than this on either side.
    static constexpr int smallestSide = 720;
    // The height of the fretboard area under the canvas, and the width of the palette's content.
    static constexpr int fretboardHeight = 178;
    static constexpr int paletteWidth = 202;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildLayout();
    QWidget* rightColumn();
    void refresh();

    std::unique_ptr<ScoreEditorController> editor_;
    Services services_;
    EditorWindowWiring* wiring_ = nullptr;
    EditorMenuActions* menuActions_ = nullptr;
    CompactHeader* header_ = nullptr;
    EmbeddedEditorBar* bar_ = nullptr;
    ScoreEditorCanvas* canvas_ = nullptr;
    StoredFlag* drums_ = nullptr;
    ScorePlayheadClock* idleClock_ = nullptr;
};

} // namespace qv
