#pragma once

#include "BackingLibrary/BackingImportReading.h"

#include <QObject>

#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace qv {

// Reads the files of one import after the other on a thread of its own, so that a long page
// never holds the window; progress and the files read reach the main thread through its
// event queue. [main thread] for every function.
class BackingImportWorker {
public:
    using Read = std::function<backingimport::ReadFile(std::size_t index)>;
    using Progress = std::function<void(int done)>;
    using Done = std::function<void(std::vector<backingimport::ReadFile>)>;

    BackingImportWorker() = default;
    // Waits for the file under way; what was read and not delivered stays with `takeUndelivered`'s
    // caller, so the owner going away must take it first.
    ~BackingImportWorker();
    BackingImportWorker(const BackingImportWorker&) = delete;
    BackingImportWorker& operator=(const BackingImportWorker&) = delete;

    // Reads `count` files with `read` [worker thread]; `progress` after each, then `done` with
    // them all, in order. False, and nothing done, while an import is under way.
    bool start(std::size_t count, Read read, Progress progress, Done done);
    // Stops after the file under way; neither `progress` nor `done` follows.
    void cancel();
    // Whether an import is read or waits to be delivered.
    bool isRunning() const { return thread_.joinable(); }
    // Reads to the end at once, on this thread's time, and gives what `done` would have had;
    // nothing when cancelled or when nothing is under way. `done` does not follow.
    std::vector<backingimport::ReadFile> finishNow();

private:
    struct Shared;

    std::vector<backingimport::ReadFile> join();

    std::shared_ptr<Shared> shared_;
    // Whatever is still queued for it goes with it, after the thread has been joined.
    QObject deliveries_;
    std::thread thread_;
};

} // namespace qv
