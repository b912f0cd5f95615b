/*
 * Opens one device stream and runs the audio graph from its callback. open() settles on a device
 * list, the caller's or a fresh probe, picks an output and perhaps an input, and opens a duplex
 * stream that can fall back to output alone; start() then sets it running. From there callback()
 * turns the library's flat buffers into channel pointers for the graph. detached_ and inCallback_
 * form the handshake by which another thread cuts the graph off. Failures come back as values,
 * with text from the recorded library error or the caught exception.
 */
#include "RtAudioStream.h"

#include "AudioGraph.h"
#include "HeldDevices.h"
#include "RtAudioSupport.h"

#include "QuorvalenPlatform/Errors/PlatformExceptionCatcher.h"

#include <algorithm>
#include <cstring>
#include <thread>

namespace qv {

namespace {

// output and input are server indices, not positions in the list; -1 means none was found, and the
// matching description is then only a default.
struct DeviceChoice {
    int output = -1;
    int input = -1;
    AudioDeviceDescription outputDevice;
    AudioDeviceDescription inputDevice;
};

// Each direction takes its first match on its own, so an empty name can pair two different
// devices. A name that matches no output leaves output at -1: there is no fallback to the default
// device.
DeviceChoice chooseDevices(const std::vector<AudioDeviceDescription>& devices, const std::string& name)
{
    DeviceChoice choice;
    for (const auto& device : devices) {
        const bool wanted = name.empty() ? device.isDefaultOutput : device.name == name;
        if (choice.output < 0 && wanted && device.outputChannels > 0) {
            choice.output = device.serverIndex;
            choice.outputDevice = device;
        }
        const bool wantedInput = name.empty() ? device.isDefaultInput : device.name == name;
        if (choice.input < 0 && wantedInput && device.inputChannels > 0) {
            choice.input = device.serverIndex;
            choice.inputDevice = device;
        }
    }
    // A server that marks no default still has a first device.
    for (auto device = devices.begin(); name.empty() && choice.output < 0 && device != devices.end();
         ++device) {
        // The loop condition retests choice.output, so the first device with outputs ends the
        // search. Input gets no such fallback.
        if (device->outputChannels > 0) {
            choice.output = device->serverIndex;
            choice.outputDevice = *device;
        }
    }
    return choice;
}

// Devices whose every entry says where its server lists it.
bool indexed(const AudioDeviceList& list)
{
    // An empty list passes as well, so a known list without devices is used as it is.
    return std::all_of(list.devices.begin(), list.devices.end(),
                       [](const AudioDeviceDescription& device) { return device.serverIndex >= 0; });
}

// Order of choice: the caller's rate, the device's own, 48000, 44100, then the first listed. Zero
// means no preference, and an empty list rules nothing out. With rates {44100, 96000}, a wanted
// 48000 and no device preference, the result is 44100.
unsigned chooseRate(const AudioDeviceDescription& device, unsigned preferred)
{
    const auto& rates = device.sampleRates;
    const auto supports = [&](unsigned rate) {
        return std::find(rates.begin(), rates.end(), rate) != rates.end();
    };
    if (preferred && (rates.empty() || supports(preferred)))
        return preferred;
    if (device.preferredSampleRate && (rates.empty() || supports(device.preferredSampleRate)))
        return device.preferredSampleRate;
    for (unsigned rate : {48000u, 44100u})
        if (supports(rate))
            return rate;
    return rates.empty() ? 48000u : rates.front();
}

} // namespace

RtAudioStream::RtAudioStream(AudioGraph& graph) : graph_(graph) {}

RtAudioStream::~RtAudioStream()
{
    close();
}

std::optional<AudioHostError> RtAudioStream::open(const AudioStreamRequest& request, OpenedStream& opened)
{
    // An earlier stream and its held devices go first, so the same object can be opened again.
    close();
    clearRtAudioError();
    // Server indices mean something only within one backend, so the caller's list serves only if
    // it belongs to the backend asked for, or if the choice is automatic.
    const bool known =
        request.knownDevices && indexed(*request.knownDevices)
        && (request.backend == AudioBackend::automatic || request.backend == request.knownDevices->backend);
    const auto listed = known ? request.knownDevices : probeAudioDevices(request.backend);
    if (!listed) {
        const auto text = lastRtAudioError();
        return AudioHostError{AudioHostErrorCode::noDevice, text.empty() ? "no output device" : text};
    }
    opened.backend = listed->backend;
    audio_ = makeRtAudio(opened.backend);
    if (!audio_)
        return AudioHostError{AudioHostErrorCode::noDevice, lastRtAudioError()};
    // Whatever the audio library throws while it opens the stream becomes the open's error.
    std::optional<AudioHostError> failure;
    const auto thrown =
        PlatformExceptionCatcher::catchException([&] { failure = openOn(*listed, request, opened); });
    if (thrown) {
        // The exception may have come after holdDevice. The release has to happen here, because
        // close() returns early once audio_ is null.
        audio_.reset();
        releaseHeldDevices(opened.backend);
        return AudioHostError{AudioHostErrorCode::deviceBusy, thrown->description};
    }
    return failure;
}

std::optional<AudioHostError> RtAudioStream::openOn(const AudioDeviceList& listed,
                                                    const AudioStreamRequest& request, OpenedStream& opened)
{
    const auto choice = chooseDevices(listed.devices, request.deviceName);
    if (choice.output < 0) {
        audio_.reset();
        return AudioHostError{AudioHostErrorCode::noDevice, "no output device"};
    }
    // The callback fills pointer arrays of maximumChannels entries, so a device with 128 outputs
    // is opened with 64.
    outputs_ = std::min(choice.outputDevice.outputChannels, maximumChannels);
    inputs_ = choice.input >= 0 ? std::min(choice.inputDevice.inputChannels, maximumChannels) : 0;
    RtAudio::StreamParameters output{static_cast<unsigned>(choice.output), static_cast<unsigned>(outputs_),
                                     0};
    // The max keeps -1 from becoming a huge unsigned index; without inputs these parameters are
    // not passed on.
    RtAudio::StreamParameters input{static_cast<unsigned>(std::max(choice.input, 0)),
                                    static_cast<unsigned>(inputs_), 0};
    RtAudio::StreamOptions options;
    options.flags = RTAUDIO_NONINTERLEAVED;
    options.streamName = request.clientName;
    unsigned frames = request.bufferFrames;
    const unsigned rate = chooseRate(choice.outputDevice, request.preferredSampleRate);
    // Errors go to the callback given here, so isStreamOpen() is what tells success. The library
    // may change frames to the block size it settled on.
    audio_->openStream(&output, inputs_ > 0 ? &input : nullptr, RTAUDIO_FLOAT32, rate, &frames,
                       &RtAudioStream::callback, this, &options, rtAudioErrorCallback());
    if (!audio_->isStreamOpen() && inputs_ > 0) {
        // Some servers refuse duplex across two devices: play without input then.
        inputs_ = 0;
        // The failed attempt may have altered frames.
        frames = request.bufferFrames;
        audio_->openStream(&output, nullptr, RTAUDIO_FLOAT32, rate, &frames, &RtAudioStream::callback, this,
                           &options, rtAudioErrorCallback());
    }
    if (!audio_->isStreamOpen()) {
        const auto text = lastRtAudioError();
        audio_.reset();
        return AudioHostError{AudioHostErrorCode::deviceBusy, text};
    }
    // Devices are held only once the stream is really open, so the failure returns above have
    // nothing to release.
    holdDevice(opened.backend, static_cast<unsigned>(choice.output), choice.outputDevice);
    if (inputs_ > 0)
        holdDevice(opened.backend, static_cast<unsigned>(choice.input), choice.inputDevice);
    backend_ = opened.backend;
    opened.sampleRate = audio_->getStreamSampleRate();
    opened.blockFrames = static_cast<int>(frames);
    opened.inputChannels = inputs_;
    opened.outputChannels = outputs_;
    opened.latencyFrames = audio_->getStreamLatency();
    return std::nullopt;
}

std::optional<AudioHostError> RtAudioStream::start()
{
    if (!audio_)
        return AudioHostError{AudioHostErrorCode::startFailed, "stream not open"};
    // Whatever the audio library throws while it starts becomes the start's error.
    const auto thrown = PlatformExceptionCatcher::catchException([this] {
        clearRtAudioError();
        audio_->startStream();
    });
    if (thrown)
        return AudioHostError{AudioHostErrorCode::startFailed, thrown->description};
    // A start can also fail without throwing, through the error callback alone.
    if (!audio_->isStreamRunning())
        return AudioHostError{AudioHostErrorCode::startFailed, lastRtAudioError()};
    return std::nullopt;
}

void RtAudioStream::shutDown()
{
    if (!audio_)
        return;
    // A throw while stopping skips the rest of the block, but audio_ is still reset below. Held
    // devices are left to the caller.
    try {
        if (audio_->isStreamRunning())
            audio_->stopStream();
        if (audio_->isStreamOpen())
            audio_->closeStream();
    } catch (const std::exception&) {
    }
    audio_.reset();
}

void RtAudioStream::close()
{
    // After a separate shutDown() audio_ is null, so the destructor does not release the held
    // devices a second time.
    if (!audio_)
        return;
    shutDown();
    releaseHeldDevices(backend_);
}

void RtAudioStream::detachFromGraph()
{
    // Sequentially consistent on both sides: either the callback sees the flag, or this
    // sees the callback inside and waits for it to leave.
    detached_.store(true);
    // Calling this from within the callback would spin forever, since inCallback_ stays set until
    // the callback leaves.
    while (inCallback_.load())
        std::this_thread::yield();
}

int RtAudioStream::callback(void* output, void* input, unsigned frames, double, unsigned status, void* user)
{
    auto& self = *static_cast<RtAudioStream*>(user);
    auto* out = static_cast<float*>(output);
    // Raised before detached_ is read. In the other order, detachFromGraph() could return between
    // the two steps while the callback went on into the graph.
    self.inCallback_.store(true);
    if (self.detached_.load()) {
        std::memset(out, 0, sizeof(float) * frames * static_cast<std::size_t>(self.outputs_));
        self.inCallback_.store(false);
        return 0;
    }
    const auto* in = static_cast<const float*>(input);
    // Channels lie one after another: with 256 frames, channel 1 starts at float 256.
    for (int channel = 0; channel < self.outputs_; ++channel)
        self.outputPointers_[channel] = out + static_cast<std::size_t>(channel) * frames;
    for (int channel = 0; channel < self.inputs_; ++channel)
        self.inputPointers_[channel] = in ? in + static_cast<std::size_t>(channel) * frames : nullptr;
    // Without an input buffer the graph is told of zero input channels. Any nonzero status reaches
    // it as a plain flag.
    self.graph_.process(self.inputPointers_, in ? self.inputs_ : 0, self.outputPointers_, self.outputs_,
                        static_cast<int>(frames), status != 0);
    self.inCallback_.store(false);
    return 0;
}

} // namespace qv
