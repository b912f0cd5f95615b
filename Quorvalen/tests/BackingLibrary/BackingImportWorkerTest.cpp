/*
 * Runs a BackingImportWorker with callbacks that record what they receive in the fixture. Files
 * are read on another thread, but a normal delivery waits for the main thread's event loop, so the
 * tests pump events through waitUntilIdle before they check the outcome. Delivery, cancelling and
 * taking the files early are told apart by what reaches the delivered list.
 */
#include "BackingLibrary/BackingImportWorker.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <thread>

namespace qv {
namespace {

using backingimport::ReadFile;

// Each read file carries its index as its path, and the thread that read it.
class BackingImportWorkerTest : public ::testing::Test {
protected:
    BackingImportWorker::Read reader()
    {
        return [this](std::size_t index) {
            readers[index] = std::this_thread::get_id();
            ReadFile file;
            file.path = QString::number(index);
            return file;
        };
    }
    BackingImportWorker::Progress progress()
    {
        return [this](int done) { steps.push_back(done); };
    }
    BackingImportWorker::Done done()
    {
        return [this](std::vector<ReadFile> files) {
            QStringList paths;
            for (const auto& file : files)
                paths << file.path;
            delivered.push_back(paths);
        };
    }
    void waitUntilIdle()
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !worker.isRunning(); }, 60'000));
    }

    // Written on the reading thread without a lock, so look at it only once the worker is idle.
    // Its three slots fit the largest count the tests start.
    std::thread::id readers[3];
    std::vector<int> steps;
    std::vector<QStringList> delivered;
    // Declared last so that it is destroyed first, while the fields its callbacks write to still
    // exist.
    BackingImportWorker worker;
};

TEST_F(BackingImportWorkerTest, ReadsOnItsOwnThreadAndDeliversOnTheMainThread)
{
    ASSERT_TRUE(worker.start(3, reader(), progress(), done()));
    // No events have run since the first start, so its files are undelivered and a second import
    // is refused, even if the reads are already done.
    EXPECT_FALSE(worker.start(1, reader(), progress(), done()));
    EXPECT_TRUE(delivered.empty()) << "delivered through the event queue only";
    waitUntilIdle();
    for (const auto& reader : readers)
        EXPECT_NE(reader, std::this_thread::get_id());
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(delivered, (std::vector<QStringList>{{"0", "1", "2"}}));

    // Once delivered it takes the next import.
    ASSERT_TRUE(worker.start(1, reader(), progress(), done()));
    waitUntilIdle();
    EXPECT_EQ(delivered.size(), 2u);
}

TEST_F(BackingImportWorkerTest, CancelledOrFinishedAtOnceNothingIsDeliveredLater)
{
    ASSERT_TRUE(worker.start(3, reader(), progress(), done()));
    worker.cancel();
    waitUntilIdle();
    EXPECT_TRUE(delivered.empty());
    EXPECT_TRUE(worker.finishNow().empty());

    ASSERT_TRUE(worker.start(3, reader(), progress(), done()));
    const auto files = worker.finishNow();
    ASSERT_EQ(files.size(), 3u);
    EXPECT_EQ(files.back().path, QStringLiteral("2"));
    EXPECT_FALSE(worker.isRunning());
    // Gives a delivery left in the queue its chance to run; without this the empty list would
    // prove nothing.
    QCoreApplication::processEvents();
    EXPECT_TRUE(delivered.empty()) << "what was taken is not delivered again";
}

} // namespace
} // namespace qv
