/*
 * Feeds one worker thread from a queue: `post` and the destructor change the shared state under
 * the mutex, then wake `run`.
 */
#include "Shell/Threads/JobThread.h"

#include <utility>

namespace qv {

// `thread_` is declared last, so the other members exist before `run` uses them.
JobThread::JobThread(Ending ending) : ending_(ending), thread_([this] { run(); }) {}

JobThread::~JobThread()
{
    {
        const std::lock_guard lock(mutex_);
        quit_ = true;
        if (ending_ == Ending::dropsWaitingJobs)
            jobs_.clear();
    }
    wake_.notify_all();
    thread_.join();
}

void JobThread::post(Job job)
{
    {
        const std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_all();
}

void JobThread::run()
{
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return quit_ || !jobs_.empty(); });
            if (quit_ && (ending_ == Ending::dropsWaitingJobs || jobs_.empty()))
                return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // Runs with the mutex released, so a job may itself call `post`.
        job();
    }
}

} // namespace qv
