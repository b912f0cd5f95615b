/*
 * Keeps one stream in line with the device manager: a 10 ms timer pumps the host, device signals
 * reopen, drop or resume the stream, and channel signals pass on to the host. Both start overloads
 * end in record, which publishes the outcome to the device manager and to listeners, while stop
 * publishes its own. Each reads the running and awaiting states before it touches the host,
 * because the signals tell of a change from those states. Opening the device in force and stopping
 * both finish a start still pending on a worker first.
 */
#include "Audio/AudioHostService.h"

#include "Audio/AudioDeviceManager.h"

#include <QLoggingCategory>

#include <chrono>
#include <utility>

namespace qv {

namespace {

Q_LOGGING_CATEGORY(audioHostLog, "quorvalen.audio", QtInfoMsg)

constexpr int pumpIntervalMilliseconds = 10;

// Longer than any period a server runs at: a stream whose callbacks have not come for this
// long has stopped.
constexpr std::chrono::milliseconds callbackSilence{1000};

} // namespace

AudioHostService::AudioHostService(AudioDeviceManager& devices, QObject* parent)
    : QObject(parent), devices_(devices)
{
    connect(&pumpTimer_, &QTimer::timeout, this, [this] {
        host_.pump();
        noteCallbacks();
    });
    pumpTimer_.start(pumpIntervalMilliseconds);
    connect(&devices_, &AudioDeviceManager::audioChannelsChanged, this, &AudioHostService::applyChannels);
    connect(&devices_, &AudioDeviceManager::channelChoiceChanged, this, &AudioHostService::applyChannels);
    // A stopped or offline host is left alone: the next start reads the device in force anyway.
    connect(&devices_, &AudioDeviceManager::audioDeviceChanged, this, [this] {
        if (host_.isRunning() && !host_.isOffline())
            start();
    });
    connect(&devices_, &AudioDeviceManager::streamServerGone, this, &AudioHostService::loseStream);
    connect(&devices_, &AudioDeviceManager::devicesChanged, this, &AudioHostService::resumeLostStream);
    devices_.setStreamRuns([this] { return streamRuns(); });
    // The signals tell only of later changes, so the channels already chosen are applied once
    // here.
    applyChannels();
}

void AudioHostService::noteCallbacks()
{
    // Any difference counts as movement, so a count that starts over is noticed too. The initial
    // -1 makes a first count of 0 register.
    if (const auto count = host_.callbackCount(); count != callbacksSeen_) {
        callbacksSeen_ = count;
        callbacksMovedAt_ = std::chrono::steady_clock::now();
    }
}

bool AudioHostService::streamRuns()
{
    if (!host_.isRunning() || host_.isOffline())
        return false;
    // The timer cannot fire while the main thread is busy, so the count is read afresh; otherwise
    // a long block would make a live stream look silent. A last movement 400 ms ago gives true,
    // one 1000 ms ago gives false.
    noteCallbacks();
    return std::chrono::steady_clock::now() - callbacksMovedAt_ < callbackSilence;
}

void AudioHostService::loseStream()
{
    if (!host_.isRunning() || host_.isOffline())
        return;
    // Read before stop, while the host still has the stream. It is stored only after stop, because
    // stop may finish a pending start, and record clears lostServer_ when the host runs.
    const auto server = host_.backend();
    const bool wasAwaiting = host_.isAwaitingAbandonedStream();
    stop();
    lostServer_ = server;
    // A stream that would not stop for the gone server was told already, once, by stop.
    if (wasAwaiting || !host_.isAwaitingAbandonedStream())
        emit audioSystemNotAnswering();
}

// lostServer_ is cleared only once the host runs, so an attempt that fails is made again at the
// next device change that lists the same server.
void AudioHostService::resumeLostStream()
{
    if (lostServer_ && devices_.listedBackend() == *lostServer_)
        start();
}

AudioHostService::~AudioHostService()
{
    // The function given to the device manager captures this object, so it is withdrawn before the
    // members go. The host is then stopped directly, which neither finishes a pending start nor
    // emits from this object.
    devices_.setStreamRuns({});
    host_.stop();
}

std::optional<AudioHostError> AudioHostService::start()
{
    // Comes before the states are read, since taking over the pending stream can change them.
    finishPendingStart();
    const bool wasRunning = host_.isRunning();
    const bool wasAwaiting = host_.isAwaitingAbandonedStream();
    AudioStreamRequest request;
    const auto& uid = devices_.activeDeviceUID();
    // For the default device the request keeps its initial values; a named one is asked for
    // together with the backend the manager lists.
    if (uid != AudioDeviceManager::defaultUID) {
        request.deviceName = uid;
        request.backend = devices_.listedBackend();
    }
    return record(wasRunning, wasAwaiting, host_.start(request));
}

std::optional<AudioHostError> AudioHostService::start(std::shared_ptr<PreparedStream> prepared)
{
    const bool wasRunning = host_.isRunning();
    const bool wasAwaiting = host_.isAwaitingAbandonedStream();
    return record(wasRunning, wasAwaiting, host_.start(std::move(prepared)));
}

void AudioHostService::finishPendingStart()
{
    // The member is emptied before the call, so a start reached from inside finish finds nothing
    // pending and does not call it again.
    if (auto finish = std::exchange(pendingStart_, {})) {
        finish();
        emit pendingStartFinished();
    }
}

std::optional<AudioHostError> AudioHostService::record(bool wasRunning, bool wasAwaiting,
                                                       std::optional<AudioHostError> error)
{
    lastError_ = std::move(error);
    // The user is told in their language; the driver's own words are kept here.
    if (lastError_)
        qCInfo(audioHostLog, "the audio stream did not start: %s", lastError_->description.c_str());
    if (host_.isRunning())
        lostServer_.reset();
    // The device manager gets the backend and the channel count before runningChanged is emitted,
    // so a listener that asks it sees the new state. A failed start publishes automatic and 0.
    devices_.setStreamBackend(host_.isRunning() ? host_.backend() : AudioBackend::automatic);
    applyChannels();
    devices_.setEngineInputChannels(host_.isRunning() ? host_.inputChannelCount() : 0);
    if (wasRunning != host_.isRunning())
        emit runningChanged(host_.isRunning());
    reportAbandonment(wasAwaiting);
    return lastError_;
}

bool AudioHostService::ensureStarted()
{
    // The start under way is the one asked for: it is not tried twice.
    if (isStartPending()) {
        finishPendingStart();
        return host_.isRunning();
    }
    if (!host_.isRunning())
        start();
    return host_.isRunning();
}

void AudioHostService::stop()
{
    finishPendingStart();
    const bool wasRunning = host_.isRunning();
    const bool wasAwaiting = host_.isAwaitingAbandonedStream();
    host_.stop();
    devices_.setStreamBackend(AudioBackend::automatic);
    devices_.setEngineInputChannels(0);
    if (wasRunning)
        emit runningChanged(false);
    reportAbandonment(wasAwaiting);
}

// Told once per hang: later attempts fail at once while the same stream is pending.
void AudioHostService::reportAbandonment(bool wasAwaiting)
{
    if (!wasAwaiting && host_.isAwaitingAbandonedStream())
        emit audioSystemNotAnswering();
}

void AudioHostService::applyChannels()
{
    host_.setInputChannel(devices_.selectedInputChannel());
    host_.setOutputPair(devices_.selectedOutputPairIndex());
}

} // namespace qv
