/*
 * Builds the audio services in order of dependency: each one takes references to those made before
 * it, so the order of the statements matters. The longer overload does the work for a given audio
 * system and sample folder, and the shorter one calls it with the machine's own and a deferred
 * start. A deferred start only prepares an AudioStartup, whose begin() must still be called.
 */
#include "App/AudioServices.h"

#include "Shell/Watchdog/MonotonicClock.h"

#include "QuorvalenBacking/Samples/BackingResources.h"

namespace qv {

std::unique_ptr<AudioServices> makeAudioServices(DefaultsStore& defaults, std::unique_ptr<AudioSystem> system,
                                                 const std::filesystem::path& sampleFolder,
                                                 AudioServicesStart start)
{
    const bool deferred = start == AudioServicesStart::deferred;
    auto services = std::make_unique<AudioServices>();
    services->devices = std::make_unique<AudioDeviceManager>(
        defaults, std::move(system),
        deferred ? AudioDeviceManager::ListingThread::worker : AudioDeviceManager::ListingThread::caller);
    services->host = std::make_unique<AudioHostService>(*services->devices);
    services->samples = std::make_unique<BassSampleLibrary>(sampleFolder);
    services->notes = std::make_unique<AudioEngine>(*services->host, *services->samples);
    services->chords = std::make_unique<ChordPlaybackEngine>(*services->host, *services->samples);
    services->demos = std::make_unique<DemoPlayer>(*services->samples);
    services->metronome =
        std::make_unique<MetronomeEngine>(*services->host, defaults, MonotonicClock::steady());
    PedalboardEngine::Dependencies pedalboard{*services->host, *services->devices, defaults,
                                              services->notes.get()};
    // When deferred, the plug-in list is left to AudioStartup::finish(), which refreshes it after
    // the stream has been started.
    pedalboard.listPluginsAtOnce = !deferred;
    services->pedalboard = std::make_unique<PedalboardEngine>(pedalboard);
    services->playhead = std::make_unique<ScorePlayheadClock>();
    // The drum kit comes from the backing resources folder, not from `sampleFolder`, even when the
    // caller chose another sample folder.
    services->scorePlayer = std::make_unique<ScorePlayer>(
        ScorePlayer::Dependencies{*services->host,
                                  *services->samples,
                                  *services->playhead,
                                  std::make_unique<BackingDrumKit>(BackingResources::folder()),
                                  makeQtScheduler(),
                                  nullptr,
                                  {}});
    // The opener runs on the worker and uses `host` by reference. That holds because `startup` is
    // destroyed before the host and its destructor joins the worker. After an immediate start
    // `startup` stays null.
    if (deferred) {
        AudioHost& host = services->host->host();
        services->startup = std::make_unique<AudioStartup>(
            *services, [&host](const AudioStreamRequest& request) { return host.prepareStream(request); });
    }
    return services;
}

std::unique_ptr<AudioServices> makeAudioServices(DefaultsStore& defaults)
{
    return makeAudioServices(defaults, makeMachineAudioSystem(), BassSampleLibrary::defaultFolder(),
                             AudioServicesStart::deferred);
}

} // namespace qv
