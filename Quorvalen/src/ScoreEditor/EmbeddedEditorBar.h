#pragma once

#include <QUuid>
#include <QWidget>

#include <functional>

class QBoxLayout;
class QLabel;

namespace qv {

class BrandButton;
class DefaultsStore;
class ScoreEditorController;
class ScoreExportButton;
class ScoreFileGroup;
class ToolbarIconButton;

// The one row of controls of an editor embedded in another screen (an editor without tool
// windows): delete or backspace, undo, cursor steps, rewind, loop and play, then the
// song-form window, the lyrics, export and save, and the last failure at the end. Where the
// row is too narrow for all of them, the file controls go onto a second line rather than
// over the others. It keeps nothing: every control is shown from the editor's state and
// calls one of its operations. [main thread]
class EmbeddedEditorBar : public QWidget {
    Q_OBJECT

public:
    // Opens a window of a group with a value; how the host shows windows.
    using OpenWindow = std::function<void(const QString& group, const QUuid& value)>;

    // `defaults` keeps the export choices; without it the row has no export button.
    EmbeddedEditorBar(ScoreEditorController& editor, DefaultsStore* defaults, OpenWindow openWindow,
                      QWidget* parent = nullptr);

    ToolbarIconButton* deleteRestButton() const { return deleteRest_; }
    ToolbarIconButton* deleteCloseButton() const { return deleteClose_; }
    ToolbarIconButton* backspaceButton() const { return backspace_; }
    ToolbarIconButton* undoButton() const { return undo_; }
    ToolbarIconButton* cursorBackButton() const { return cursorBack_; }
    ToolbarIconButton* cursorForwardButton() const { return cursorForward_; }
    ToolbarIconButton* cursorEndButton() const { return cursorEnd_; }
    ToolbarIconButton* rewindButton() const { return rewind_; }
    ToolbarIconButton* loopToggle() const { return loop_; }
    BrandButton* playButton() const { return play_; }
    BrandButton* sectionsButton() const;
    BrandButton* lyricsButton() const;
    ScoreExportButton* exportButton() const;
    BrandButton* saveButton() const;
    QLabel* errorLine() const;

    // Shows the editor's state again; also called when the player starts or stops.
    void refresh();
    // Whether the file controls stand on a line of their own, the row being too narrow.
    bool isWrapped() const { return wrapped_; }

signals:
    // The lyrics button was pressed: the host presents the lyrics sheet.
    void lyricsRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ToolbarIconButton* iconButton(const char* symbol, std::string_view key);
    void openSections();
    void arrange();

    ScoreEditorController& editor_;
    OpenWindow openWindow_;
    ToolbarIconButton* deleteRest_ = nullptr;
    ToolbarIconButton* deleteClose_ = nullptr;
    ToolbarIconButton* backspace_ = nullptr;
    ToolbarIconButton* undo_ = nullptr;
    ToolbarIconButton* cursorBack_ = nullptr;
    ToolbarIconButton* cursorForward_ = nullptr;
    ToolbarIconButton* cursorEnd_ = nullptr;
    ToolbarIconButton* rewind_ = nullptr;
    ToolbarIconButton* loop_ = nullptr;
    BrandButton* play_ = nullptr;
    ScoreFileGroup* files_ = nullptr;
    QBoxLayout* layout_ = nullptr;
    QWidget* transport_ = nullptr;
    bool wrapped_ = false;
};

} // namespace qv
