#pragma once

#include "BackingEditor/SongEditorController.h"
#include "BackingEditor/SongEditorSession.h"
#include "BackingWidgets/AccentDot.h"

#include <QUuid>
#include <QWidget>

#include <functional>

#include <memory>
#include <optional>

class QAbstractButton;
class QLabel;
class QLineEdit;
class QScrollArea;
class QStackedWidget;

namespace qv {

class BackingDropdown;
class BackingSession;
class BackingSongLibrary;
class DefaultsStore;
class BackingSoundPanel;
class BrandSectionLabel;
class BrandSegment;
class ChartTextSheet;
class SoundCopyLink;
class GridEditorView;
class SectionPane;
class SectionSidebar;
class SongSettingsRow;
struct ScoreEditingActions;

// The window in which one backing song is edited: a header with the title, the undo and
// save (or, for the playing song, the meter), the song settings of a library song, the
// chord grid with the pane of the selected section, and for the playing song the row that
// applies pending edits. While it is active it offers the menu bar its chart commands and
// a new song. Closing with pending edits asks first. [main thread]
class SongEditorWindow : public QWidget {
    Q_OBJECT

public:
    // The value that opens the editor on the song the session plays.
    static const QUuid currentSongID;

    struct Services {
        BackingSession* session = nullptr;
        BackingSongLibrary* library = nullptr;
        // The songs a value can name.
        std::vector<BackingSong> songs;
        // Where the private session of a library song's sound pane reads its settings.
        DefaultsStore* defaults = nullptr;
        // Opens another editor on a new song; none: the menu bar offers no new song.
        std::function<void()> openNewSong;
        // Opens the bass-line editor on one of the user's lines; none: the song's custom line
        // opens no editor.
        std::function<void(const Uuid&)> openBassLine;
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
    QLineEdit* titleField() const { return title_; }
    QAbstractButton* undoButton() const { return undo_; }
    // The dot beside the heading, lit while the song has changes.
    QWidget* modifiedDot() const { return dot_; }
    QAbstractButton* saveButton() const { return save_; }
    // The pending row's Apply, playing song only.
    QAbstractButton* applyButton() const { return apply_; }
    BackingDropdown* meterMenu() const { return meter_; }
    SongSettingsRow* settings() const { return settings_; }
    // What the window offers the menu bar's Edit and note menus.
    ScoreEditingActions editingActions() const;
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
    // A click that no control takes gives the keyboard back to the chart.
    void mousePressEvent(QMouseEvent* event) override;

private:
    SongEditorWindow(SongEditorController::Mode mode, std::optional<BackingSong> stored, Services services);
    QWidget* headerBlock();
    QWidget* header();
    QWidget* pendingRow();
    QWidget* paneRow();
    QWidget* gridPane(const QString& windowID);
    DefaultsStore& defaults() const;
    void refresh();
    // Brings the selected section's first bars into view when another section is chosen.
    void revealBars();
    void publishActions();
    bool askBeforeClosing();

    Services services_;
    std::unique_ptr<SongEditorQuestions> questions_;
    std::unique_ptr<BackingSongEditing> sessionSong_;
    std::unique_ptr<SongEditorController> controller_;
    GridEditorView* grid_ = nullptr;
    SectionPane* section_ = nullptr;
    SectionSidebar* sidebar_ = nullptr;
    QScrollArea* gridScroll_ = nullptr;
    std::optional<std::int64_t> shownBlock_;
    BrandSectionLabel* heading_ = nullptr;
    AccentDot* dot_ = nullptr;
    QLineEdit* title_ = nullptr;
    BackingDropdown* meter_ = nullptr;
    QAbstractButton* undo_ = nullptr;
    QAbstractButton* save_ = nullptr;
    SongSettingsRow* settings_ = nullptr;
    QLabel* pendingMessage_ = nullptr;
    QAbstractButton* apply_ = nullptr;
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
