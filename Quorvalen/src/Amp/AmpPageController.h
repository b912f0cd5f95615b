#pragma once

#include "Audio/DemoPlayer.h"

#include <QObject>

namespace qv {

struct AmpPageServices;

// The decisions of the Amp page that belong to no section: the power action, the
// current preset applied once per run, and the space bar that plays and stops the demo
// last started. Lives as long as the page; a page shown again starts from the demo
// `lourd` and a hint counter of 0. [main thread]
class AmpPageController : public QObject {
    Q_OBJECT

public:
    explicit AmpPageController(AmpPageServices& services, QObject* parent = nullptr);

    // Starts the engine when it is stopped, else stops it; the engine guards the rest.
    void togglePower();
    // The first call of the run applies the current preset, if there is one.
    void applyInitialPresetOnce();
    // Off: asks the demo buttons for their power hint. On, with the loops loaded: plays
    // the last demo, or stops the one playing.
    void spaceKeyAction();

    DemoPlayer::DemoType lastDemo() const { return lastDemo_; }
    int demoHintRequest() const { return demoHintRequest_; }

signals:
    void demoHintRequested(int request);

private:
    AmpPageServices& services_;
    DemoPlayer::DemoType lastDemo_ = DemoPlayer::DemoType::lourd;
    int demoHintRequest_ = 0;
};

} // namespace qv
