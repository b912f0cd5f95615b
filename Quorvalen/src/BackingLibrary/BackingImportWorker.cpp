/*
 * Runs one import on a thread and brings its results back as queued calls on an object the worker
 * owns. The thread and those calls share a state with the files and the cancel flag, while the
 * worker's own pointer to that state marks the current import. Whichever joins first, the queued
 * delivery or finishNow, takes the files.
 */
#include "BackingLibrary/BackingImportWorker.h"

#include <atomic>
#include <mutex>

namespace qv {

struct BackingImportWorker::Shared {
    std::mutex mutex;
    std::vector<backingimport::ReadFile> files;
    std::atomic<bool> cancelled{false};
};

BackingImportWorker::~BackingImportWorker()
{
    cancel();
    join();
}

bool BackingImportWorker::start(std::size_t count, Read read, Progress progress, Done done)
{
    if (isRunning())
        return false;
    auto shared = std::make_shared<Shared>();
    shared_ = shared;
    thread_ = std::thread([this, shared, count, read = std::move(read), progress = std::move(progress),
                           done = std::move(done)] {
        for (std::size_t index = 0; index < count && !shared->cancelled; ++index) {
            auto file = read(index);
            {
                const std::lock_guard lock(shared->mutex);
                shared->files.push_back(std::move(file));
            }
            QMetaObject::invokeMethod(
                &deliveries_,
                [shared, progress, done = static_cast<int>(index + 1)] {
                    // Tested again here, since a cancel may come after this call was queued.
                    if (!shared->cancelled && progress)
                        progress(done);
                },
                Qt::QueuedConnection);
        }
        QMetaObject::invokeMethod(
            &deliveries_,
            [this, shared, done] {
                // The files were already taken by finishNow, and a newer import may be running
                // that must not be joined here.
                if (shared_ != shared)
                    return;
                // Joined before done is called, so that done can start the next import.
                auto files = join();
                if (!shared->cancelled && done)
                    done(std::move(files));
            },
            Qt::QueuedConnection);
    });
    return true;
}

void BackingImportWorker::cancel()
{
    if (shared_)
        shared_->cancelled = true;
}

std::vector<backingimport::ReadFile> BackingImportWorker::finishNow()
{
    return join();
}

std::vector<backingimport::ReadFile> BackingImportWorker::join()
{
    if (thread_.joinable())
        thread_.join();
    // Emptying the member makes a delivery still queued for this import stale.
    auto shared = std::move(shared_);
    if (!shared || shared->cancelled)
        return {};
    return std::move(shared->files);
}

} // namespace qv
