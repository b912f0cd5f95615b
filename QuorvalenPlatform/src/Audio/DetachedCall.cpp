/*
 * Runs work on a detached thread that shares a small state with the caller's handle; waitFor() and
 * finished() read its done flag.
 */
#include "DetachedCall.h"

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace qv {

struct DetachedCall::State {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;

    void run(const std::function<void()>& work)
    {
        work();
        {
            std::lock_guard lock(mutex);
            // Set under the mutex, so a waiter cannot miss the change between testing the flag and
            // going to sleep.
            done = true;
        }
        finished.notify_all();
    }
};

DetachedCall::DetachedCall(std::shared_ptr<State> state) : state_(std::move(state)) {}

std::shared_ptr<DetachedCall> DetachedCall::start(std::function<void()> work)
{
    auto state = std::make_shared<State>();
    try {
        // The thread holds its own reference to the state, which therefore outlives a handle
        // dropped after a timeout.
        std::thread([state, work] { state->run(work); }).detach();
    } catch (const std::system_error&) {
        state->run(work); // no thread to spare: wait as long as it takes
    }
    return std::shared_ptr<DetachedCall>(new DetachedCall(std::move(state)));
}

bool DetachedCall::waitFor(std::chrono::milliseconds timeout)
{
    std::unique_lock lock(state_->mutex);
    return state_->finished.wait_for(lock, timeout, [this] { return state_->done; });
}

bool DetachedCall::finished() const
{
    std::lock_guard lock(state_->mutex);
    return state_->done;
}

} // namespace qv
