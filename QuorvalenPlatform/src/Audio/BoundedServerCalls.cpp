/*
 * Runs each call as a DetachedCall and records those that time out, together with the server seen
 * before they began.
 */
#include "BoundedServerCalls.h"

#include <algorithm>
#include <utility>

namespace qv {

BoundedServerCalls::BoundedServerCalls(std::chrono::milliseconds timeout, Instance instance)
    : timeout_(timeout), instance_(std::move(instance))
{
}

bool BoundedServerCalls::call(std::function<void()> work)
{
    const auto server = instance_();
    {
        std::lock_guard lock(mutex_);
        // Calls that have returned since are forgotten first, so a server that recovers is asked
        // again.
        std::erase_if(blocked_, [](const Blocked& blocked) { return blocked.call->finished(); });
        const bool sameServerHangs =
            std::any_of(blocked_.begin(), blocked_.end(),
                        [&](const Blocked& blocked) { return blocked.server == server; });
        if (sameServerHangs || blocked_.size() >= maximumLeftBlocked)
            return false;
    }
    // The mutex is not held while waiting, so other threads are not held up by this call.
    auto call = DetachedCall::start(std::move(work));
    if (call->waitFor(timeout_))
        return true;
    std::lock_guard lock(mutex_);
    blocked_.push_back({std::move(call), server});
    return false;
}

} // namespace qv
