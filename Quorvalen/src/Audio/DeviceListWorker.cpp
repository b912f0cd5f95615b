#include "Audio/DeviceListWorker.h"

#include <QMetaObject>

namespace qv {

DeviceListWorker::DeviceListWorker(Delivery deliver, QObject* parent)
    : QObject(parent), deliver_(std::move(deliver))
{
}

void DeviceListWorker::request(Listing listing)
{
    {
        const std::lock_guard lock(mutex_);
        const bool posted = waiting_.has_value();
        waiting_ = std::move(listing);
        if (posted)
            return;
    }
    thread_.post([this] { listWaiting(); });
}

// [worker]
void DeviceListWorker::listWaiting()
{
    Listing listing;
    {
        const std::lock_guard lock(mutex_);
        listing = std::move(*waiting_);
        waiting_.reset();
    }
    auto poll = listing();
    // A poll posted while this object goes away is dropped with its posted events.
    QMetaObject::invokeMethod(
        this, [this, poll = std::move(poll)]() mutable { deliver_(std::move(poll)); }, Qt::QueuedConnection);
}

} // namespace qv
