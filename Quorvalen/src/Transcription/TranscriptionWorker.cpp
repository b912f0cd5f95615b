#include "Transcription/TranscriptionWorker.h"

#include <utility>

namespace qv {

void TranscriptionWorker::post(Job job)
{
    thread_.post([this, job = std::move(job)] {
        // The owner outlives the thread, which its worker joins going away; a delivery
        // still queued then is dropped with the owner's other events.
        QMetaObject::invokeMethod(&owner_, job(), Qt::QueuedConnection);
    });
}

} // namespace qv
