#pragma once

#include <chrono>
#include <memory>

namespace qv {

class DetachedCall;
class RtAudioStream;

// Stops device streams without letting a stalled audio server hang the caller: the
// stream is cut off the graph at once, then stopped on a thread of its own while the
// caller waits a bounded time. A stream that does not stop in time is abandoned to that
// thread, which frees it if the server ever answers (or never, when the process ends
// first). [main thread] for every function.
class StreamCloser {
public:
    // True when the stream stopped within `timeout`; false when it was abandoned.
    bool close(std::unique_ptr<RtAudioStream> stream, std::chrono::milliseconds timeout);
    // True while an abandoned stream has still not stopped: its server is not answering.
    bool isAwaitingAbandoned() const;

private:
    std::shared_ptr<DetachedCall> abandoned_;
};

} // namespace qv
