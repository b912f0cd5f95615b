#pragma once

#include "QuorvalenPlatform/Audio/AudioBackend.h"
#include "QuorvalenPlatform/Audio/AudioHost.h"

#include <QObject>

#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace qv {

class AudioSystem;
struct AudioServices;

// Brings the audio services up without holding up the main thread, which stays free to
// paint: a worker lists the devices (a JACK server answers through one client) and opens
// the host's stream on the device in force; back on the main thread the device manager
// takes the list, the stream starts, the devices are watched, the bass recordings load at
// the stream's rate and the plug-ins are listed. Whatever needs the stream before the
// worker is done waits for it (AudioHostService::finishPendingStart). [main thread]
class AudioStartup : public QObject {
    Q_OBJECT

public:
    // Opens the stream a request names, on the worker: AudioHost::prepareStream on a machine.
    using Opener = std::function<std::shared_ptr<PreparedStream>(const AudioStreamRequest&)>;

    AudioStartup(AudioServices& services, Opener opener, QObject* parent = nullptr);
    // Waits for the worker.
    ~AudioStartup() override;

    // Starts the worker; only the first call does.
    void begin();
    bool isFinished() const { return finished_; }

signals:
    // The device list is in and the stream started, or failed (the host service's last
    // error says why).
    void finished();

private:
    struct Outcome {
        std::optional<AudioDeviceList> devices;
        std::shared_ptr<PreparedStream> stream;
    };
    static Outcome work(AudioSystem& system, const std::string& selected, const Opener& opener);
    void finish();

    AudioServices& services_;
    Opener opener_;
    std::future<Outcome> outcome_;
    std::thread worker_;
    bool begun_ = false;
    bool finished_ = false;
};

} // namespace qv
