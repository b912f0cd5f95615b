// Tiny LV2 plug-ins, one per way a plug-in can misbehave, for the host's tests. Each has one audio
// input and one audio output.
//   blocking-worker: its first run schedules a job that holds the worker thread for 200 ms; the run
//                    returns once the job has begun. Cleaning the instance up while the job runs
//                    aborts the process, as touching a freed instance would crash it.
//   hot:             its output is the input plus 100 (+40 dBFS), whatever comes in.
//   not-a-number:    its output is NaN.
//   slow:            passes the input through but sleeps 50 ms in every run.
#include <lv2/core/lv2.h>
#include <lv2/worker/worker.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>
#include <thread>

namespace {

enum class Kind { blockingWorker, hot, notANumber, slow };

struct Plugin {
    Kind kind = Kind::hot;
    const float* input = nullptr;
    float* output = nullptr;
    LV2_Worker_Schedule* schedule = nullptr;
    bool scheduled = false;
    std::atomic<bool> jobStarted{false};
    std::atomic<bool> jobRunning{false};
    int jobsDone = 0;
};

LV2_Handle instantiate(Kind kind, const LV2_Feature* const* features)
{
    auto* plugin = new Plugin;
    plugin->kind = kind;
    for (int i = 0; features && features[i]; ++i) {
        if (std::strcmp(features[i]->URI, LV2_WORKER__schedule) == 0)
            plugin->schedule = static_cast<LV2_Worker_Schedule*>(features[i]->data);
    }
    if (kind == Kind::blockingWorker && !plugin->schedule) {
        delete plugin;
        return nullptr;
    }
    return plugin;
}

template <Kind kind>
LV2_Handle instantiateAs(const LV2_Descriptor*, double, const char*, const LV2_Feature* const* features)
{
    return instantiate(kind, features);
}

void connect(LV2_Handle handle, uint32_t port, void* data)
{
    auto* plugin = static_cast<Plugin*>(handle);
    if (port == 0)
        plugin->input = static_cast<const float*>(data);
    else if (port == 1)
        plugin->output = static_cast<float*>(data);
}

void run(LV2_Handle handle, uint32_t frames)
{
    auto* plugin = static_cast<Plugin*>(handle);
    for (uint32_t i = 0; i < frames; ++i) {
        switch (plugin->kind) {
        case Kind::hot:
            plugin->output[i] = plugin->input[i] + 100.0f;
            break;
        case Kind::notANumber:
            plugin->output[i] = std::numeric_limits<float>::quiet_NaN();
            break;
        default:
            plugin->output[i] = plugin->input[i];
        }
    }
    if (plugin->kind == Kind::slow)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (plugin->kind == Kind::blockingWorker && !plugin->scheduled) {
        plugin->scheduled = true;
        const char job = 1;
        plugin->schedule->schedule_work(plugin->schedule->handle, 1, &job);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!plugin->jobStarted && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void cleanup(LV2_Handle handle)
{
    auto* plugin = static_cast<Plugin*>(handle);
    if (plugin->jobRunning)
        std::abort();
    delete plugin;
}

LV2_Worker_Status work(LV2_Handle handle, LV2_Worker_Respond_Function, LV2_Worker_Respond_Handle, uint32_t,
                       const void*)
{
    auto* plugin = static_cast<Plugin*>(handle);
    plugin->jobRunning = true;
    plugin->jobStarted = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ++plugin->jobsDone;
    plugin->jobRunning = false;
    return LV2_WORKER_SUCCESS;
}

LV2_Worker_Status workResponse(LV2_Handle, uint32_t, const void*)
{
    return LV2_WORKER_SUCCESS;
}

const void* extensionData(const char* uri)
{
    static const LV2_Worker_Interface worker{work, workResponse, nullptr};
    return std::strcmp(uri, LV2_WORKER__interface) == 0 ? &worker : nullptr;
}

const void* noExtensionData(const char*)
{
    return nullptr;
}

const LV2_Descriptor descriptors[] = {
    {"urn:quorvalen:test:blocking-worker", instantiateAs<Kind::blockingWorker>, connect, nullptr, run,
     nullptr, cleanup, extensionData},
    {"urn:quorvalen:test:hot", instantiateAs<Kind::hot>, connect, nullptr, run, nullptr, cleanup,
     noExtensionData},
    {"urn:quorvalen:test:not-a-number", instantiateAs<Kind::notANumber>, connect, nullptr, run, nullptr,
     cleanup, noExtensionData},
    {"urn:quorvalen:test:slow", instantiateAs<Kind::slow>, connect, nullptr, run, nullptr, cleanup,
     noExtensionData},
};

} // namespace

LV2_SYMBOL_EXPORT const LV2_Descriptor* lv2_descriptor(uint32_t index)
{
    return index < std::size(descriptors) ? &descriptors[index] : nullptr;
}
