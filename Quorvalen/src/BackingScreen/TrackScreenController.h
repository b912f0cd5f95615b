#pragma once

#include "BackingScreen/BackingNeckModel.h"
#include "BackingScreen/BackingScaleRule.h"
#include "BackingScreen/FretboardNow.h"

#include <QObject>

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

class BackingSession;
class DefaultsStore;
class TrackPlayhead;
class TrackSong;

// The state of the Backing tab's playing screen without its widgets: the selected bar and
// beat, the scale rule, the neck's display and tuning, and every command of the transport
// (play and stop, transposition, tempo, volume). The views paint from it and forward their
// events to it. [main thread]
class TrackScreenController : public QObject {
    Q_OBJECT

public:
    TrackScreenController(BackingSession& session, TrackSong& song, TrackPlayhead& playhead,
                          DefaultsStore& defaults, QObject* parent = nullptr);

    BackingSession& session() const { return session_; }
    TrackSong& song() const { return song_; }
    TrackPlayhead& playhead() const { return playhead_; }

    std::int64_t selectedBar() const { return selectedBar_; }
    std::int64_t selectedBeat() const { return selectedBeat_; }
    void select(std::int64_t bar, std::int64_t beat);

    const BackingScaleRule& scaleRule() const { return scaleRule_; }
    void setScaleRule(const BackingScaleRule& rule);
    const BackingNeckDisplay& neckDisplay() const { return neckDisplay_; }
    void setNeckDisplay(const BackingNeckDisplay& display);
    const std::string& tuningChoice() const { return tuningChoice_; }
    void setTuningChoice(const std::string& id);

    // The chart bar of every played bar.
    std::vector<std::int64_t> playedBars() const;
    bool isPlaying() const;
    // What the fretboard shows now.
    FretboardNow fretboardNow() const;

    // Stops while playing or while a start waits for its render (a second press cancels
    // it), else plays.
    void playOrStop();
    bool startPending() const { return startPending_; }
    // One semitone up or down, wrapping round the twelve keys.
    void stepTransposition(int step);
    void setTempo(double bpm);
    // The backing knob's position (0…1) and its setter.
    double backingVolume() const;
    void setBackingVolume(double position);

signals:
    void selectionChanged();
    void neckChanged();

private:
    BackingSession& session_;
    TrackSong& song_;
    TrackPlayhead& playhead_;
    DefaultsStore& defaults_;
    std::int64_t selectedBar_ = 0;
    std::int64_t selectedBeat_ = 0;
    BackingScaleRule scaleRule_{};
    BackingNeckDisplay neckDisplay_{};
    std::string tuningChoice_{};
    bool startPending_ = false;
};

} // namespace qv
