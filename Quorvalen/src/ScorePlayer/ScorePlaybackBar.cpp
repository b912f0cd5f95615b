#include "ScorePlayer/ScorePlaybackBar.h"

#include "Notation/ScorePlayheadClock.h"
#include "ScorePlayer/ScorePlayer.h"
#include "ScorePlayer/ScoreTimeline.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenModels/Score/ScorePlayedOrder.h"

#include "QuorvalenDesign/BrandChoice.h"
#include "QuorvalenDesign/WarningLine.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace qv {

ScorePlaybackBar::ScorePlaybackBar(ScorePlayer& player, const ScorePlayheadClock& clock, ScoreSource score,
                                   QWidget* parent)
    : QWidget(parent), player_(player), score_(std::move(score))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    playButton_ =
        new BrandToggle("play.fill", std::string("pause.fill"), localized("scores.play.play"), false, this);
    loopButton_ = new BrandToggle("repeat", std::nullopt, localized("scores.play.loop"), false, this);
    timeline_ = new ScoreTimeline(clock, this);
    timeline_->setPlaysHere([this] { return isPlayingThisScore(); });
    row->addWidget(playButton_);
    row->addWidget(loopButton_);
    row->addWidget(timeline_, 1);
    column->addLayout(row);
    error_ = new WarningLine(this);
    error_->hide();
    column->addWidget(error_);

    connect(playButton_, &QAbstractButton::clicked, this, &ScorePlaybackBar::togglePlayback);
    connect(loopButton_, &QAbstractButton::clicked, this, &ScorePlaybackBar::toggleLooping);
    connect(timeline_, &ScoreTimeline::playheadMoved, this, [this](double playhead) {
        // A playhead set on the timeline stops the shared player, whatever it plays.
        if (player_.isPlaying()) {
            player_.stop();
            timeline_->setPlayhead(playhead);
        }
        playback_.playhead = playhead;
        playback_.showsPlayhead = true;
        refreshControls();
    });
    connect(timeline_, &ScoreTimeline::regionChanged, this, [this](std::optional<PlaybackRegion> region) {
        playback_.region = region;
        refreshControls();
    });
    connect(&player_, &ScorePlayer::playingChanged, this, &ScorePlaybackBar::rewindAfterPlayback);
    connect(&player_, &ScorePlayer::playingChanged, this, &ScorePlaybackBar::refreshControls);
    connect(&player_, &ScorePlayer::errorTextChanged, this, &ScorePlaybackBar::refreshControls);
    scoreChanged();
}

bool ScorePlaybackBar::isPlayingThisScore() const
{
    const Score* score = score_();
    return score != nullptr && player_.isPlaying() && player_.playingID() == score->id();
}

void ScorePlaybackBar::scoreChanged()
{
    // The timeline runs in played time: the score unfolded through its repeats and song form.
    if (const Score* score = score_()) {
        const Score played = ScorePlayedOrder(*score).score();
        timeline_->setScale(TimelineScale(played.endTime(), played.tempo, played.measureMap()));
    }
    refreshControls();
}

void ScorePlaybackBar::togglePlayback()
{
    const Score* score = score_();
    if (score == nullptr)
        return;
    // The player is one for every window: while it plays another window's score, this
    // button stops that playback as it would its own.
    playback_.togglePlayback(ScorePlayedOrder(*score).score(), player_);
    timeline_->setPlayhead(playback_.playhead);
    refreshControls();
}

void ScorePlaybackBar::rewindAfterPlayback(bool playing)
{
    // Whoever stopped the player, and when it ran out by itself: with nothing left to play
    // after where it stopped, the next play starts from the region's start (0 without one).
    const Score* score = score_();
    if (playing || score == nullptr
        || playback_.hasNotesFrom(ScorePlayedOrder(*score).score(), player_.position()))
        return;
    playback_.playhead = playback_.region ? playback_.region->start : 0;
    timeline_->setPlayhead(playback_.playhead);
}

void ScorePlaybackBar::toggleLooping()
{
    const Score* score = score_();
    if (score == nullptr)
        return;
    // As the play button, the switch acts on the one player whichever window's score it
    // plays: while it plays, playback starts again here with the new setting.
    playback_.toggleLooping(ScorePlayedOrder(*score).score(), player_);
    timeline_->setPlayhead(playback_.playhead);
    refreshControls();
}

void ScorePlaybackBar::rewind()
{
    // Rewinding stops the shared player, whichever window's score it plays.
    if (player_.isPlaying())
        player_.stop();
    playback_.playhead = playback_.region ? playback_.region->start : 0;
    playback_.showsPlayhead = true;
    timeline_->setPlayhead(playback_.playhead);
    refreshControls();
}

void ScorePlaybackBar::selectRegion(PlaybackRegion region)
{
    if (player_.isPlaying())
        player_.stop();
    playback_.playhead = region.start;
    playback_.showsPlayhead = true;
    playback_.region = region;
    timeline_->setRegion(region);
    timeline_->setPlayhead(region.start);
    refreshControls();
}

void ScorePlaybackBar::seek(double played)
{
    if (player_.isPlaying())
        player_.stop();
    playback_.playhead = played;
    playback_.showsPlayhead = true;
    timeline_->setPlayhead(played);
    refreshControls();
}

void ScorePlaybackBar::hideOwnControls()
{
    playButton_->hide();
    loopButton_->hide();
}

void ScorePlaybackBar::refreshControls()
{
    const bool playing = isPlayingThisScore();
    playButton_->setOn(playing);
    const QString title = localized(playing ? "scores.play.pause" : "scores.play.play");
    playButton_->setText(title);
    playButton_->setAccessibleName(title);
    playButton_->updateGeometry();
    loopButton_->setOn(playback_.looping);
    const Score* score = score_();
    playButton_->setEnabled(score != nullptr && !score->isEmpty());
    const auto& error = player_.errorText();
    error_->setVisible(error.has_value());
    if (error)
        error_->setText(*error);
    emit transportChanged();
}

} // namespace qv
