#pragma once

#include "Audio/AudioDevice.h"
#include "Audio/AudioSystem.h"
#include "Audio/DeviceListWorker.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qv {

class DefaultsStore;

// The one place where the application chooses its sound device, the input channel that
// carries the bass and the output pair. The choice survives restarts in the defaults
// store. A stored device that is absent is replaced by the system default for as long as
// it is absent, without forgetting the user's choice; it is used again once it is back.
// [main thread] for every function.
class AudioDeviceManager : public QObject {
    Q_OBJECT

public:
    static constexpr const char* defaultUID = "default";
    static constexpr const char* selectedDeviceKey = "Quorvalen.selectedAudioDeviceUID";
    static constexpr const char* channelsKeyPrefix = "audioChannels.";
    // A server that misses this many polls in a row has no devices any more; fewer misses
    // (a server slow to answer on a loaded machine) keep the last list.
    static constexpr int maximumMissedPolls = 3;

    // Where the devices are listed. `caller`: on the calling thread, first at construction
    // (tests, offline rendering). `worker`: on a thread of the manager's own, so that the
    // main thread never waits on a sound server; the first list is probed elsewhere and
    // handed over (applyList), and nothing is listed before it is.
    enum class ListingThread { caller, worker };

    AudioDeviceManager(DefaultsStore& defaults, std::unique_ptr<AudioSystem> system,
                       ListingThread listing = ListingThread::caller, QObject* parent = nullptr);
    // Waits for a listing under way and drops its list.
    ~AudioDeviceManager() override;

    // The machine's devices, for a probe made on another thread before the first list is in.
    AudioSystem& system() { return *system_; }
    // Takes a list probed elsewhere as if this manager had polled it: none means the server
    // did not answer.
    void applyList(std::optional<AudioDeviceList> polled);
    // The device a choice puts in force on a list: the choice when the list has it as an
    // input and output device, else "default". [any thread]
    static std::string deviceInForce(const std::string& selected,
                                     const std::vector<AudioDeviceDescription>& listed);

    const std::vector<AudioDevice>& availableDevices() const { return availableDevices_; }
    const std::vector<AudioDevice>& inputDevices() const { return inputDevices_; }
    const std::vector<AudioDevice>& outputDevices() const { return outputDevices_; }
    // The user's choice: a device uid or "default".
    const std::string& selectedDeviceUID() const { return selectedDeviceUID_; }
    // The device in use: the choice, or "default" while the chosen device is absent.
    const std::string& activeDeviceUID() const { return activeDeviceUID_; }
    int selectedInputChannel() const { return selectedInputChannel_; }
    int selectedOutputPairIndex() const { return selectedOutputPairIndex_; }
    int inputChannelCount() const { return inputChannelCount_; }
    int outputChannelCount() const { return outputChannelCount_; }
    int engineInputChannels() const { return engineInputChannels_; }
    // The name of the device the input comes from (the server's default input resolved to
    // its device); empty when there is none.
    std::string inputDeviceName() const;
    // How that device is attached, as its server says; none when it does not say.
    std::optional<DeviceConnection> inputDeviceConnection() const;
    // The backend the listed devices belong to: a device name only means something there.
    AudioBackend listedBackend() const { return listedBackend_; }
    // Written by the host service: the backend its stream runs on, `automatic` while none
    // runs. Polling lists that backend's devices while the stream runs on it.
    void setStreamBackend(AudioBackend backend) { streamBackend_ = backend; }
    // Whether the running stream's callbacks still come. A poll asks the stream's server
    // through a client of its own, which a loaded server may refuse or answer late; while
    // the stream itself runs, such a miss is no sign of the server going.
    void setStreamRuns(std::function<bool()> runs) { streamRuns_ = std::move(runs); }

    void selectDevice(const std::string& uid);
    // Lists the devices again: at once on the caller's thread, else on the worker, the list
    // taken when it arrives.
    void refreshDevices();
    void setInputChannel(int channel);
    void setOutputPair(int pairIndex);
    // Written by the amplifier engine: the input channels its graph receives.
    void setEngineInputChannels(int channels);
    void updateChannelCounts();
    void saveChannelConfig();
    void loadChannelConfig(const std::string& uid);

    // Polls the device list to notice devices plugged in or removed.
    void startWatching(int intervalMilliseconds = 3000);

signals:
    void devicesChanged();
    void selectionChanged();
    void channelCountsChanged();
    void channelChoiceChanged();
    void engineInputChannelsChanged();
    // The device in force changed; the argument is its uid.
    void audioDeviceChanged(QString uid);
    // The input channel or the output pair changed.
    void audioChannelsChanged();
    // The server the stream runs on stopped answering the polls: the stream is silent.
    void streamServerGone();

private:
    DeviceListWorker::Listing listing() const;
    void applyPoll(PolledDevices poll);
    void applyDevices(std::vector<AudioDeviceDescription> fetched);
    std::string deviceInForce() const;
    void setActive(const std::string& uid);
    int clampedInput(int channel) const;
    int clampedPair(int pairIndex) const;
    const AudioDeviceDescription* description(const std::string& uid, bool input) const;

    DefaultsStore& defaults_;
    std::unique_ptr<AudioSystem> system_;
    // Declared after the system its listings ask, so that it stops before the system goes.
    std::unique_ptr<DeviceListWorker> worker_;
    // On the worker, until the first list is handed over.
    bool awaitingFirstList_ = false;
    std::vector<AudioDeviceDescription> fetched_;
    AudioBackend streamBackend_ = AudioBackend::automatic;
    std::function<bool()> streamRuns_;
    AudioBackend listedBackend_ = AudioBackend::automatic;
    // Nothing is listed yet: a first poll that misses has no earlier list to keep.
    int missedPolls_ = maximumMissedPolls - 1;
    std::vector<AudioDevice> availableDevices_, inputDevices_, outputDevices_;
    std::string selectedDeviceUID_ = defaultUID;
    std::string activeDeviceUID_ = defaultUID;
    int selectedInputChannel_ = 0;
    int selectedOutputPairIndex_ = 0;
    int inputChannelCount_ = 0;
    int outputChannelCount_ = 0;
    int engineInputChannels_ = 0;
    QTimer watchTimer_;
};

} // namespace qv
