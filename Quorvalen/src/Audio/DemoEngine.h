#pragma once

#include "QuorvalenPlatform/Audio/SampleBuffer.h"

#include <QObject>

#include <optional>
#include <string>

namespace qv {

// What the demo player needs of the amplifier engine, which plays a loop through its
// effect chain in place of the live bass. The amplifier engine implements it.
// [main thread] for every function.
class DemoEngine : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Whether the engine runs, so that a demo can play: the demo buttons' powered state.
    virtual bool isPowered() const = 0;
    virtual bool isDemoPlaying() const = 0;
    virtual std::optional<std::string> currentDemoName() const = 0;
    // Plays a one-channel loop while the engine runs; otherwise does nothing.
    virtual void playDemo(SampleBufferPtr buffer, const std::string& name, bool loop) = 0;
    virtual void stopDemo() = 0;

signals:
    void poweredChanged(bool powered);
    void isDemoPlayingChanged(bool playing);
    void currentDemoNameChanged();
};

} // namespace qv
