#pragma once

#include "QuorvalenPlatform/Audio/AudioHost.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace qv {

class AudioDeviceManager;

// Owns the application's one audio host: opens it on the device the device manager has
// in force, follows device and channel changes, tells the device manager how many
// input channels the open stream delivers, and gives the host its main-thread turns.
// [main thread] for every function.
class AudioHostService : public QObject {
    Q_OBJECT

public:
    explicit AudioHostService(AudioDeviceManager& devices, QObject* parent = nullptr);
    ~AudioHostService() override;

    AudioHost& host() { return host_; }

    // Opens the stream on the device in force, replacing a running one.
    std::optional<AudioHostError> start();
    // Starts a stream opened on a worker, as start does.
    std::optional<AudioHostError> start(std::shared_ptr<PreparedStream> prepared);
    // True when the stream runs, starting it first when it does not.
    bool ensureStarted();
    // A start made on a worker and not taken over yet: `finish` waits for it and takes it
    // over. Whatever needs the stream before then (start, ensureStarted) finishes it first.
    void setPendingStart(std::function<void()> finish) { pendingStart_ = std::move(finish); }
    bool isStartPending() const { return static_cast<bool>(pendingStart_); }
    void finishPendingStart();
    void stop();
    const std::optional<AudioHostError>& lastError() const { return lastError_; }

signals:
    void runningChanged(bool running);
    // The start made on a worker has been taken over, running or failed.
    void pendingStartFinished();
    // The audio server stopped answering: a stream would not stop and was abandoned (the
    // host stays stopped, and fails at once to start, until the server answers again), or
    // the server the stream ran on went away (the stream starts again once it is back).
    void audioSystemNotAnswering();

private:
    std::optional<AudioHostError> record(bool wasRunning, bool wasAwaiting,
                                         std::optional<AudioHostError> error);
    void applyChannels();
    void reportAbandonment(bool wasAwaiting);
    void loseStream();
    void resumeLostStream();
    // Whether the stream runs and its callbacks came within the last moments.
    bool streamRuns();
    void noteCallbacks();

    AudioDeviceManager& devices_;
    AudioHost host_;
    QTimer pumpTimer_;
    std::optional<AudioHostError> lastError_;
    std::function<void()> pendingStart_;
    // The server a running stream was lost with, until a stream runs again.
    std::optional<AudioBackend> lostServer_;
    // The host's callback count when last seen, and when it was last seen to move.
    std::int64_t callbacksSeen_ = -1;
    std::chrono::steady_clock::time_point callbacksMovedAt_{};
};

} // namespace qv
