/*
 * Turns microphone input into published note readings and plays reference tones. Starting passes
 * through the permission check, the shared audio host and a new capture; a timer then fetches the
 * capture's newest reading and names its note against the concert pitch. Changes of device or
 * stream stop the session and start it again after a short delay, while the watchdog, fed from the
 * capture's thread, can ask for a restart or give up. The concert pitch is kept in step with the
 * defaults store in both directions.
 */
#include "Tuner/TunerEngine.h"

#include "Audio/AudioDeviceManager.h"
#include "Audio/AudioHostErrorText.h"
#include "Audio/AudioHostService.h"
#include "QuorvalenPlatform/Defaults/DefaultsStore.h"
#include "QuorvalenPlatform/Devices/MicrophoneAccess.h"
#include "Shell/Localization/Localizer.h"
#include "Shell/Localization/NoteNaming.h"
#include "Tuner/MonitorPolicy.h"
#include "Tuner/TunerCapture.h"

#include <cmath>

namespace qv {

namespace {

bool isStorable(double value)
{
    return value >= TunerEngine::lowestStoredReference && value <= TunerEngine::highestStoredReference;
}

} // namespace

TunerEngine::TunerEngine(const TunerServices& services, std::unique_ptr<Scheduler> scheduler, QObject* parent)
    : QObject(parent), services_(services), scheduler_(std::move(scheduler)),
      tones_(*services.host, *services.samples, *scheduler_)
{
    connectWatchdog(watchdog_, this, *this);
    // Runs before the store's signal is connected, so writing the value back here does not call
    // loadReferenceA4().
    if (const auto stored = services_.defaults->number(referenceKey); stored && isStorable(*stored))
        setReferenceA4(*stored);
    connect(services_.defaults, &DefaultsStore::changed, this, [this](const QString& key) {
        if (key == QLatin1String(referenceKey))
            loadReferenceA4();
    });
    // This connection lasts as long as the engine, unlike those made in startListening(), hence
    // the check that a session is running.
    connect(services_.devices, &AudioDeviceManager::audioChannelsChanged, this, [this] {
        if (isListening_)
            handleConfigurationChange();
    });
    publishTimer_.setInterval(publishMilliseconds);
    connect(&publishTimer_, &QTimer::timeout, this, &TunerEngine::publishPendingReading);
}

TunerEngine::~TunerEngine()
{
    publishTimer_.stop();
    watchdog_.stop();
    // The capture's thread calls watchdog_.heartbeat(), so it is joined while the watchdog still
    // exists. stop() is not used here, as it would emit signals during destruction.
    capture_.reset();
}

std::optional<QString> TunerEngine::noteName() const
{
    if (!note_)
        return std::nullopt;
    return QString::fromStdString(NoteNaming::pitchClassName(note_->pitchClass, false));
}

bool TunerEngine::isMonitoring() const
{
    return capture_ && capture_->isMonitoring();
}

void TunerEngine::setReferenceA4(double value)
{
    // Assigned before it is stored: when the store reports the change, loadReferenceA4() finds no
    // difference and the round trip ends. A value such as 460 is used and stored, but not read
    // back, because it lies above 450.
    referenceA4_ = value;
    services_.defaults->setNumber(referenceKey, value);
    emit referenceA4Changed(value);
}

void TunerEngine::loadReferenceA4()
{
    const auto stored = services_.defaults->number(referenceKey);
    // A stored value within a hundredth of a hertz of the one in use is the same pitch: taking it
    // would only announce a change nobody can hear.
    if (stored && isStorable(*stored) && std::abs(*stored - referenceA4_) > 0.01)
        setReferenceA4(*stored);
}

void TunerEngine::start()
{
    setError(std::nullopt);
    setMicAccessDenied(false);
    switch (services_.microphone->status()) {
    case MicrophoneStatus::denied:
    case MicrophoneStatus::restricted:
        markMicDenied();
        return;
    case MicrophoneStatus::authorised:
        startListening();
        return;
    case MicrophoneStatus::undetermined:
        break;
    }
    // The answer may arrive after the engine is gone. The weak pointer has then expired, and
    // `this` must not be touched.
    std::weak_ptr<bool> alive = alive_;
    services_.microphone->requestAccess([this, alive](bool granted) {
        if (!alive.lock())
            return;
        if (!granted) {
            markMicDenied();
            return;
        }
        setMicAccessDenied(false);
        startListening();
    });
}

void TunerEngine::markMicDenied()
{
    setError(std::nullopt);
    setMicAccessDenied(true);
    setListening(false);
}

void TunerEngine::startListening()
{
    AudioHostService& service = *services_.host;
    // Opening the stream comes first, because the input and the sample rate are asked of the host
    // only once it runs.
    if (!service.ensureStarted()) {
        const auto& failure = service.lastError();
        setError(localizedFormat("tuner.error.audio", {localizedAudioHostError(failure).toStdString()}));
        return;
    }
    AudioHost& host = service.host();
    // Written as a negation so that a rate that is not a number is refused along with zero and
    // negative ones.
    if (!host.hasInput() || !(host.sampleRate() > 0)) {
        setError(localized("tuner.error.noMic"));
        return;
    }
    // A stream stopped or reopened on another device ends this capture: listen again. The
    // observer is made anew at each start, so that repeated failed starts never stack it.
    configChangeObserver_ = std::make_unique<QObject>();
    connect(&service, &AudioHostService::runningChanged, configChangeObserver_.get(),
            [this] { handleConfigurationChange(); });
    connect(services_.devices, &AudioDeviceManager::audioDeviceChanged, configChangeObserver_.get(),
            [this] { handleConfigurationChange(); });
    // Comes before the new capture is built: it gives the old tap back to the host and saves the
    // mains value that the new capture receives.
    endCapture();
    const bool monitor = isExternalInterface(services_.devices->inputDeviceConnection());
    // The callback runs on the analysis thread; the capture is destroyed before the watchdog it
    // refers to.
    auto capture = std::make_unique<TunerCapture>(
        host, monitor, [this] { watchdog_.heartbeat(); }, mains_);
    // The local capture is dropped on this path, so capture_ holds only captures that have a tap.
    if (!capture->isTapping()) {
        setError(localized("tuner.error.noMic"));
        return;
    }
    capture_ = std::move(capture);
    setListening(true);
    publishTimer_.start();
    watchdog_.start();
}

void TunerEngine::endCapture()
{
    if (capture_) {
        // A capture that found no mains leaves the value of an earlier one in place.
        if (const auto mains = capture_->mains())
            mains_ = mains;
    }
    capture_.reset();
}

void TunerEngine::stop()
{
    publishTimer_.stop();
    watchdog_.stop();
    // Dropping the observer cuts its connections, so later stream and device notifications do not
    // reach a stopped engine.
    configChangeObserver_.reset();
    endCapture();
    setListening(false);
    setReading(0, std::nullopt);
}

void TunerEngine::handleConfigurationChange()
{
    // Saved first, because stop() clears the flag. Several notifications during the delay lead to
    // one start: after the first, the engine no longer counts as listening.
    const bool wasListening = isListening_;
    stop();
    if (!wasListening)
        return;
    std::weak_ptr<bool> alive = alive_;
    scheduler_->after(restartDelaySeconds, [this, alive] {
        if (alive.lock())
            start();
    });
}

void TunerEngine::restart()
{
    // The stream stopped delivering: open it again, then listen again.
    const bool wasListening = isListening_;
    // Also removes the observer, so that reopening the stream below does not set off
    // handleConfigurationChange() as well.
    stop();
    services_.host->start();
    if (wasListening)
        start();
}

void TunerEngine::failRecovery(const std::string&)
{
    // The error outlives stop(), which does not touch it; the next start() clears it.
    setError(localized("tuner.error.watchdog"));
    stop();
}

void TunerEngine::publishPendingReading()
{
    if (!capture_)
        return;
    const auto pending = capture_->takePending();
    // Nothing new since the last tick keeps the shown reading; only a reading without a frequency
    // clears it.
    if (!pending)
        return;
    if (!(pending->frequency > 0)) {
        setReading(0, std::nullopt);
        return;
    }
    // The analysis already holds the note steady: the note, its cents and the Hz all come from
    // the same smoothed frequency, so they never disagree.
    setReading(pending->frequency, noteForFrequency(pending->frequency, referenceA4_));
}

void TunerEngine::playReferenceTone(int pitchClass, int octave)
{
    loadReferenceA4();
    // The player's steps die with the engine, so the concert pitch is read from it directly.
    tones_.play(12 * (octave + 1) + pitchClass, [this] { return referenceA4_; });
}

void TunerEngine::setError(std::optional<QString> error)
{
    if (error_ == error)
        return;
    error_ = std::move(error);
    emit errorChanged();
}

void TunerEngine::setMicAccessDenied(bool denied)
{
    micAccessDenied_ = denied;
    emit micAccessDeniedChanged(denied);
}

void TunerEngine::setListening(bool listening)
{
    if (isListening_ == listening)
        return;
    isListening_ = listening;
    emit listeningChanged(listening);
}

void TunerEngine::setReading(double frequency, std::optional<TunerNote> note)
{
    // Both comparisons must precede the assignments, since detectedNote() and cents() read note_.
    // A missing note counts as 0 cents, so losing a note that stood at 0 emits
    // detectedNoteChanged() but not centsChanged(). A jump of an exact octave changes the reading
    // but not the detected note.
    const bool noteChanged = detectedNote() != (note ? std::optional(note->pitchClass) : std::nullopt);
    const bool centsChangedNow = cents() != (note ? note->cents : 0);
    if (frequency == frequency_ && note == note_)
        return;
    frequency_ = frequency;
    note_ = note;
    emit readingChanged();
    if (noteChanged)
        emit detectedNoteChanged();
    if (centsChangedNow)
        emit centsChanged(cents());
}

} // namespace qv
