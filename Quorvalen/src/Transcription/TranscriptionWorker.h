#pragma once

#include "Shell/Threads/JobThread.h"

#include <QObject>

#include <functional>

namespace qv {

// Runs a transcription's long jobs (reading a file, the take analysis) one after the
// other on a thread of its own. A job returns the step that takes its result over, which
// runs on the main thread through the owner's event queue, so that it never runs once
// the owner is gone. [main thread] for every function.
class TranscriptionWorker {
public:
    using Delivery = std::function<void()>;
    using Job = std::function<Delivery()>;

    // Going away, it waits for the job under way; jobs not started are dropped.
    explicit TranscriptionWorker(QObject& owner) : owner_(owner) {}

    void post(Job job);

private:
    QObject& owner_;
    JobThread thread_;
};

} // namespace qv
