#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace qv {

// A thread of its own that runs posted jobs one after the other, in the order posted. Going
// away, it drops the jobs not started and waits for the one under way, or, made to finish
// its jobs (writes that must not be lost), runs every job posted first. [any thread] for
// `post`; the owner constructs and destroys it.
class JobThread {
public:
    using Job = std::function<void()>;
    enum class Ending { dropsWaitingJobs, finishesJobs };

    explicit JobThread(Ending ending = Ending::dropsWaitingJobs);
    ~JobThread();
    JobThread(const JobThread&) = delete;
    JobThread& operator=(const JobThread&) = delete;

    void post(Job job);

private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool quit_ = false;
    const Ending ending_;
    std::thread thread_;
};

} // namespace qv
