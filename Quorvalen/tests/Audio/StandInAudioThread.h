#pragma once

#include "QuorvalenPlatform/Audio/AudioHost.h"

#include <atomic>
#include <cstdint>
#include <semaphore>
#include <thread>

namespace qv::test {

// A thread that plays the device's audio thread for an offline host. It renders one
// cycle at a time when the main thread asks and waits for the next request in between,
// with the allocation counter armed for its whole life: the graph, the clients and the
// waits between cycles are all counted, as on a real audio thread.
class StandInAudioThread {
public:
    explicit StandInAudioThread(AudioHost& host);
    ~StandInAudioThread();
    StandInAudioThread(const StandInAudioThread&) = delete;
    StandInAudioThread& operator=(const StandInAudioThread&) = delete;

    // [main thread] Renders `frames` frames into `left` and `right`, one host block at a
    // time, and gives the host its main-thread turn after each block, as renderOffline does.
    void render(float* left, float* right, std::int64_t frames);

private:
    void run();

    AudioHost& host_;
    std::binary_semaphore request_{0};
    std::binary_semaphore done_{0};
    float* left_ = nullptr;
    float* right_ = nullptr;
    int frames_ = 0;
    std::atomic<bool> quit_{false};
    std::thread thread_;
};

} // namespace qv::test
