#include "App/AudioStartup.h"

#include "App/AudioServices.h"

#include <QMetaObject>

namespace qv {

AudioStartup::AudioStartup(AudioServices& services, Opener opener, QObject* parent)
    : QObject(parent), services_(services), opener_(std::move(opener))
{
}

AudioStartup::~AudioStartup()
{
    if (worker_.joinable())
        worker_.join();
    if (begun_ && !finished_)
        services_.host->setPendingStart({});
}

void AudioStartup::begin()
{
    if (begun_)
        return;
    begun_ = true;
    std::promise<Outcome> promise;
    outcome_ = promise.get_future();
    services_.host->setPendingStart([this] { finish(); });
    // The device manager does not poll before it has the list, so the worker is the only
    // one asking the machine for its devices meanwhile.
    worker_ = std::thread([this, promise = std::move(promise), &system = services_.devices->system(),
                           selected = services_.devices->selectedDeviceUID(), opener = opener_]() mutable {
        promise.set_value(work(system, selected, opener));
        QMetaObject::invokeMethod(
            this, [this] { services_.host->finishPendingStart(); }, Qt::QueuedConnection);
    });
}

// [worker]
AudioStartup::Outcome AudioStartup::work(AudioSystem& system, const std::string& selected,
                                         const Opener& opener)
{
    Outcome outcome;
    outcome.devices = system.devices(AudioBackend::automatic);
    AudioStreamRequest request;
    if (outcome.devices) {
        // The device the manager puts in force once it has the list, opened on the devices
        // just listed: the server is not asked for them again.
        const auto uid = AudioDeviceManager::deviceInForce(selected, outcome.devices->devices);
        if (uid != AudioDeviceManager::defaultUID) {
            request.deviceName = uid;
            request.backend = outcome.devices->backend;
        }
        request.knownDevices = outcome.devices;
    }
    outcome.stream = opener(request);
    return outcome;
}

void AudioStartup::finish()
{
    if (finished_)
        return;
    finished_ = true;
    Outcome outcome = outcome_.get();
    services_.devices->applyList(std::move(outcome.devices));
    services_.host->start(std::move(outcome.stream));
    services_.devices->startWatching();
    if (services_.host->host().isRunning())
        services_.samples->setLoadRate(services_.host->host().sampleRate());
    services_.samples->startLoading();
    services_.pedalboard->refreshAvailablePlugins();
    emit finished();
}

} // namespace qv
