#pragma once

#include "BackingLibrary/BackingScoreBridge.h"
#include "BassLines/BackingActionButton.h"

#include "QuorvalenDesign/BrandButton.h"

#include <functional>
#include <memory>
#include <optional>

class QGraphicsOpacityEffect;

namespace qv {

class BackingSongLibrary;
class ScoreLibrary;

// The questions of the two bridge buttons, so that they can be answered in tests.
// [main thread]
class BridgeDialogs {
public:
    enum class Answer { replace, copy, cancel };

    virtual ~BridgeDialogs() = default;
    // The other end exists already: replace it, make a copy beside it, or do nothing.
    virtual Answer askLinked(const QString& linkedTitle, const QString& message) = 0;
    // A score to replace is open in an editor window.
    virtual void refuseEditing() = 0;
};

// The Qt form of the questions: a confirmation over the button's window.
std::unique_ptr<BridgeDialogs> makeQtBridgeDialogs(QWidget* parent);

// On a score: makes the score's backing song (asking first when a song is linked to it),
// and hands it over to be played in the Backing tab. Disabled, with the reason as its
// tooltip, for a score without chords or in a metre the band cannot play.
// [main thread]
class ScoreToBackTrackButton : public BrandButton {
    Q_OBJECT

public:
    ScoreToBackTrackButton(BackingSongLibrary& songs, ScoreLibrary& bassLines,
                           std::function<bridge::Band()> band,
                           std::unique_ptr<BridgeDialogs> dialogs = nullptr, QWidget* parent = nullptr);

    void setScore(const Score& score);
    // What a press does; the made song when one was stored.
    std::optional<BackingSong> press();

signals:
    // The stored song of the score, for the session to load and the Backing tab to show.
    void songMade(const BackingSong& song);

private:
    void refresh();

    BackingSongLibrary& songs_;
    ScoreLibrary& bassLines_;
    std::function<bridge::Band()> band_;
    std::unique_ptr<BridgeDialogs> dialogs_;
    std::optional<Score> score_;
};

// On the backing song being played: writes it as a score (asking first when its linked score
// exists), records the link on the saved song, and hands the score over to be opened in an
// editor. Disabled, and dimmed, for a song that was never saved.
// [main thread]
class BackingToScoresButton : public BackingActionButton {
    Q_OBJECT

public:
    static constexpr double disabledOpacity = 0.45;

    struct Song {
        // The song as saved in the library; none when the playing song was never saved.
        std::optional<BackingSong> saved;
        // The song as it plays now, unsaved changes included.
        BackingSong playing;
    };

    BackingToScoresButton(BackingSongLibrary& songs, ScoreLibrary& scores, const ScoreLibrary& bassLines,
                          std::function<bool(const Uuid&)> isOpenInEditor,
                          std::unique_ptr<BridgeDialogs> dialogs = nullptr, QWidget* parent = nullptr);

    void setSong(Song song);
    void setTuningID(std::string tuningID) { tuningID_ = std::move(tuningID); }
    // What a press does; the written score when there is one.
    std::optional<Score> press();

signals:
    // The saved song now carries the new score's link, for the session to take.
    void linkRecorded(const BackingSong& song);
    // The written score, for an editor window to open.
    void scoreWritten(const Score& score);

private:
    void refresh();

    BackingSongLibrary& songs_;
    ScoreLibrary& scores_;
    const ScoreLibrary& bassLines_;
    std::function<bool(const Uuid&)> isOpen_;
    std::unique_ptr<BridgeDialogs> dialogs_;
    std::optional<Song> song_;
    std::string tuningID_ = "standard";
    QGraphicsOpacityEffect* dimming_ = nullptr;
};

} // namespace qv
