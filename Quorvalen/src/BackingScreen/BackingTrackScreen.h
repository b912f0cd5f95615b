#pragma once

#include "BackingScreen/ChangeClock.h"
#include "BackingScreen/ChartReading.h"

#include <QWidget>

#include <memory>
#include <optional>

class QScrollArea;
class QVBoxLayout;

namespace qv {

class AppState;
class BackingChartGridView;
class BackingFretboardPanel;
class BackingTimelineView;
class BackingTransportBar;
class PaletteManager;
class TrackScreenController;
class TrackSongRow;
class WarningLine;

// The bar and its played index that the chart grid lights; both absent while nothing plays.
struct PlayingCell {
    std::optional<std::int64_t> bar{};
    std::optional<std::int64_t> played{};

    bool operator==(const PlayingCell&) const = default;
};

// The player page of the Backing tab: the transport, the timeline, the playing fretboard
// with its options, the chart grid following the playhead and, last, the place of the sound
// panel. Space plays and stops unless a text field is being typed in. [main thread]
class BackingTrackScreen : public QWidget {
    Q_OBJECT

public:
    BackingTrackScreen(TrackScreenController& controller, const AppState& appState, PaletteManager& palette,
                       QWidget* parent = nullptr);
    ~BackingTrackScreen() override;

    BackingTransportBar* transport() const { return transport_; }
    TrackSongRow* songRow() const { return songRow_; }
    BackingTimelineView* timeline() const { return timeline_; }
    BackingFretboardPanel* fretboard() const { return fretboard_; }
    BackingChartGridView* grid() const { return grid_; }
    // The chord symbols the render could not read, shown only while there are some.
    WarningLine* unreadWarning() const { return unread_; }
    // Puts the tab's header at the top of the page, where it scrolls away with the rest.
    void setHeader(QWidget* header);
    // The place the sound panel takes at the bottom of the page; it gets the panel's widget.
    void setSoundPanel(QWidget* panel);
    // Reads the session, the cursor and the selection again.
    void refresh();

signals:
    // The song editor is asked for the current song.
    void editRequested();

protected:
    // Coming into view prepares the song without playing it and takes the keyboard.
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void showGrid(const PlayingCell& cell);
    void refreshWarning();

    TrackScreenController& controller_;
    BackingTransportBar* transport_;
    TrackSongRow* songRow_;
    BackingTimelineView* timeline_;
    BackingFretboardPanel* fretboard_;
    BackingChartGridView* grid_;
    QVBoxLayout* page_;
    WarningLine* unread_;
    QWidget* soundArea_;
    std::unique_ptr<ChangeClock<PlayingCell>> gridClock_;
};

} // namespace qv
