#pragma once

#include "ScorePlayer/ScorePlayback.h"

#include "QuorvalenModels/Score/Score.h"

#include <QWidget>

#include <functional>

class QLabel;

namespace qv {

class BrandToggle;
class ScorePlayer;
class ScorePlayheadClock;
class ScoreTimeline;

// The transport of a score window: the play/pause button, the loop switch, the timeline
// and the player's last failure. It keeps the window's ScorePlayback and drives the
// shared player with the score the window shows. [main thread]
class ScorePlaybackBar : public QWidget {
    Q_OBJECT

public:
    using ScoreSource = std::function<const Score*()>;

    ScorePlaybackBar(ScorePlayer& player, const ScorePlayheadClock& clock, ScoreSource score,
                     QWidget* parent = nullptr);

    // The score changed: the timeline follows its length and tempo.
    void scoreChanged();
    void togglePlayback();
    void toggleLooping();
    // Stops the player and puts the playhead at the start of the region (0 without one).
    void rewind();
    // For a window whose own control row plays, rewinds and loops: only the timeline and
    // the player's failure stay here.
    void hideOwnControls();
    // A passage chosen to play: the player stops, the playhead shows at its start and it
    // becomes the region; looping keeps its setting.
    void selectRegion(PlaybackRegion region);
    // Shows the playhead at a played time, stopping the player; the region stays.
    void seek(double played);

    const ScorePlayback& playback() const { return playback_; }
    ScoreTimeline& timeline() const { return *timeline_; }
    bool isPlayingThisScore() const;
    // The player's last failure as the window shows it.
    QLabel& errorLabel() const { return *error_; }

signals:
    // The playback state or the player's playing state changed.
    void transportChanged();

private:
    void refreshControls();
    void rewindAfterPlayback(bool playing);

    ScorePlayer& player_;
    ScoreSource score_;
    ScorePlayback playback_;
    BrandToggle* playButton_;
    BrandToggle* loopButton_;
    ScoreTimeline* timeline_;
    QLabel* error_;
};

} // namespace qv
