/*
 * Asks the PulseAudio server how an input device is connected, by its bus and form factor. Each
 * query makes its own main loop and context and drives them on the calling thread until the source
 * list ends, something fails or the time is up.
 */
#include "QuorvalenPlatform/Audio/DeviceConnection.h"

#include <pulse/context.h>
#include <pulse/introspect.h>
#include <pulse/mainloop.h>
#include <pulse/proplist.h>

#include <chrono>
#include <memory>

namespace qv {

namespace {

// The server answers within this, or the device counts as unknown.
constexpr auto answerTime = std::chrono::milliseconds(500);

struct SourceQuery {
    std::string deviceName;
    std::optional<DeviceConnection> found;
    bool done = false;
};

// A property the server does not give becomes an empty string.
std::string property(const pa_proplist* properties, const char* key)
{
    const char* value = pa_proplist_gets(properties, key);
    return value ? std::string(value) : std::string();
}

// Called once for each source and a last time with `last` set, on the end of the list or an error.
// The device name may match a source's name or its description, and the first match is kept.
void onSource(pa_context*, const pa_source_info* info, int last, void* data)
{
    auto& query = *static_cast<SourceQuery*>(data);
    if (last || !info) {
        query.done = true;
        return;
    }
    const bool matches = (info->name && query.deviceName == info->name)
                         || (info->description && query.deviceName == info->description);
    if (matches && !query.found)
        query.found = DeviceConnection{property(info->proplist, PA_PROP_DEVICE_BUS),
                                       property(info->proplist, PA_PROP_DEVICE_FORM_FACTOR)};
}

std::optional<DeviceConnection> askPulse(const std::string& deviceName)
{
    const std::unique_ptr<pa_mainloop, decltype(&pa_mainloop_free)> loop(pa_mainloop_new(), pa_mainloop_free);
    if (!loop)
        return std::nullopt;
    // Declared after the loop so that it is released before it, as the context uses the loop's
    // API.
    const std::unique_ptr<pa_context, decltype(&pa_context_unref)> context(
        pa_context_new(pa_mainloop_get_api(loop.get()), "Quorvalen device query"), pa_context_unref);
    if (!context || pa_context_connect(context.get(), nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        return std::nullopt;
    SourceQuery query{deviceName, std::nullopt, false};
    pa_operation* operation = nullptr;
    const auto deadline = std::chrono::steady_clock::now() + answerTime;
    while (!query.done && std::chrono::steady_clock::now() < deadline) {
        const auto state = pa_context_get_state(context.get());
        if (!PA_CONTEXT_IS_GOOD(state))
            break;
        // The context must be ready before it can be asked, and the null test sends the request
        // just once.
        if (state == PA_CONTEXT_READY && !operation)
            operation = pa_context_get_source_info_list(context.get(), onSource, &query);
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (pa_mainloop_prepare(loop.get(), static_cast<int>(left.count()) * 1000) < 0
            || pa_mainloop_poll(loop.get()) < 0 || pa_mainloop_dispatch(loop.get()) < 0)
            break;
    }
    // `query` lives on this stack frame, so an unfinished request is cancelled before the function
    // returns.
    if (operation) {
        pa_operation_cancel(operation);
        pa_operation_unref(operation);
    }
    pa_context_disconnect(context.get());
    // A match is dropped too if the end of the list did not arrive.
    return query.done ? query.found : std::nullopt;
}

} // namespace

std::optional<DeviceConnection> queryInputConnection(AudioBackend backend, const std::string& deviceName)
{
    if (backend != AudioBackend::pulse || deviceName.empty())
        return std::nullopt;
    return askPulse(deviceName);
}

} // namespace qv
