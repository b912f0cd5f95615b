#pragma once

#include "MessageRing.h"
#include "QuorvalenPlatform/Plugins/PluginInstance.h"

#include <lv2/worker/worker.h>

#include <atomic>
#include <semaphore>
#include <thread>
#include <vector>

namespace qv {

// The host side of a plug-in's worker: work the plug-in schedules from its run is done on a thread of
// its own (live) or at once on the scheduling thread (offline, so that a render is repeatable), and
// the responses are handed back to the plug-in after its next run, on the render thread.
class PluginWorker {
public:
    explicit PluginWorker(WorkerMode mode);
    ~PluginWorker();
    PluginWorker(const PluginWorker&) = delete;
    PluginWorker& operator=(const PluginWorker&) = delete;

    // [main thread, before the plug-in runs] The instance's worker interface, or null.
    void attach(LV2_Handle handle, const LV2_Worker_Interface* interface);
    LV2_Worker_Schedule* scheduleFeature() { return &schedule_; }
    // [main thread] Waits for the job under way, if any, and ends the thread; jobs not yet begun are
    // dropped. Before the instance is cleaned up: a job still running would touch freed memory, or
    // code already unloaded.
    void stop();

    // [audio thread] After each run: responses, then the end of the run. QV_REALTIME
    void afterRun() noexcept;

private:
    LV2_Worker_Status schedule(std::uint32_t size, const void* data) noexcept;
    void work(std::uint32_t size, const void* data) noexcept;
    void run();

    static constexpr std::uint32_t maximumMessage = 4096;

    WorkerMode mode_;
    LV2_Handle handle_ = nullptr;
    const LV2_Worker_Interface* interface_ = nullptr;
    LV2_Worker_Schedule schedule_;
    MessageRing requests_{1 << 16};
    MessageRing responses_{1 << 16};
    std::vector<unsigned char> responseScratch_;
    std::counting_semaphore<> pending_{0};
    std::atomic<bool> quit_{false};
    std::thread thread_;
};

} // namespace qv
