#pragma once

#include "QuorvalenDesign/AnimatedValue.h"

#include <QWidget>

namespace qv {

// One lamp of the panel's beat row: lit while the metronome runs and its beat group is
// the current one, in the accent colour for the bar's first group and the music colour
// for the others; a lit lamp swells to 1.15 times its 9-point circle inside its fixed
// 14-point square, easing in and out over 0.1 s. Hidden from assistive technology.
// [main thread]
class BeatLED : public QWidget {
    Q_OBJECT

public:
    explicit BeatLED(int beat, QWidget* parent = nullptr);

    void setState(int currentBeat, bool isRunning);
    bool isLit() const { return lit_; }
    int beat() const { return beat_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int beat_;
    bool lit_ = false;
    AnimatedValue glow_{this, 0};
};

} // namespace qv
