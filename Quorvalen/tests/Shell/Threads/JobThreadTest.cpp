#include "Shell/Threads/JobThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>
#include <vector>

namespace qv {
namespace {

TEST(JobThreadTest, RunsJobsOneAfterTheOtherInTheOrderPostedOffTheCallersThread)
{
    std::vector<int> ran; // only the job thread writes it until `done` is set
    std::promise<std::thread::id> done;
    JobThread thread;
    for (int job = 0; job < 20; ++job)
        thread.post([&ran, job] { ran.push_back(job); });
    thread.post([&done] { done.set_value(std::this_thread::get_id()); });
    EXPECT_NE(done.get_future().get(), std::this_thread::get_id());
    std::vector<int> expected(20);
    for (int job = 0; job < 20; ++job)
        expected[static_cast<std::size_t>(job)] = job;
    EXPECT_EQ(ran, expected);
}

TEST(JobThreadTest, MadeToFinishItsJobsItRunsEveryJobPostedBeforeGoingAway)
{
    std::atomic<int> ran = 0;
    std::promise<void> release;
    std::thread releaser;
    {
        JobThread thread(JobThread::Ending::finishesJobs);
        thread.post([gate = release.get_future().share()] { gate.wait(); });
        for (int job = 0; job < 5; ++job)
            thread.post([&ran] { ++ran; });
        // The first job ends whenever it may, while the thread is going away or before.
        releaser = std::thread([&release] { release.set_value(); });
    }
    releaser.join();
    EXPECT_EQ(ran, 5);
}

} // namespace
} // namespace qv
