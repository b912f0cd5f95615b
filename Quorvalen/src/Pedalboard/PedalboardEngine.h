#pragma once

#include "Audio/DemoEngine.h"
#include "Shell/Watchdog/AudioWatchdog.h"
#include "Shell/Watchdog/WatchedEngine.h"

#include <QString>

namespace qv {

// Stands in for the amplifier engine until the pedalboard engine is built: it
// never starts, so it has no input audio (the window shows the demo banner) and
// stopping it only publishes the stopped state; a demo loop handed to it is not
// played, as the engine is never running. It already owns the audio watchdog the
// real engine will feed from its render path.
// [main thread]
class PedalboardEngine : public DemoEngine, public WatchedEngine {
    Q_OBJECT

public:
    static PedalboardEngine& shared();

    bool hasInputAudio() const { return hasInputAudio_; }
    bool isRunning() const { return isRunning_; }
    const QString& error() const { return error_; }
    AudioWatchdog& watchdog() { return watchdog_; }

    // Nothing to start yet: the engine stays stopped.
    void start() {}
    void stop();

    void restart() override;
    void failRecovery(const std::string& errorKey) override;

    bool isDemoPlaying() const override { return false; }
    std::optional<std::string> currentDemoName() const override { return std::nullopt; }
    void playDemo(SampleBufferPtr, const std::string&, bool) override {}
    void stopDemo() override {}

signals:
    void hasInputAudioChanged(bool hasInputAudio);
    void stateChanged();

private:
    PedalboardEngine();

    AudioWatchdog watchdog_{3.0, 2.0, 3};
    bool hasInputAudio_ = false;
    bool isRunning_ = false;
    QString error_;
};

} // namespace qv
