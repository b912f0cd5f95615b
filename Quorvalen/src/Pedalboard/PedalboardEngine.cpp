/*
 * Carries the engine from off to running and back, and restarts it when the audio hardware
 * changes. A start goes through `askMicrophone`, `continueStart` and `setUpGraph` to
 * `enterRunning`; it may wait for the stream or the permission, so `isStarting_` marks it as under
 * way, and the steps that follow a wait give up when it was cleared. `stopEngine` ends a run, and
 * its kind decides whether plug-ins are dropped or kept for the next start. Automatic restarts are
 * delayed through the scheduler. While running, a timer updates the levels and reports render
 * cycles to the watchdog.
 */
#include "Pedalboard/PedalboardEngine.h"

#include "Audio/AudioDeviceManager.h"
#include "Audio/AudioEngine.h"
#include "Audio/AudioHostErrorText.h"
#include "Audio/AudioHostService.h"
#include "Shell/Localization/Localizer.h"

#include "QuorvalenAudio/Pedalboard/PedalChain.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"

#include <QPointer>

#include <cmath>

namespace qv {

namespace {

// Holds the engine constructed last; null before the first one and after that one is destroyed.
PedalboardEngine* sharedEngine = nullptr;

// About 20 ticks a second, which is also how often the watchdog can get a heartbeat.
constexpr int meterIntervalMilliseconds = 50;

} // namespace

PedalboardEngine::PedalboardEngine(Dependencies dependencies, std::unique_ptr<Scheduler> scheduler,
                                   std::unique_ptr<MicrophoneAccess> microphone, const MonotonicClock& clock,
                                   QObject* parent)
    : DemoEngine(parent), host_(dependencies.host), devices_(dependencies.devices),
      defaults_(dependencies.defaults), notes_(dependencies.notes), scheduler_(std::move(scheduler)),
      microphone_(std::move(microphone)), watchdog_(3.0, 2.0, 3, clock),
      chainOrder_(PedalChain::defaultOrderList())
{
    inputGain_ = static_cast<float>(defaults_.number(inputGainKey).value_or(0.0));
    outputGain_ = static_cast<float>(defaults_.number(outputGainKey).value_or(0.0));
    // The saved order has to be read before the client is created, because the client's chain box
    // starts from it.
    chainOrder_ = PedalChain::normalizedOrder(defaults_.textList(chainKey));
    // Left by a run that did not end cleanly.
    for (const auto& uri : defaults_.textList(pluginsInUseKey).value_or(std::vector<std::string>{}))
        heldBack_.insert(uri);
    recordedInUse_.assign(heldBack_.begin(), heldBack_.end());
    client_ = std::make_shared<EffectChainClient>(chainOrder_);
    applyAmp();
    applyGain(rack().inputStage, inputGain_, nullptr);
    applyGain(rack().outputStage, outputGain_, nullptr);
    rack().inputStage.snapToTarget();
    rack().outputStage.snapToTarget();
    // Attached for the engine's life: the host prepares the chain for every stream it opens.
    handle_ = host_.host().addClient(client_);
    library_ = std::make_unique<PluginLibrary>(dependencies.pluginWorkers);
    connect(library_.get(), &PluginLibrary::availableChanged, this,
            &PedalboardEngine::availablePluginsChanged);
    connect(library_.get(), &PluginLibrary::listingProgress, this, &PedalboardEngine::pluginListingChanged);
    if (dependencies.listPluginsAtOnce)
        refreshAvailablePlugins();

    connectWatchdog(watchdog_, this, *this);
    connect(&meterTimer_, &QTimer::timeout, this, &PedalboardEngine::tickMeters);
    connect(&devices_, &AudioDeviceManager::audioDeviceChanged, this,
            &PedalboardEngine::handleConfigurationChange);
    connect(&devices_, &AudioDeviceManager::audioChannelsChanged, this, [this] {
        if (isRunning_)
            restartLater(0.5, false);
    });
    connect(&devices_, &AudioDeviceManager::devicesChanged, this, &PedalboardEngine::noticeDevicesChanged);
    sharedEngine = this;
}

PedalboardEngine::~PedalboardEngine()
{
    if (sharedEngine == this)
        sharedEngine = nullptr;
    // A clean end: nothing in use is suspect. Plug-ins held back and not yet asked about stay so.
    loading_.clear();
    loadedPlugins_.clear();
    // Unless the user was asked, the held-back plug-ins stay in the set and so remain there for
    // the record written next.
    if (heldBackAsked_)
        heldBack_.clear();
    recordPluginsInUse();
    watchdog_.stop();
    host_.host().removeClient(handle_);
}

PedalboardEngine* PedalboardEngine::shared()
{
    return sharedEngine;
}

void PedalboardEngine::start()
{
    // A second call during a pending start is ignored, so the permission is not requested twice.
    if (isStarting_ || isRunning_)
        return;
    isStarting_ = true;
    setError({});
    setMicAccessDenied(false);
    if (host_.isStartPending()) {
        // At launch the devices and the stream are still on their way: the engine stays
        // starting until they are in.
        connect(&host_, &AudioHostService::pendingStartFinished, this, &PedalboardEngine::askMicrophone,
                Qt::SingleShotConnection);
        return;
    }
    askMicrophone();
}

void PedalboardEngine::askMicrophone()
{
    if (!isStarting_)
        return; // stopped while the stream was being opened
    if (devices_.inputDevices().empty()) {
        // Nothing to record: no permission to ask.
        continueStart();
        return;
    }
    switch (microphone_->status()) {
    case MicrophoneStatus::denied:
    case MicrophoneStatus::restricted:
        setMicAccessDenied(true);
        isStarting_ = false;
        return;
    case MicrophoneStatus::authorised:
        continueStart();
        return;
    case MicrophoneStatus::undetermined:
        break;
    }
    // The answer may come after the engine is gone, so the callback holds a guarded pointer
    // instead of `this`.
    QPointer<PedalboardEngine> self(this);
    microphone_->requestAccess([self](bool granted) {
        if (!self)
            return;
        self->setMicAccessDenied(!granted);
        // A stop during the question needs no check here, as `continueStart` tests `isStarting_`
        // itself.
        if (granted)
            self->continueStart();
        else
            self->isStarting_ = false;
    });
}

void PedalboardEngine::continueStart()
{
    if (!isStarting_)
        return; // stopped while the permission was asked
    // Paused before the stream is set up; `fail` and `stopEngine` both call `ensureRunning` to
    // bring it back.
    if (notes_)
        notes_->pause();
    setUpGraph();
}

void PedalboardEngine::setUpGraph()
{
    if (!host_.ensureStarted()) {
        // No stream, so no input either: the window then offers the demos.
        setHasInputAudio(false);
        // The device may have gone: the list is read again for the settings and the next start.
        devices_.refreshDevices();
        const auto& error = host_.lastError();
        fail(localizedFormat("amp.error.start", {localizedAudioHostError(error).toStdString()}));
        return;
    }
    auto& host = host_.host();
    setHasInputAudio(host.hasInput());
    const double rate = host.sampleRate();
    // The rate limits apply only with an input, so an output-only stream can still run for the
    // demos at any rate.
    if (hasInputAudio_ && (rate < minimumInputRate || rate > maximumInputRate)) {
        fail(localizedFormat("amp.error.sampleRate", {static_cast<std::int64_t>(rate)}));
        return;
    }
    if (!handle_.isValid()) {
        fail(localized("amp.error.auCreate"));
        return;
    }
    devices_.setEngineInputChannels(hasInputAudio_ ? host.inputChannelCount() : 0);
    enterRunning(keepPluginsOnStart_);
}

void PedalboardEngine::enterRunning(bool keepLoaded)
{
    // Cleared for the next start; `keepLoaded` was passed by value and still holds the old
    // setting.
    keepPluginsOnStart_ = false;
    client_->setActive(true);
    isStarting_ = false;
    setRunning(true);
    // Taken as the baseline, so only cycles rendered after this point count as a heartbeat.
    lastCycles_ = client_->cycles();
    meterTimer_.start(meterIntervalMilliseconds);
    watchdog_.start();
    // After an automatic stop the plug-ins are still loaded and only need the new stream's rate;
    // otherwise the preset's plug-ins are installed.
    if (keepLoaded)
        reloadPluginsForRate(host_.host().sampleRate());
    else
        installPresetPlugins();
}

// Ends a start that never reached running. `keepPluginsOnStart_` is left alone, so after a failed
// automatic restart the next start can still keep the loaded plug-ins.
void PedalboardEngine::fail(const QString& message)
{
    setError(message);
    isStarting_ = false;
    if (notes_)
        notes_->ensureRunning();
}

void PedalboardEngine::stop()
{
    stopEngine(StopKind::user);
}

// Also works when the engine is not running, where it cancels a pending start by clearing
// `isStarting_`. The setters and level checks below then emit nothing for values that do not
// change.
void PedalboardEngine::stopEngine(StopKind kind)
{
    isStarting_ = false;
    meterTimer_.stop();
    watchdog_.stop();
    client_->setActive(false);
    client_->demo().stop();
    // The state is cleared before the signals go out, so a listener that reads it back finds no
    // demo.
    if (isDemoPlaying_ || currentDemoName_) {
        isDemoPlaying_ = false;
        currentDemoName_.reset();
        emit isDemoPlayingChanged(false);
        emit currentDemoNameChanged();
    }
    if (kind == StopKind::user) {
        keepPluginsOnStart_ = false;
        ++pluginGeneration_; // installations under way are dropped
        if (!loadedPlugins_.empty()) {
            loadedPlugins_.clear();
            emit loadedPluginsChanged();
            recordPluginsInUse();
        }
        // Passes the same order again to have it reconciled with the plug-in list, which is empty
        // by now.
        setChainOrder(chainOrder_);
        disableAllEffects();
    } else if (isRunning_) {
        // Set only when a running engine is interrupted; an automatic stop during a start leaves
        // the flag as an earlier stop set it.
        keepPluginsOnStart_ = true;
    }
    setRunning(false);
    if (inputLevel_ != 0.0f || outputLevel_ != 0.0f) {
        inputLevel_ = outputLevel_ = 0.0f;
        emit levelsChanged();
    }
    // Requested before `streamStopped` below, which carries it out when no stream runs. With a
    // running stream, the next inactive cycle does so.
    client_->renderer().resetAmpAndCabinetRequested = true;
    if (!host_.host().isRunning())
        client_->streamStopped();
    if (notes_)
        notes_->ensureRunning();
}

void PedalboardEngine::restart()
{
    // The watchdog found the render path silent: the stream itself is reopened.
    restartLater(0.5, true);
}

// Stops at once and starts after the delay, keeping the plug-ins if the engine was running. If
// something else has started it by then, the `start` in the callback does nothing.
void PedalboardEngine::restartLater(double seconds, bool reopenStream)
{
    if (isRunning_)
        stopEngine(StopKind::automatic);
    QPointer<PedalboardEngine> self(this);
    scheduler_->after(seconds, [self, reopenStream] {
        if (!self)
            return;
        // The stream is reopened before `start`, so `ensureStarted` finds the new one; an offline
        // host is left as it is.
        if (reopenStream && !self->host_.host().isOffline())
            self->host_.start();
        self->start();
    });
}

// The error outlasts the stop, since only the next `start` clears it. The automatic kind keeps the
// plug-ins of a running engine for that start.
void PedalboardEngine::failRecovery(const std::string& errorKey)
{
    setError(localized(errorKey));
    stopEngine(StopKind::automatic);
}

void PedalboardEngine::handleConfigurationChange()
{
    if (!isRunning_)
        return;
    // Keeps `noticeDevicesChanged` from scheduling a second restart while devices come and go. For
    // one change it stays set for 0.4 s until the start and 1.5 s beyond it, about 1.9 s in all.
    isHandlingDeviceChange_ = true;
    stopEngine(StopKind::automatic);
    QPointer<PedalboardEngine> self(this);
    scheduler_->after(0.4, [self] {
        if (!self)
            return;
        self->start();
        self->scheduler_->after(1.5, [self] {
            if (self)
                self->isHandlingDeviceChange_ = false;
        });
    });
}

void PedalboardEngine::noticeDevicesChanged()
{
    // A running engine without input starts again, on a reopened stream, once an input appears; a
    // device change already under way restarts it anyway.
    if (hasInputAudio_ || !isRunning_ || isStarting_ || isHandlingDeviceChange_
        || devices_.inputDevices().empty())
        return;
    restartLater(0.5, true);
}

void PedalboardEngine::tickMeters()
{
    if (!isRunning_)
        return;
    const auto cycles = client_->cycles();
    // An unchanged count gives no heartbeat, which is how the watchdog learns that rendering has
    // stalled.
    if (cycles != lastCycles_) {
        lastCycles_ = cycles;
        watchdog_.heartbeat();
    }
    // The square root lifts quiet levels on the display and the blend softens jumps. A steady
    // level of 0.25 has the root 0.5, so from zero the meter shows 0.35, then 0.455, and closes in
    // on 0.5.
    const auto smooth = [](float level, float previous) {
        return std::sqrt(std::max(level, 0.0f)) * 0.7f + previous * 0.3f;
    };
    inputLevel_ = smooth(client_->meter().input(), inputLevel_);
    outputLevel_ = smooth(client_->meter().output(), outputLevel_);
    emit levelsChanged();
    takeOutMisbehavingPlugins();
}

void PedalboardEngine::playDemo(SampleBufferPtr buffer, const std::string& name, bool loop)
{
    // One channel is required because `DemoSource` plays only the first. A demo is also refused
    // while the engine is off, when cycles put out no sound.
    if (!isRunning_ || !buffer || buffer->channelCount() != 1)
        return;
    client_->demo().play(std::move(buffer), loop);
    // Replacing a running demo changes only its name, so `isDemoPlayingChanged` is emitted just
    // for the step from silent to playing.
    const bool wasPlaying = isDemoPlaying_;
    isDemoPlaying_ = true;
    currentDemoName_ = name;
    if (!wasPlaying)
        emit isDemoPlayingChanged(true);
    emit currentDemoNameChanged();
    emit stateChanged();
}

void PedalboardEngine::stopDemo()
{
    // Nothing is left to do when the engine is off, as `stopEngine` has already cleared the demo.
    if (!isRunning_)
        return;
    client_->demo().stop();
    const bool wasPlaying = isDemoPlaying_;
    isDemoPlaying_ = false;
    currentDemoName_.reset();
    if (wasPlaying)
        emit isDemoPlayingChanged(false);
    emit currentDemoNameChanged();
    emit stateChanged();
}

// Like the setters below, ignores an unchanged value and stores a new one before emitting, so
// listeners read the new state. Clearing an already empty error at a start is therefore silent.
void PedalboardEngine::setError(const QString& error)
{
    if (error == error_)
        return;
    error_ = error;
    emit errorChanged();
    emit stateChanged();
}

// `runningChanged` and `poweredChanged` carry the same value, so listeners of either see the same
// switch.
void PedalboardEngine::setRunning(bool running)
{
    if (running == isRunning_)
        return;
    isRunning_ = running;
    emit runningChanged(running);
    emit poweredChanged(running);
    emit stateChanged();
}

// A false value while running is what lets `noticeDevicesChanged` restart the engine once an input
// appears.
void PedalboardEngine::setHasInputAudio(bool hasInput)
{
    if (hasInput == hasInputAudio_)
        return;
    hasInputAudio_ = hasInput;
    emit hasInputAudioChanged(hasInput);
    emit stateChanged();
}

// Cleared at the beginning of each accepted start and set again if access is still refused.
void PedalboardEngine::setMicAccessDenied(bool denied)
{
    if (denied == micAccessDenied_)
        return;
    micAccessDenied_ = denied;
    emit micAccessDeniedChanged(denied);
    emit stateChanged();
}

} // namespace qv
