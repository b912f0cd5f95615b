#pragma once

#include "Backing/CarnetEntries.h"
#include "BackingLibrary/BackingFileActions.h"
#include "BackingLibrary/UnsavedSongQuestion.h"
#include "Shell/Menus/FocusedValues.h"

#include "QuorvalenBacking/Library/SongExport.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMessageBox;
class QStackedWidget;
class QVBoxLayout;

namespace qv {

class AppState;
class BackingCarnetView;
class BackingSoundPanel;
class BackingSession;
class BackingSongLibrary;
class BackingTrackScreen;
class BrandSegment;
class DefaultsStore;
class FloatingSoundWindow;
class PaletteManager;
class Score;
class ScoreLibrary;
class TrackScreenController;

// The Backing tab: its title and the switch between the player and the song notebook,
// remembered by the session. An entry opened in the notebook plays on the player, once the
// user agrees to drop unsaved edits of the song there. [main thread]
class BackingTab : public QWidget {
    Q_OBJECT

public:
    BackingTab(BackingSession& session, BackingSongLibrary& library, DefaultsStore& defaults,
               const AppState& appState, PaletteManager& palette,
               std::unique_ptr<UnsavedSongQuestion> question = nullptr, QWidget* parent = nullptr);
    ~BackingTab() override;

    BrandSegment* modeSwitch() const { return mode_; }
    // The title and the mode switch, on top of whichever page shows.
    QWidget* header() const { return header_; }
    BackingCarnetView* notebook() const { return notebook_; }
    BackingTrackScreen* screen() const { return screen_; }
    TrackScreenController& controller() const { return *controller_; }

    // Shows the player (false) or the notebook (true).
    void showNotebook(bool shows);

    // Where the playing song goes as a score: the score library, the bass lines its custom
    // line comes from, whether a score is open in an editor, and the editor that opens the
    // written score. Until it is given the sound panel offers no such button.
    struct ScoreBridge {
        ScoreLibrary* scores = nullptr;
        const ScoreLibrary* bassLines = nullptr;
        std::function<bool(const Uuid&)> isOpenInEditor{};
        std::function<void(const Score&)> openInEditor{};
        // Scores brought in with songs open in readers.
        std::function<void(const Score&)> openInReader{};
    };
    void setScoreBridge(ScoreBridge bridge);
    // Where the sound panels' custom bass line opens its editor.
    void setBassLineEditor(std::function<void(const Uuid&)> open);
    BackingSoundPanel* soundPanel() const { return sound_; }
    FloatingSoundWindow* soundWindow() const { return soundWindow_; }

    // What the menu bar offers while the tab is in front: save and select-all, delete of the
    // songs chosen in the notebook, the File menu's open, import and export, and a new song.
    FocusedValues menuValues();
    // Loads the last of the songs a file command brought in and shows the player; the
    // scores it brought in open in readers.
    void openImported(const BackingFileActions::Imported& imported);
    // The songs chosen in the notebook while it shows, else the song as it plays now.
    std::vector<BackingSong> songsToExport() const;
    // Asked which form the exported songs take; none: cancelled. Tests answer it.
    void setExportFormatChoice(std::function<std::optional<songexport::Format>(std::size_t count)> choose)
    {
        chooseFormat_ = std::move(choose);
    }

signals:
    // The song editor is asked for a new song.
    void newSongRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void openEntry(const carnet::Entry& entry);
    // Shows the page of the session's mode; the sound window follows the player.
    void showMode();
    // Puts the title and the mode switch where the page shown wants them.
    void placeHeader(bool notebook);
    // Lets a sound panel light the brass that plays now and, once the bridge is given, turn
    // the song into a score.
    void preparePanel(BackingSoundPanel& panel);

    QWidget* makeToScoresButton();
    void publishMenuValues();
    void exportSongs();
    void openReaders(const std::vector<Score>& scores);
    void showLibraryError();

    BackingSession& session_;
    BackingSongLibrary& library_;
    const AppState& appState_;
    std::unique_ptr<UnsavedSongQuestion> question_;
    ScoreBridge bridge_{};
    std::function<void(const Uuid&)> openBassLine_{};
    std::vector<BackingSong> carnetChosen_{};
    std::function<std::optional<songexport::Format>(std::size_t)> chooseFormat_{};
    std::unique_ptr<TrackScreenController> controller_;
    QWidget* background_;
    QWidget* header_;
    QVBoxLayout* column_;
    BrandSegment* mode_;
    QStackedWidget* pages_;
    BackingCarnetView* notebook_;
    BackingTrackScreen* screen_;
    BackingSoundPanel* sound_;
    FloatingSoundWindow* soundWindow_;
    QPointer<QMessageBox> libraryAlert_;
};

} // namespace qv
