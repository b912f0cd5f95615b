#include "Transcription/TranscriptionWorker.h"

#include <utility>

namespace qv {

TranscriptionWorker::TranscriptionWorker(QObject& owner) : owner_(owner), thread_([this] { run(); }) {}

TranscriptionWorker::~TranscriptionWorker()
{
    {
        std::lock_guard lock(mutex_);
        quit_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    thread_.join();
}

void TranscriptionWorker::post(Job job)
{
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_all();
}

void TranscriptionWorker::run()
{
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return quit_ || !jobs_.empty(); });
            if (quit_)
                return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        Delivery delivery = job();
        // The owner outlives this thread, which its destructor joins; a delivery still
        // queued when it goes is dropped with its other events.
        QMetaObject::invokeMethod(&owner_, std::move(delivery), Qt::QueuedConnection);
    }
}

} // namespace qv
