/*
 * Holds the metronome's state and turns it into patterns for the audio client. A setter changes
 * its member first and then signals, and where the pattern is affected while running, schedule()
 * builds a new one from the current tempo, signature and subdivision. Beats come back through the
 * client's handler, which accepts only those of the latest generation while ticking. isTicking_
 * gates scheduling and beats, while isRunning_ is the published state whose changes are signalled.
 */
#include "Metronome/MetronomeEngine.h"

#include "Audio/AudioHostService.h"
#include "Metronome/ClickSynthesis.h"
#include "Metronome/MetronomeClient.h"
#include "Metronome/MetronomePresets.h"
#include "Metronome/MetronomeSettings.h"
#include "Shell/Watchdog/MonotonicClock.h"

#include "QuorvalenModels/Theory/MetronomeGrid.h"

#include <algorithm>

namespace qv {

namespace {

// Not owned: the destructor clears it if it still points to the engine being destroyed.
MetronomeEngine* sharedEngine = nullptr;

} // namespace

MetronomeEngine::MetronomeEngine(AudioHostService& host, DefaultsStore& defaults, const MonotonicClock& clock,
                                 QObject* parent)
    : QObject(parent), host_(host), defaults_(defaults), clock_(clock),
      client_(std::make_shared<MetronomeClient>())
{
    const MetronomeSettings settings = MetronomeSettings::read(defaults_);
    bpm_ = settings.bpm;
    signature_ = settings.signature;
    accentEnabled_ = settings.accentEnabled;
    soundName_ = settings.soundName;
    client_->setAccentEnabled(accentEnabled_);
    client_->setSound(ClickSynthesis::soundIndex(soundName_));
    client_->setBeatHandler([this](const MetronomeClient::Beat& beat) {
        // Beats arrive after they were played, so some may belong to a stopped or restarted
        // pattern. After a restart from generation 3 to 4, a late beat of 3 is dropped and cannot
        // move the display.
        if (isTicking_ && beat.generation == generation_) {
            setCurrentBeat(beat.group);
            emit beatPlayed(beat.group);
        }
    });
    handle_ = host_.host().addClient(client_, true, volume_);
    // A stream that stops for good stops the metronome; one that is replaced (another
    // device) goes on clicking from the next slot.
    connect(&host_, &AudioHostService::runningChanged, this, [this](bool running) {
        if (!running && isTicking_)
            stop();
    });
}

MetronomeEngine::~MetronomeEngine()
{
    if (sharedEngine == this)
        sharedEngine = nullptr;
    // The handler captures this engine, and the client is shared, so it is emptied before the
    // client is removed from the host.
    client_->setBeatHandler({});
    host_.host().removeClient(handle_);
}

MetronomeEngine* MetronomeEngine::shared()
{
    return sharedEngine;
}

void MetronomeEngine::setShared(MetronomeEngine* engine)
{
    sharedEngine = engine;
}

// Changes no sounding pattern: a running one keeps its interval until schedule() is called.
void MetronomeEngine::setBpm(double bpm)
{
    bpm_ = bpm;
    MetronomeStorage::storeBpm(defaults_, bpm);
    emit changed();
}

void MetronomeEngine::setSignature(const TimeSignature& signature)
{
    signature_ = signature;
    MetronomeStorage::storeSignature(defaults_, signature);
    emit changed();
    if (isRunning_)
        restartPattern();
}

void MetronomeEngine::setSubdivision(MetronomeSubdivision subdivision)
{
    subdivision_ = subdivision;
    emit changed();
    if (isRunning_)
        restartPattern();
}

void MetronomeEngine::setAccentEnabled(bool enabled)
{
    accentEnabled_ = enabled;
    client_->setAccentEnabled(enabled);
    MetronomeStorage::storeAccentEnabled(defaults_, enabled);
    emit changed();
}

void MetronomeEngine::start()
{
    if (isTicking_)
        return;
    // Never play on a stopped host: the stream must run before the clicks are queued.
    startFailed_ = !host_.ensureStarted();
    // A failed start leaves isTicking_ and isRunning_ false; the next successful start clears the
    // failure flag.
    if (startFailed_) {
        emit changed();
        return;
    }
    host_.host().setClientRunning(handle_, true);
    isTicking_ = true;
    setCurrentBeat(0);
    setRunning(true);
    schedule(true);
}

void MetronomeEngine::stop()
{
    // Cleared first, so beats still on their way are ignored and cannot overwrite the reset to
    // beat 0.
    isTicking_ = false;
    client_->stop();
    setCurrentBeat(0);
    setRunning(false);
}

void MetronomeEngine::setTempo(double tempo)
{
    setBpm(std::clamp(tempo, minimumBpm, maximumBpm));
    // The generation stays the same, so beats from before and after the change are both accepted.
    if (isRunning_)
        schedule(false);
}

void MetronomeEngine::setVolume(float volume)
{
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    host_.host().setClientGain(handle_, volume_);
    emit changed();
}

void MetronomeEngine::tapTempo()
{
    if (const auto tempo = taps_.tap(clock_.now()))
        setTempo(*tempo);
}

void MetronomeEngine::applyPreset(std::string_view name)
{
    const auto preset = metronomePreset(name);
    if (!preset)
        return;
    // setBpm does not clamp, so the limits are applied here. The tempo goes first because the
    // setters below may restart a running pattern, and each restart reads bpm_.
    setBpm(std::clamp(preset->tempo, minimumBpm, maximumBpm));
    setSubdivision(preset->subdivision);
    setSignature(preset->signature);
    if (isRunning_)
        restartPattern();
}

// Does nothing while stopped, so it cannot start the metronome.
void MetronomeEngine::restartPattern()
{
    if (!isTicking_)
        return;
    setCurrentBeat(0);
    schedule(true);
}

void MetronomeEngine::playPreviewClick()
{
    if (host_.ensureStarted())
        client_->preview();
}

void MetronomeEngine::setSoundName(std::string name)
{
    soundName_ = std::move(name);
    client_->setSound(ClickSynthesis::soundIndex(soundName_));
}

// Only a start from the accent takes a new generation. The counter begins at 0 and is raised
// before use, so the first pattern carries 1.
void MetronomeEngine::schedule(bool fromAccent)
{
    const auto pattern = MetronomePattern::make(MetronomeGrid(signature_, slotsPerBeat(subdivision_)), bpm_);
    if (fromAccent)
        client_->start(pattern, ++generation_);
    else
        client_->retime(pattern);
}

void MetronomeEngine::setRunning(bool running)
{
    if (isRunning_ == running)
        return;
    // Assigned before the signals, so listeners that query the engine see the new state.
    isRunning_ = running;
    emit runningChanged(running);
    emit changed();
}

// A repeated group emits no change here, which is why the beat handler emits beatPlayed
// separately.
void MetronomeEngine::setCurrentBeat(int beat)
{
    if (currentBeat_ == beat)
        return;
    currentBeat_ = beat;
    emit changed();
}

} // namespace qv
