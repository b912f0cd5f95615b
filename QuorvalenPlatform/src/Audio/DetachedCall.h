#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace qv {

// Work that may block on an audio server that stopped answering, run on a thread of its
// own so that the caller waits only a bounded time. Work that does not finish in time is
// left to finish (or hang) alone; its thread keeps what the work holds alive until then.
// [any thread]
class DetachedCall {
public:
    // Starts `work` on a new thread (on the calling thread when none can be made).
    static std::shared_ptr<DetachedCall> start(std::function<void()> work);

    // True once the work has returned, waiting up to `timeout` for it.
    bool waitFor(std::chrono::milliseconds timeout);
    bool finished() const;

private:
    struct State;
    explicit DetachedCall(std::shared_ptr<State> state);
    std::shared_ptr<State> state_;
};

} // namespace qv
