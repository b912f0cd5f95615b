#pragma once

#include "Metronome/MetronomeSpring.h"

#include <QAbstractButton>

namespace qv {

// The round start/stop button of the panel's header: an accent disc with "play.fill"
// or "stop.fill" in the ink colour; the face shrinks to 0.92 for 0.1 s after a click.
// [main thread]
class MetronomePlayButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit MetronomePlayButton(QWidget* parent = nullptr);

    void setRunning(bool running);
    bool isRunning() const { return running_; }
    bool isPressedLook() const { return pressedLook_; }
    QSize sizeHint() const override { return {38, 38}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool running_ = false;
    bool pressedLook_ = false;
    MetronomeSpring scale_;
};

// The expand button: a chevron in a thin circle, up while collapsed, down while
// expanded. [main thread]
class MetronomeExpandButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit MetronomeExpandButton(QWidget* parent = nullptr);

    void setExpanded(bool expanded);
    QSize sizeHint() const override { return {26, 26}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& position) const override;

private:
    bool expanded_ = false;
};

} // namespace qv
