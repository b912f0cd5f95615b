#pragma once

#include <QObject>

namespace qv {

// The playhead of score playback as views follow it: the player writes the position when
// a playback starts and at every tick, and whether a score plays. After a stop the
// position keeps its last value. [main thread]
class ScorePlayheadClock : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    double position() const { return position_; }
    bool isPlaying() const { return isPlaying_; }

    void setPosition(double position);
    void setPlaying(bool playing);

signals:
    void positionChanged(double position);
    void playingChanged(bool playing);

private:
    double position_ = 0;
    bool isPlaying_ = false;
};

} // namespace qv
