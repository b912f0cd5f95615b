/*
 * Lends an offline host a thread of its own: two semaphores pass each block over and back, so the
 * plain buffer fields are never touched by both threads at once.
 */
#include "StandInAudioThread.h"

#include "TestSupport/AllocationCounter.h"

#include <algorithm>

namespace qv::test {

StandInAudioThread::StandInAudioThread(AudioHost& host) : host_(host), thread_([this] { run(); }) {}

StandInAudioThread::~StandInAudioThread()
{
    // Set before the release, so the woken thread leaves its loop instead of rendering.
    quit_.store(true);
    request_.release();
    thread_.join();
}

void StandInAudioThread::run()
{
    AllocationCounter::armed = true;
    for (;;) {
        request_.acquire();
        if (quit_.load())
            break;
        host_.renderOfflineCycle(left_, right_, frames_);
        done_.release();
    }
    AllocationCounter::armed = false;
}

void StandInAudioThread::render(float* left, float* right, std::int64_t frames)
{
    for (std::int64_t done = 0; done < frames; done += host_.blockFrames()) {
        left_ = left + done;
        right_ = right + done;
        // The last block may be shorter: 2400 frames in blocks of 64 end with 32.
        frames_ = static_cast<int>(std::min<std::int64_t>(host_.blockFrames(), frames - done));
        request_.release();
        done_.acquire();
        host_.pump();
    }
}

} // namespace qv::test
