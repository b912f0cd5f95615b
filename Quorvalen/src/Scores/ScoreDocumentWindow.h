#pragma once

#include "QuorvalenModels/Score/Score.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QVBoxLayout;

namespace qv {

class DefaultsStore;
class ScoreExportButton;
class ScoreLibrary;
class ScorePlaybackBar;
class ScorePlayer;
class ScorePlayheadClock;

// The window of one score of the library: its title, its facts, its notation and, with
// a player, the transport that plays it with a moving playhead (Space plays and pauses).
// As the "score-editor" window it counts the score as being edited while it is
// open; on a pending new score it first asks for the strings and keeps the new
// empty score to itself: the library gets it once it has notes. A window whose
// score is neither its own unsaved one nor (any longer) in the library closes. With the defaults store at
// hand it offers the export of its score. [main thread]
class ScoreDocumentWindow : public QWidget {
    Q_OBJECT

public:
    enum class Role { reader, editor };
    using NotationView = std::function<QWidget*(const Score&, QWidget* parent)>;

    struct Playback {
        ScorePlayer* player = nullptr;
        const ScorePlayheadClock* clock = nullptr;
    };

    ScoreDocumentWindow(ScoreLibrary& library, const Uuid& id, Role role, NotationView notationView,
                        QWidget* parent = nullptr);
    // Without a defaults store the window has no export button.
    ScoreDocumentWindow(ScoreLibrary& library, const Uuid& id, Role role, NotationView notationView,
                        Playback playback, DefaultsStore* defaults = nullptr, QWidget* parent = nullptr);
    ~ScoreDocumentWindow() override;

    const Uuid& scoreID() const { return id_; }
    ScorePlaybackBar* playbackBar() const { return playbackBar_; }
    QWidget* notation() const { return notation_; }
    ScoreExportButton* exportButton() const { return exportButton_; }
    // The new empty score of the strings the user chose, kept in this window only.
    void createNewScore(const Tuning& tuning);
    // Takes the edited score: saved in the library, unless it is a new score that is
    // still empty, which stays unsaved.
    void keep(const Score& edited);
    // The score shown: the library's, else the new one not saved yet; null when neither.
    const Score* score() const;
    bool isUnsaved() const;

private:
    void refresh();
    void closeLater();

    ScoreLibrary& library_;
    Uuid id_;
    Role role_;
    std::optional<Score> unsaved_;
    NotationView notationView_;
    bool counted_ = false;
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
};

// A new written score for a tuning, empty, titled by default.
Score makeNewScore(const Uuid& id, const Tuning& tuning, Timestamp now);

} // namespace qv
