#pragma once

#include "ScoreEditor/EditorWindowWiring.h"
#include "ScoreEditor/ScoreEditorController.h"

#include <QPointer>
#include <QUuid>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QLabel;

namespace qv {

class DefaultsStore;
class EditorMenuActions;
class GridPanelHost;
class StoredFlag;
class ToolsHeader;
class ToolPanelHost;
class ScoreEditorCanvas;
class BrandButton;
class ScoreFileGroup;
class ScorePlayer;
class ScorePlayheadClock;
class WindowManager;

// The "score-editor" window: the editor's header rows, its canvas in an inset panel and
// the regions of the tool panels and the timeline. It asks before closing with unsaved
// changes, answers the quit guard while open, closes when its saved score is deleted from
// the library (unless its id was reserved for a new score), counts its score among the scores being
// edited (a new score too, from the moment it shows), publishes the editing, new-document
// and file actions for the menu bar, and keeps its frame under "editor". [main thread]
class ScoreEditorWindow : public QWidget {
    Q_OBJECT

public:
    using CloseAnswer = EditorWindowWiring::CloseAnswer;
    using CloseQuestion = EditorWindowWiring::CloseQuestion;

    struct Services {
        DefaultsStore* defaults = nullptr;         // none: no frame memory
        ScorePlayer* player = nullptr;             // none: playback is off
        const ScorePlayheadClock* clock = nullptr; // none: no moving playhead
        WindowManager* windows = nullptr;          // none: no new score or reader windows
        // The backing-track button, for scores of the application's library; none: absent.
        std::function<QWidget*(ScoreEditorController& editor, QWidget* parent)> backTrack;
    };

    ScoreEditorWindow(std::unique_ptr<ScoreEditorController> editor, Services services,
                      QWidget* parent = nullptr);
    ~ScoreEditorWindow() override;

    // The window for a "score-editor" value: the library's score, or a new score when
    // the id was reserved for one; null when the id resolves to nothing.
    static ScoreEditorWindow* open(ScoreLibrary& library, const Uuid& id, Services services);

    ScoreEditorController& editor() const { return *editor_; }
    ScoreEditorCanvas* canvas() const { return canvas_; }
    ToolPanelHost* palettes() const { return palettes_; }
    ToolPanelHost* fretboards() const { return fretboards_; }
    GridPanelHost* gridPanel() const { return grid_; }
    ToolsHeader* toolsHeader() const { return toolsHeader_; }
    QLabel* notice() const { return notice_; }
    void setCloseQuestion(CloseQuestion question) { wiring_->setCloseQuestion(std::move(question)); }

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildLayout();
    QWidget* fretboardBody();
    void refresh();
    void placePanels();
    void windowWillClose();
    void scoreLeftLibrary();
    void chooseStringsLater();

    std::unique_ptr<ScoreEditorController> editor_;
    Services services_;
    ScoreEditorCanvas* canvas_ = nullptr;
    QLabel* notice_ = nullptr;
    ScoreFileGroup* files_ = nullptr;
    BrandButton* firstSections_ = nullptr;
    ToolPanelHost* palettes_ = nullptr;
    ToolPanelHost* fretboards_ = nullptr;
    GridPanelHost* grid_ = nullptr;
    ToolsHeader* toolsHeader_ = nullptr;
    StoredFlag* lyricsLane_ = nullptr;
    StoredFlag* drums_ = nullptr;
    // Stands still for the timeline when no player clock is given.
    ScorePlayheadClock* idleClock_ = nullptr;
    EditorWindowWiring* wiring_ = nullptr;
    EditorMenuActions* menuActions_ = nullptr;
    std::optional<Uuid> countedID_;
    // The id the window was opened on, which decides whether it outlives its score.
    Uuid openedID_;
    // The user has been told that the lines cannot be laid out; the window is closing.
    bool toldTooLarge_ = false;
};

} // namespace qv
