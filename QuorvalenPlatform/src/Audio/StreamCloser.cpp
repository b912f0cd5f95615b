/*
 * Cuts a stream off the graph, shuts it down in a detached call and waits a limited time for that.
 * A call that overruns is kept, so isAwaitingAbandoned() can tell when it ends.
 */
#include "StreamCloser.h"

#include "DetachedCall.h"
#include "HeldDevices.h"
#include "RtAudioStream.h"

#include <QtGlobal>

namespace qv {

bool StreamCloser::close(std::unique_ptr<RtAudioStream> stream, std::chrono::milliseconds timeout)
{
    if (!stream)
        return true;
    stream->detachFromGraph();
    const AudioBackend backend = stream->backend();
    std::shared_ptr<RtAudioStream> closing = std::move(stream);
    // The thread's copy keeps the stream alive for as long as stopping it takes.
    auto call = DetachedCall::start([closing] { closing->shutDown(); });
    const bool stopped = call->waitFor(timeout);
    // Done on a timeout too; after shutDown() the stream's destructor finds no audio_ and releases
    // nothing more.
    releaseHeldDevices(backend);
    if (!stopped) {
        qWarning("The audio server did not stop the stream within %lld ms; the stream is abandoned.",
                 static_cast<long long>(timeout.count()));
        abandoned_ = std::move(call);
    }
    return stopped;
}

bool StreamCloser::isAwaitingAbandoned() const
{
    return abandoned_ && !abandoned_->finished();
}

} // namespace qv
