#pragma once

#include "BackingLibrary/CarnetEntries.h"
#include "BackingScreen/TrackSong.h"

#include <QWidget>

#include <memory>
#include <string>

class QStackedWidget;

namespace qv {

class AppState;
class BackingCarnetView;
class BackingSession;
class BackingSongLibrary;
class BackingTrackScreen;
class BrandSegment;
class DefaultsStore;
class PaletteManager;
class SessionPlayhead;
class TrackScreenController;

// The Backing tab: its title and the switch between the player and the song notebook,
// remembered by the session. An entry opened in the notebook plays on the player, once the
// user agrees to drop unsaved changes of the song there. [main thread]
class BackingTab : public QWidget {
    Q_OBJECT

public:
    BackingTab(BackingSession& session, BackingSongLibrary& library, DefaultsStore& defaults,
               const AppState& appState, PaletteManager& palette,
               std::unique_ptr<TrackSongQuestions> questions = nullptr, QWidget* parent = nullptr);
    ~BackingTab() override;

    BrandSegment* modeSwitch() const { return mode_; }
    BackingCarnetView* notebook() const { return notebook_; }
    BackingTrackScreen* screen() const { return screen_; }
    TrackSong& song() const { return *song_; }
    TrackScreenController& controller() const { return *controller_; }

    // Shows the player (false) or the notebook (true).
    void showNotebook(bool shows);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void playEntry(const carnet::Entry& entry);

    BackingSession& session_;
    std::unique_ptr<TrackSongQuestions> questions_;
    std::unique_ptr<SessionPlayhead> playhead_;
    std::unique_ptr<TrackSong> song_;
    std::unique_ptr<TrackScreenController> controller_;
    QWidget* background_;
    BrandSegment* mode_;
    QStackedWidget* pages_;
    BackingCarnetView* notebook_;
    BackingTrackScreen* screen_;
};

} // namespace qv
