#pragma once

#include "QuorvalenModels/Engraving/TranscriptionDisplay.h"
#include "QuorvalenModels/Score/Score.h"
#include "ScoreReader/ReaderDocuments.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QMessageBox;
class QScrollArea;
class QVBoxLayout;

namespace qv {

class BrandButton;
class DefaultsStore;
class ReaderControlRow;
class ReaderPageAccessible;
class ScoreExportButton;
class ScoreLibrary;
class ScorePlaybackBar;
class ScorePlayer;
class ScorePlayheadClock;
class SongStrip;
class StoredDisplay;

// The "score-reader" window of one score of the library, read full-window: the control
// row (play and stop, rewind, loop, title and facts, notation, drums, edit) above the
// page, the timeline under it, all in one column that scrolls. It follows the library live:
// a save shows at once and keeps the transport; a score that leaves the library closes the
// window. It has the keyboard from the start: space plays and stops, also after a click
// anywhere in the window; Ctrl+W closes it. Its frame is remembered, one frame for every
// reader. [main thread]
class ScoreReaderWindow : public QWidget {
    Q_OBJECT

public:
    using NotationView = std::function<QWidget*(const Score&, QWidget* parent)>;

    struct Playback {
        ScorePlayer* player = nullptr;
        const ScorePlayheadClock* clock = nullptr;
    };

    // The smallest content the window may be resized to.
    static constexpr QSize minimumContent{720, 420};

    ScoreReaderWindow(ScoreLibrary& library, const Uuid& id, NotationView notationView,
                      QWidget* parent = nullptr);
    // Without a defaults store the window has no export button and remembers no choice.
    ScoreReaderWindow(ScoreLibrary& library, const Uuid& id, NotationView notationView, Playback playback,
                      DefaultsStore* defaults = nullptr, QWidget* parent = nullptr);
    ~ScoreReaderWindow() override;

    const Uuid& scoreID() const { return id_; }
    ScorePlaybackBar* playbackBar() const { return playbackBar_; }
    ReaderControlRow& controls() const { return *controls_; }
    // The song in playing order; hidden for a score without sections or navigation marks.
    SongStrip& songStrip() const { return *songStrip_; }
    // The line shown instead of the page for a score without notes.
    QLabel* blankLine() const { return blank_; }
    // The page as assistive technology meets it; none without a player.
    ReaderPageAccessible* spokenPage() const { return spokenPage_; }
    // The playhead in written time: the player's position while it plays this score, the
    // still playhead while it shows, none otherwise.
    std::optional<double> writtenPlayhead() const;
    QWidget* notation() const { return notation_; }
    // The window's scroll view, holding the control row, the page and what lies under it.
    QScrollArea* scrollArea() const { return scroll_; }
    // The export runner: no face of its own, the File menu's Export clicks it.
    ScoreExportButton* exportButton() const { return exportButton_; }
    BrandButton* editButton() const;
    TranscriptionDisplay display() const { return display_; }
    // Adds the button that opens the score in its editor.
    void setEditAction(std::function<void(const Score&)> edit);
    // The library's score; null once it is gone.
    const Score* score() const;
    // What the File menu's New, Open and Import do while this window is in front.
    void setDocuments(ReaderDocuments documents);
    // File > Import: a refused import is told in an alert, a new score opens its reader.
    void importScore();
    // The refusal the import alert shows; none once it is dismissed.
    const std::optional<QString>& importRefusal() const { return importRefusal_; }
    QMessageBox* importAlert() const { return importAlert_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void refresh();
    void refreshControls();
    void followClock();
    // Moves the playhead to the note under a written time, at its first played time.
    void seekWritten(double written);
    void closeGone();
    void chooseDisplay(TranscriptionDisplay display);
    void showDisplay(TranscriptionDisplay display);
    void relayoutDrums();
    void showDrums(bool shown);
    void showNotation(const Score& score);
    void publishActions(const Score& score);
    QMessageBox* alert(const QString& title, const QString& message);

    ScoreLibrary& library_;
    Uuid id_;
    NotationView notationView_;
    std::optional<std::int64_t> shownModified_;
    ReaderControlRow* controls_;
    QScrollArea* scroll_;
    QVBoxLayout* content_;
    QVBoxLayout* page_;
    QWidget* notation_ = nullptr;
    // The plate the notation lies on.
    QWidget* panel_ = nullptr;
    SongStrip* songStrip_;
    QLabel* blank_ = nullptr;
    ReaderPageAccessible* spokenPage_ = nullptr;
    Playback playback_;
    // The player may go before a window that is still open when the application quits.
    QPointer<ScorePlayer> player_;
    ScorePlaybackBar* playbackBar_ = nullptr;
    DefaultsStore* defaults_;
    ScoreExportButton* exportButton_ = nullptr;
    std::function<void(const Score&)> edit_;
    ReaderDocuments documents_;
    std::optional<QString> importRefusal_;
    QMessageBox* importAlert_ = nullptr;
    StoredDisplay* storedDisplay_ = nullptr;
    TranscriptionDisplay display_ = TranscriptionDisplay::both;
    bool closing_ = false;
    bool shownOnce_ = false;
};

} // namespace qv
