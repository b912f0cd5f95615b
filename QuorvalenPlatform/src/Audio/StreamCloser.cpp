#include "StreamCloser.h"

#include "HeldDevices.h"
#include "RtAudioStream.h"

#include <QtGlobal>

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace qv {

struct StreamCloser::Pending {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::unique_ptr<RtAudioStream> stream;

    // [closing thread]
    void run()
    {
        stream->shutDown();
        stream.reset();
        {
            std::lock_guard lock(mutex);
            done = true;
        }
        finished.notify_all();
    }

    bool waitFor(std::chrono::milliseconds timeout)
    {
        std::unique_lock lock(mutex);
        return finished.wait_for(lock, timeout, [this] { return done; });
    }
};

StreamCloser::StreamCloser() = default;
StreamCloser::~StreamCloser() = default;

bool StreamCloser::close(std::unique_ptr<RtAudioStream> stream, std::chrono::milliseconds timeout)
{
    if (!stream)
        return true;
    stream->detachFromGraph();
    const AudioBackend backend = stream->backend();
    auto pending = std::make_shared<Pending>();
    pending->stream = std::move(stream);
    try {
        std::thread([pending] { pending->run(); }).detach();
    } catch (const std::system_error&) {
        pending->run(); // no thread to spare: wait as long as it takes
    }
    const bool stopped = pending->waitFor(timeout);
    releaseHeldDevices(backend);
    if (!stopped) {
        qWarning("The audio server did not stop the stream within %lld ms; the stream is abandoned.",
                 static_cast<long long>(timeout.count()));
        abandoned_ = std::move(pending);
    }
    return stopped;
}

bool StreamCloser::isAwaitingAbandoned() const
{
    if (!abandoned_)
        return false;
    std::lock_guard lock(abandoned_->mutex);
    return !abandoned_->done;
}

} // namespace qv
