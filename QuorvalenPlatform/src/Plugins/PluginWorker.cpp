/*
 * Carries a plug-in's scheduled work and its responses between threads through two message rings.
 * In threaded mode schedule queues a request and releases the semaphore, run wakes and calls the
 * plug-in's work function, and the responses wait until afterRun delivers them. In synchronous
 * mode the work is done inside schedule, but its responses still wait for afterRun. attach comes
 * before any scheduling, since without an interface schedule refuses.
 */
#include "PluginWorker.h"

namespace qv {

// The scratch buffer gets its full size here so that afterRun need not allocate.
PluginWorker::PluginWorker(WorkerMode mode) : mode_(mode), responseScratch_(maximumMessage)
{
    schedule_.handle = this;
    schedule_.schedule_work = [](LV2_Worker_Schedule_Handle handle, std::uint32_t size, const void* data) {
        return static_cast<PluginWorker*>(handle)->schedule(size, data);
    };
}

PluginWorker::~PluginWorker()
{
    stop();
}

void PluginWorker::stop()
{
    // Makes a second call harmless, and covers synchronous mode, where no thread was started.
    if (!thread_.joinable())
        return;
    // The flag is set before the release, so the thread woken by it sees quit_ and leaves without
    // taking another request.
    quit_ = true;
    pending_.release();
    thread_.join();
}

void PluginWorker::attach(LV2_Handle handle, const LV2_Worker_Interface* interface)
{
    handle_ = handle;
    interface_ = interface;
    if (interface_ && mode_ == WorkerMode::threaded)
        thread_ = std::thread([this] { run(); });
}

LV2_Worker_Status PluginWorker::schedule(std::uint32_t size, const void* data) noexcept
{
    if (!interface_ || size > maximumMessage)
        return LV2_WORKER_ERR_NO_SPACE;
    if (mode_ == WorkerMode::synchronous) {
        work(size, data);
        return LV2_WORKER_SUCCESS;
    }
    if (!requests_.push(data, size))
        return LV2_WORKER_ERR_NO_SPACE;
    // Released after the push, so the thread finds the message already in the ring when it wakes.
    pending_.release();
    return LV2_WORKER_SUCCESS;
}

void PluginWorker::work(std::uint32_t size, const void* data) noexcept
{
    // The plug-in may respond several times during one job, or not at all; a full ring is reported
    // back to it as lack of space.
    const auto respond = [](LV2_Worker_Respond_Handle handle, std::uint32_t responseSize,
                            const void* response) {
        auto* worker = static_cast<PluginWorker*>(handle);
        return worker->responses_.push(response, responseSize) ? LV2_WORKER_SUCCESS : LV2_WORKER_ERR_NO_SPACE;
    };
    interface_->work(handle_, respond, this, size, data);
}

void PluginWorker::run()
{
    std::vector<unsigned char> message(maximumMessage);
    while (true) {
        pending_.acquire();
        if (quit_)
            return;
        const auto size = requests_.pop(message.data(), maximumMessage);
        if (size > 0)
            work(size, message.data());
    }
}

void PluginWorker::afterRun() noexcept
{
    if (!interface_)
        return;
    while (const auto size = responses_.pop(responseScratch_.data(), maximumMessage)) {
        if (interface_->work_response)
            interface_->work_response(handle_, size, responseScratch_.data());
    }
    if (interface_->end_run)
        interface_->end_run(handle_);
}

} // namespace qv
