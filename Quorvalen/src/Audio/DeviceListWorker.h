#pragma once

#include "QuorvalenPlatform/Audio/AudioBackend.h"
#include "Shell/Threads/JobThread.h"

#include <QObject>

#include <functional>
#include <mutex>
#include <optional>

namespace qv {

// What one poll of the machine found: the devices (none when no server answered) and the
// backend it asked first.
struct PolledDevices {
    std::optional<AudioDeviceList> list;
    AudioBackend asked = AudioBackend::automatic;
};

// Lists the machine's devices on a thread of its own, so that a sound server slow to
// answer never holds up the main thread. One listing runs at a time: a listing asked for
// while one runs waits for it, and a newer request replaces a waiting one (both would
// list the same devices). Each poll is delivered on this object's thread, in the order
// the listings ran. Destroying the worker waits for the listing under way, drops its
// poll and ends the thread. [main thread] for every function.
class DeviceListWorker : public QObject {
    Q_OBJECT

public:
    // [worker] Asks the machine for its devices.
    using Listing = std::function<PolledDevices()>;
    using Delivery = std::function<void(PolledDevices)>;

    explicit DeviceListWorker(Delivery deliver, QObject* parent = nullptr);

    void request(Listing listing);

private:
    void listWaiting();

    Delivery deliver_;
    std::mutex mutex_;
    // The request not started yet, if any.
    std::optional<Listing> waiting_;
    // Last, so that it ends before what its listings use.
    JobThread thread_;
};

} // namespace qv
