#pragma once

#include "DetachedCall.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace qv {

// Which server answers at a name: two values differ once the server has ended and another
// one has started in its place.
struct ServerInstance {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t changedNanoseconds = 0;

    bool operator==(const ServerInstance&) const = default;
};

// Calls that ask one audio server, each waited for a bounded time. A call that has not
// returned means the server it asked hangs, and no further call starts while that server
// is the one in place: each would hang too. A server that ended while a call was reaching
// it can leave that call blocked for good; once another server, or none, is in place,
// calls start again, with at most a few left blocked at once. [any thread]
class BoundedServerCalls {
public:
    // The server in place now; none when none runs, or when it cannot be told.
    using Instance = std::function<std::optional<ServerInstance>()>;
    static constexpr std::size_t maximumLeftBlocked = 4;

    BoundedServerCalls(std::chrono::milliseconds timeout, Instance instance);

    // Runs `work`; false when it did not finish in time, or was not started.
    bool call(std::function<void()> work);

private:
    struct Blocked {
        std::shared_ptr<DetachedCall> call;
        std::optional<ServerInstance> server;
    };

    const std::chrono::milliseconds timeout_;
    const Instance instance_;
    std::mutex mutex_;
    std::vector<Blocked> blocked_;
};

} // namespace qv
