#pragma once

#include "BackingEditor/SongEditorController.h"

#include <QUuid>
#include <QWidget>

#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QComboBox;
class QScrollArea;
class QStackedWidget;

namespace qv {

class BackingSession;
class DefaultsStore;
class BackingSoundPanel;
class BrandSegment;
class ChartTextSheet;
class SoundCopyLink;
class GridEditorView;
class SectionPane;
class SectionSidebar;
class BackingSessionPort;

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
        BackingSessionPort* session = nullptr;
        SongEditorLibrary* library = nullptr;
        // The songs a value can name.
        std::vector<BackingSong> songs;
        // Where the private session of a library song's sound pane reads its settings.
        DefaultsStore* defaults = nullptr;
    };

    enum class Pane { grid, sound };

    // The window for a window-group value: the playing song, a stored song, or a new one
    // when the value names no song.
    static SongEditorWindow* make(const std::optional<QUuid>& value, Services services);
    // The same with the shared session and song library.
    static SongEditorWindow* make(const std::optional<QUuid>& value);

    ~SongEditorWindow() override;

    SongEditorController& controller() const { return *controller_; }
    GridEditorView* grid() const { return grid_; }
    SectionPane* sectionPane() const { return section_; }
    SectionSidebar* sidebar() const { return sidebar_; }
    QLabel* pendingMessage() const { return pendingMessage_; }
    BrandSegment* paneSwitch() const { return paneSwitch_; }
    Pane pane() const;
    void showPane(Pane pane);
    // The sound panel while the sound pane is shown.
    BackingSoundPanel* soundPanel() const { return soundPanel_; }
    // The session the sound pane edits: the playing one for the playing song, a private
    // copy for a library song.
    BackingSession& soundSession() const;
    // Opens the chord chooser on the selected beat.
    void chooseChord(const QRect& slot);
    void openChartText();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    SongEditorWindow(SongEditorController::Mode mode, std::optional<BackingSong> stored, Services services);
    QWidget* header();
    QWidget* pendingRow();
    QWidget* paneRow();
    QWidget* gridPane(const QString& windowID);
    DefaultsStore& defaults() const;
    void refresh();
    bool askBeforeClosing();

    Services services_;
    std::unique_ptr<SongEditorQuestions> questions_;
    std::unique_ptr<SongEditorController> controller_;
    GridEditorView* grid_ = nullptr;
    SectionPane* section_ = nullptr;
    SectionSidebar* sidebar_ = nullptr;
    QLabel* heading_ = nullptr;
    QLabel* dot_ = nullptr;
    QLineEdit* title_ = nullptr;
    QComboBox* meter_ = nullptr;
    QWidget* undo_ = nullptr;
    QWidget* save_ = nullptr;
    QLabel* pendingMessage_ = nullptr;
    QWidget* apply_ = nullptr;
    ChartTextSheet* textSheet_ = nullptr;
    BrandSegment* paneSwitch_ = nullptr;
    QStackedWidget* panes_ = nullptr;
    QScrollArea* soundScroll_ = nullptr;
    BackingSoundPanel* soundPanel_ = nullptr;
    std::unique_ptr<BackingSession> soundCopy_;
    SoundCopyLink* soundLink_ = nullptr;
    bool closing_ = false;
};

} // namespace qv
