#pragma once

#include "QuorvalenPlatform/Audio/AudioHost.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace qv {

class InputTap;
class MonitorClient;

// The latest analysis handed from the analysis thread to the main thread.
struct PendingReading {
    double frequency = 0; // the held note's frequency; 0: no note
    bool operator==(const PendingReading&) const = default;
};

// One listening session of the tuner on the shared host: an input tap that the audio
// thread fills, an analysis thread that reads it, estimates the pitch every hop and keeps
// the latest reading for the main thread, and optionally a client that sends the input to
// the output. Everything is detached and joined when the capture is destroyed.
class TunerCapture {
public:
    // [main thread] `onInput` runs on the analysis thread whenever input arrived (the
    // proof that the stream is alive); it must not block. `knownMains`: the mains hum an
    // earlier capture of this tuner found, taken out from the start.
    TunerCapture(AudioHost& host, bool monitorInput, std::function<void()> onInput,
                 std::optional<double> knownMains = std::nullopt);
    ~TunerCapture();
    TunerCapture(const TunerCapture&) = delete;
    TunerCapture& operator=(const TunerCapture&) = delete;

    // [main thread] The reading written since the last call, if any.
    std::optional<PendingReading> takePending();
    bool isMonitoring() const { return monitor_ != nullptr; }
    // [any thread] The mains whose hum the analysis takes out, once found.
    std::optional<double> mains() const;
    // False when the host had no free tap: nothing is analysed.
    bool isTapping() const { return isTapping_; }

private:
    void analyse();

    AudioHost& host_;
    std::shared_ptr<InputTap> tap_;
    std::shared_ptr<MonitorClient> monitor_;
    AudioClientHandle monitorHandle_;
    std::function<void()> onInput_;
    double sampleRate_;
    std::optional<double> knownMains_;
    std::atomic<double> mains_{0}; // 0: none found
    bool isTapping_ = false;

    std::mutex pendingMutex_;
    std::optional<PendingReading> pending_;

    std::mutex wakeMutex_;
    std::condition_variable wake_;
    std::atomic<bool> stopping_{false};
    std::thread worker_;
};

} // namespace qv
