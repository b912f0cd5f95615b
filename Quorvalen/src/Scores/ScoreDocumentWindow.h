#pragma once

#include "QuorvalenModels/Score/Score.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace qv {

class DefaultsStore;
class ScoreExportButton;
class ScoreLibrary;
class ScorePlaybackBar;
class ScorePlayer;
class ScorePlayheadClock;

// The "score-reader" window of one score of the library: its title, its facts, its
// notation and, with a player, the transport that plays it with a moving playhead (Space
// plays and pauses). A window whose score is not (any longer) in the library closes. With
// the defaults store at hand it offers the export of its score, and with an edit action
// a button that opens the score in its editor. [main thread]
class ScoreDocumentWindow : public QWidget {
    Q_OBJECT

public:
    using NotationView = std::function<QWidget*(const Score&, QWidget* parent)>;

    struct Playback {
        ScorePlayer* player = nullptr;
        const ScorePlayheadClock* clock = nullptr;
    };

    ScoreDocumentWindow(ScoreLibrary& library, const Uuid& id, NotationView notationView,
                        QWidget* parent = nullptr);
    // Without a defaults store the window has no export button.
    ScoreDocumentWindow(ScoreLibrary& library, const Uuid& id, NotationView notationView, Playback playback,
                        DefaultsStore* defaults = nullptr, QWidget* parent = nullptr);
    ~ScoreDocumentWindow() override;

    const Uuid& scoreID() const { return id_; }
    ScorePlaybackBar* playbackBar() const { return playbackBar_; }
    QWidget* notation() const { return notation_; }
    ScoreExportButton* exportButton() const { return exportButton_; }
    QPushButton* editButton() const { return editButton_; }
    // Adds the button that opens the score in its editor.
    void setEditAction(std::function<void(const Score&)> edit);
    // The library's score; null once it is gone.
    const Score* score() const;

private:
    void refresh();
    void closeLater();

    ScoreLibrary& library_;
    Uuid id_;
    NotationView notationView_;
    std::optional<std::int64_t> shownModified_;
    QLabel* title_;
    QLabel* facts_;
    QVBoxLayout* content_;
    QWidget* notation_ = nullptr;
    Playback playback_;
    // The player may go before a window that is still open when the application quits.
    QPointer<ScorePlayer> player_;
    ScorePlaybackBar* playbackBar_ = nullptr;
    DefaultsStore* defaults_;
    ScoreExportButton* exportButton_ = nullptr;
    QPushButton* editButton_ = nullptr;
};

} // namespace qv
