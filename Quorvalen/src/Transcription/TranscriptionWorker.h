#pragma once

#include <QObject>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace qv {

// Runs a transcription's long jobs (reading a file, the take analysis) one after the
// other on a thread of its own. A job returns the step that takes its result over, which
// runs on the main thread through the owner's event queue, so that it never runs once
// the owner is gone. [main thread] for every function.
class TranscriptionWorker {
public:
    using Delivery = std::function<void()>;
    using Job = std::function<Delivery()>;

    explicit TranscriptionWorker(QObject& owner);
    // Waits for the job under way; jobs not started are dropped.
    ~TranscriptionWorker();
    TranscriptionWorker(const TranscriptionWorker&) = delete;
    TranscriptionWorker& operator=(const TranscriptionWorker&) = delete;

    void post(Job job);

private:
    void run();

    QObject& owner_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool quit_ = false;
    std::thread thread_;
};

} // namespace qv
