/*
 * Turns polled device lists into the device, channel counts and channel choice in force, and
 * announces changes through signals. A timer tick or a call to refreshDevices() starts a listing,
 * on the calling thread or the worker. Its result passes through applyPoll(), which judges whether
 * the stream's server is gone, applyList(), which counts misses, and applyDevices(), which
 * rebuilds the device vectors. The user's choice and the device in use are separate fields, so a
 * vanished device changes only the second. Lookups read fetched_, the last list taken.
 */
#include "Audio/AudioDeviceManager.h"

#include "QuorvalenPlatform/Audio/AudioHost.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"

#include <algorithm>
#include <limits>

namespace qv {

AudioDeviceManager::AudioDeviceManager(DefaultsStore& defaults, std::unique_ptr<AudioSystem> system,
                                       ListingThread listing, QObject* parent)
    : QObject(parent), defaults_(defaults), system_(std::move(system))
{
    selectedDeviceUID_ = defaults_.text(selectedDeviceKey).value_or(defaultUID);
    // The choice is taken as in force until a list proves otherwise; applyDevices() then switches
    // to the default if the device is not there.
    activeDeviceUID_ = selectedDeviceUID_;
    if (listing == ListingThread::worker) {
        worker_ =
            std::make_unique<DeviceListWorker>([this](PolledDevices poll) { applyPoll(std::move(poll)); });
        awaitingFirstList_ = true;
    } else {
        refreshDevices();
    }
    updateChannelCounts();
    loadChannelConfig(activeDeviceUID_);
    // The timer stays idle until startWatching() is called.
    connect(&watchTimer_, &QTimer::timeout, this, &AudioDeviceManager::refreshDevices);
}

void AudioDeviceManager::startWatching(int intervalMilliseconds)
{
    watchTimer_.start(intervalMilliseconds);
}

AudioDeviceManager::~AudioDeviceManager() = default;

void AudioDeviceManager::refreshDevices()
{
    // Without a worker the listing runs and is applied before this returns, so signals may fire
    // during the call.
    if (!worker_) {
        applyPoll(listing()());
        return;
    }
    // Whoever probes the first list is the only one asking the machine until it is in.
    if (!awaitingFirstList_)
        worker_->request(listing());
}

void AudioDeviceManager::applyPoll(PolledDevices poll)
{
    // A miss while the stream still runs returns before applyList(), so it neither raises
    // missedPolls_ nor touches the list. Comparing `asked` with streamBackend_ keeps out a poll
    // requested before the stream moved to another backend. streamRuns_ may be unset, so it is
    // tested before it is called.
    if (!poll.list && poll.asked != AudioBackend::automatic && poll.asked == streamBackend_ && streamRuns_
        && streamRuns_()) {
        // Even a miss ends the wait for the first list; otherwise refreshDevices() would never ask
        // the worker.
        awaitingFirstList_ = false;
        return;
    }
    // A poll of the stream's server gives way to another server's list (or to none) only
    // once that server has stopped answering: the stream that ran on it plays no more. Told
    // before the list is taken, so that the device the list puts in force is not opened in
    // place of a stream that is already gone.
    if (poll.asked != AudioBackend::automatic && poll.asked == streamBackend_
        && (poll.list ? poll.list->backend != poll.asked : missedPolls_ + 1 >= maximumMissedPolls))
        emit streamServerGone();
    // This call counts the current miss, which is why the test above looks at missedPolls_ + 1:
    // with two misses stored, the third announces the loss.
    applyList(std::move(poll.list));
}

void AudioDeviceManager::applyList(std::optional<AudioDeviceList> polled)
{
    awaitingFirstList_ = false;
    // After a good list the count is 0, so misses 1 and 2 keep the old list and miss 3 empties it.
    // The field starts at 2, so a miss on the very first poll goes straight to the empty list. The
    // cap keeps the count at 3 from then on.
    missedPolls_ = polled ? 0 : std::min(missedPolls_ + 1, maximumMissedPolls);
    if (!polled && missedPolls_ < maximumMissedPolls)
        return;
    if (!polled)
        polled = AudioDeviceList{};
    // Set before applyDevices() emits anything, because inputDeviceConnection() pairs this backend
    // with a device name and a slot may call it.
    listedBackend_ = polled->backend;
    applyDevices(std::move(polled->devices));
}

DeviceListWorker::Listing AudioDeviceManager::listing() const
{
    // Asking for the preferred server again while the stream runs could land on another
    // one (a JACK server slow to answer counts as none) and list devices the stream does
    // not use; the stream's server is left only once it has stopped answering.
    const bool leaveStreamServer =
        streamBackend_ != AudioBackend::automatic && missedPolls_ + 1 >= maximumMissedPolls;
    // Everything the listing needs is captured by value, not through `this`, so a worker thread
    // reads no field that the main thread may be changing. The decision to leave the server is
    // therefore the one made at request time.
    return [system = system_.get(), backend = streamBackend_, leaveStreamServer] {
        PolledDevices poll{system->devices(backend), backend};
        // `asked` keeps the stream's backend even when the list comes from this second try;
        // applyPoll() recognises a change of server by that difference.
        if (!poll.list && leaveStreamServer)
            poll.list = system->devices(AudioBackend::automatic);
        return poll;
    };
}

namespace {

// Under JACK the application's own client is listed like a device; playing into it would
// feed the output back into the input.
void dropOwnClient(std::vector<AudioDeviceDescription>& devices)
{
    const std::string ownClient = AudioStreamRequest{}.clientName;
    std::erase_if(devices, [&](const AudioDeviceDescription& device) { return device.name == ownClient; });
}

} // namespace

void AudioDeviceManager::applyDevices(std::vector<AudioDeviceDescription> fetched)
{
    dropOwnClient(fetched);
    std::vector<AudioDevice> available, inputs, outputs;
    // The index is counted after the own client is dropped. A device with 2 inputs and no outputs
    // goes into `inputs` only, as `available` needs both directions.
    for (std::size_t index = 0; index < fetched.size(); ++index) {
        const auto& description = fetched[index];
        AudioDevice device{static_cast<std::uint32_t>(index), description.name, description.name,
                           description.inputChannels > 0, description.outputChannels > 0};
        if (device.isInput)
            inputs.push_back(device);
        if (device.isOutput)
            outputs.push_back(device);
        if (device.isInput && device.isOutput)
            available.push_back(device);
    }
    // Replaced before any signal, so slots that ask for names or connections see the new list.
    // Pointers from description() into the old list end here.
    fetched_ = std::move(fetched);
    // The comparison includes `id`, so a mere reordering counts as a change. Channel counts are
    // not part of AudioDevice: going from 2 to 4 inputs emits nothing here and is caught by
    // updateChannelCounts() below.
    if (available != availableDevices_ || inputs != inputDevices_ || outputs != outputDevices_) {
        inputDevices_ = std::move(inputs);
        outputDevices_ = std::move(outputs);
        availableDevices_ = std::move(available);
        emit devicesChanged();
    }
    const auto inForce = deviceInForce();
    if (inForce != activeDeviceUID_)
        setActive(inForce);
    else
        updateChannelCounts();
}

std::string AudioDeviceManager::deviceInForce() const
{
    return deviceInForce(selectedDeviceUID_, fetched_);
}

// Works on a copy, since dropping the own client alters the list and the caller's must stay whole.
std::string AudioDeviceManager::deviceInForce(const std::string& selected,
                                              const std::vector<AudioDeviceDescription>& listed)
{
    if (selected == defaultUID)
        return defaultUID;
    auto devices = listed;
    dropOwnClient(devices);
    const auto named = [&](const AudioDeviceDescription& device) { return device.name == selected; };
    const bool available =
        std::any_of(devices.begin(), devices.end(), [&](const AudioDeviceDescription& device) {
            return named(device) && device.inputChannels > 0 && device.outputChannels > 0;
        });
    // Names can repeat. The first entry of that name must have outputs too, because description()
    // would pick that same entry: an input-only "A" listed ahead of a full "A" gives the default.
    const auto output = std::find_if(devices.begin(), devices.end(), named);
    return available && output != devices.end() && output->outputChannels > 0 ? selected
                                                                              : std::string(defaultUID);
}

void AudioDeviceManager::setActive(const std::string& uid)
{
    activeDeviceUID_ = uid;
    // The counts must be those of the new device before loadChannelConfig() runs, as it clamps to
    // them.
    updateChannelCounts();
    loadChannelConfig(uid);
    // Emitted last, so listeners find the uid, counts and channels already in place.
    emit audioDeviceChanged(QString::fromStdString(uid));
}

void AudioDeviceManager::selectDevice(const std::string& uid)
{
    if (uid == selectedDeviceUID_)
        return;
    selectedDeviceUID_ = uid;
    defaults_.setText(selectedDeviceKey, uid);
    emit selectionChanged();
    // Runs even if the device in force stays the same: choosing an absent device while on the
    // default still emits audioDeviceChanged.
    setActive(deviceInForce());
}

// Returns a pointer into fetched_, valid only until the next list is taken, or null when nothing
// matches. A device found by name may have no channels in the asked direction; one found for the
// default has at least one.
const AudioDeviceDescription* AudioDeviceManager::description(const std::string& uid, bool input) const
{
    const auto channels = [input](const AudioDeviceDescription& device) {
        return input ? device.inputChannels : device.outputChannels;
    };
    if (uid != defaultUID) {
        const auto found =
            std::find_if(fetched_.begin(), fetched_.end(),
                         [&](const AudioDeviceDescription& device) { return device.name == uid; });
        return found == fetched_.end() ? nullptr : &*found;
    }
    // The server's default device, else its first device with channels in that direction.
    const auto marked =
        std::find_if(fetched_.begin(), fetched_.end(), [&](const AudioDeviceDescription& device) {
            return (input ? device.isDefaultInput : device.isDefaultOutput) && channels(device) > 0;
        });
    if (marked != fetched_.end())
        return &*marked;
    const auto first =
        std::find_if(fetched_.begin(), fetched_.end(),
                     [&](const AudioDeviceDescription& device) { return channels(device) > 0; });
    return first == fetched_.end() ? nullptr : &*first;
}

std::string AudioDeviceManager::inputDeviceName() const
{
    const auto* input = description(activeDeviceUID_, true);
    return input ? input->name : std::string();
}

std::optional<DeviceConnection> AudioDeviceManager::inputDeviceConnection() const
{
    const auto name = inputDeviceName();
    return name.empty() ? std::nullopt : system_->inputConnection(listedBackend_, name);
}

void AudioDeviceManager::updateChannelCounts()
{
    const auto* input = description(activeDeviceUID_, true);
    const auto* output = description(activeDeviceUID_, false);
    const int inputs = input ? input->inputChannels : 0;
    const int outputs = output ? output->outputChannels : 0;
    if (inputs != inputChannelCount_ || outputs != outputChannelCount_) {
        inputChannelCount_ = inputs;
        outputChannelCount_ = outputs;
        emit channelCountsChanged();
    }
    // A count of 0 leaves the choice alone, so it is not lost while no device is listed. Otherwise
    // an index out of range goes back to 0, not to the nearest channel: input 3 on a device with 2
    // inputs becomes 0.
    if (inputChannelCount_ > 0 && selectedInputChannel_ >= inputChannelCount_) {
        selectedInputChannel_ = 0;
        saveChannelConfig();
        emit channelChoiceChanged();
    }
    // Pairs are counted in whole twos: 5 outputs make 2 pairs with indices 0 and 1, so index 2 is
    // reset.
    if (outputChannelCount_ >= 2 && selectedOutputPairIndex_ > outputChannelCount_ / 2 - 1) {
        selectedOutputPairIndex_ = 0;
        saveChannelConfig();
        emit channelChoiceChanged();
    }
}

int AudioDeviceManager::clampedInput(int channel) const
{
    // With 4 inputs, 7 becomes 3 and -1 becomes 0; with one input or none the result is 0.
    const int upper = inputChannelCount_ >= 2 ? inputChannelCount_ - 1 : 0;
    return channel < 0 ? 0 : std::min(channel, upper);
}

int AudioDeviceManager::clampedPair(int pairIndex) const
{
    // 6 outputs allow indices 0 to 2; fewer than two outputs leave only 0.
    const int upper = outputChannelCount_ >= 2 ? outputChannelCount_ / 2 - 1 : 0;
    return std::max(std::min(pairIndex, upper), 0);
}

void AudioDeviceManager::setInputChannel(int channel)
{
    const int value = clampedInput(channel);
    // Compared after clamping, so an out-of-range request that lands on the current channel saves
    // and emits nothing.
    if (value == selectedInputChannel_)
        return;
    selectedInputChannel_ = value;
    saveChannelConfig();
    emit channelChoiceChanged();
    // Emitted only by the two setters; resets and loads emit channelChoiceChanged alone.
    emit audioChannelsChanged();
}

void AudioDeviceManager::setOutputPair(int pairIndex)
{
    const int value = clampedPair(pairIndex);
    if (value == selectedOutputPairIndex_)
        return;
    selectedOutputPairIndex_ = value;
    saveChannelConfig();
    emit channelChoiceChanged();
    emit audioChannelsChanged();
}

void AudioDeviceManager::setEngineInputChannels(int channels)
{
    if (channels == engineInputChannels_)
        return;
    engineInputChannels_ = channels;
    emit engineInputChannelsChanged();
}

void AudioDeviceManager::saveChannelConfig()
{
    // Both fields are written together under the active device's key, because loadChannelConfig()
    // accepts them only as a pair.
    defaults_.setValue(channelsKeyPrefix + activeDeviceUID_, {{"inputChannel", selectedInputChannel_},
                                                              {"outputPairIndex", selectedOutputPairIndex_}});
}

void AudioDeviceManager::loadChannelConfig(const std::string& uid)
{
    const auto stored = defaults_.dictionary(channelsKeyPrefix + uid);
    // Numbers beyond the int range are no channel: they would wrap into one.
    const auto field = [&](const char* key) -> std::optional<int> {
        if (!stored)
            return std::nullopt;
        const auto found = stored->find(key);
        if (found == stored->end())
            return std::nullopt;
        const auto number = DefaultsStore::integerValue(*found);
        if (!number || *number < std::numeric_limits<int>::min() || *number > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int>(*number);
    };
    const auto input = field("inputChannel");
    const auto pair = field("outputPairIndex");
    // Both or neither: if one field is absent or unreadable, the other is ignored as well, so a
    // stored input of 1 without a pair index loads as 0 and 0.
    const int newInput = input && pair ? clampedInput(*input) : 0;
    const int newPair = input && pair ? clampedPair(*pair) : 0;
    if (newInput != selectedInputChannel_ || newPair != selectedOutputPairIndex_) {
        selectedInputChannel_ = newInput;
        selectedOutputPairIndex_ = newPair;
        emit channelChoiceChanged();
    }
}

} // namespace qv
