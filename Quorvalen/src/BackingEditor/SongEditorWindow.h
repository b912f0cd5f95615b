#pragma once

#include "BackingEditor/SongEditorController.h"

#include <QUuid>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QComboBox;

namespace qv {

class ChartTextSheet;
class GridEditorView;
class SectionPane;
class SessionSongPort;

// The window in which one backing song is edited: a header with the title, the undo and
// save (or, for the playing song, the meter), the song settings of a library song, the
// chord grid with the pane of the selected section, and for the playing song the row that
// applies pending edits. Closing with pending edits asks first. [main thread]
class SongEditorWindow : public QWidget {
    Q_OBJECT

public:
    // The value that opens the editor on the song the session plays.
    static const QUuid currentSongID;

    struct Services {
        SessionSongPort* session = nullptr;
        SongEditorLibrary* library = nullptr;
        // The songs a value can name.
        std::vector<BackingSong> songs;
    };

    // The window for a window-group value: the playing song, a stored song, or a new one
    // when the value names no song.
    static SongEditorWindow* make(const std::optional<QUuid>& value, Services services);
    // The same with the shared session and song library.
    static SongEditorWindow* make(const std::optional<QUuid>& value);

    ~SongEditorWindow() override;

    SongEditorController& controller() const { return *controller_; }
    GridEditorView* grid() const { return grid_; }
    SectionPane* sectionPane() const { return section_; }
    QLabel* pendingMessage() const { return pendingMessage_; }
    // Opens the chord chooser on the selected beat.
    void chooseChord(const QRect& slot);
    void openChartText();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    SongEditorWindow(SongEditorController::Mode mode, std::optional<BackingSong> stored, Services services);
    QWidget* header();
    QWidget* pendingRow();
    void refresh();
    bool askBeforeClosing();

    Services services_;
    std::unique_ptr<SongEditorQuestions> questions_;
    std::unique_ptr<SongEditorController> controller_;
    GridEditorView* grid_ = nullptr;
    SectionPane* section_ = nullptr;
    QLabel* heading_ = nullptr;
    QLabel* dot_ = nullptr;
    QLineEdit* title_ = nullptr;
    QComboBox* meter_ = nullptr;
    QWidget* undo_ = nullptr;
    QWidget* save_ = nullptr;
    QLabel* pendingMessage_ = nullptr;
    QWidget* apply_ = nullptr;
    ChartTextSheet* textSheet_ = nullptr;
    bool closing_ = false;
};

} // namespace qv
