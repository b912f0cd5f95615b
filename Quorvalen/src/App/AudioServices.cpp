#include "App/AudioServices.h"

#include "Shell/Watchdog/MonotonicClock.h"

namespace qv {

std::unique_ptr<AudioServices> makeAudioServices(DefaultsStore& defaults, std::unique_ptr<AudioSystem> system,
                                                 const std::filesystem::path& sampleFolder)
{
    auto services = std::make_unique<AudioServices>();
    services->devices = std::make_unique<AudioDeviceManager>(defaults, std::move(system));
    services->host = std::make_unique<AudioHostService>(*services->devices);
    services->samples = std::make_unique<BassSampleLibrary>(sampleFolder);
    services->notes = std::make_unique<AudioEngine>(*services->host, *services->samples);
    services->chords = std::make_unique<ChordPlaybackEngine>(*services->host, *services->samples);
    services->demos = std::make_unique<DemoPlayer>(*services->samples);
    services->metronome =
        std::make_unique<MetronomeEngine>(*services->host, defaults, MonotonicClock::steady());
    services->pedalboard = std::make_unique<PedalboardEngine>(
        PedalboardEngine::Dependencies{*services->host, *services->devices, defaults, services->notes.get()});
    services->playhead = std::make_unique<ScorePlayheadClock>();
    services->scorePlayer = std::make_unique<ScorePlayer>(
        ScorePlayer::Dependencies{*services->host,
                                  *services->samples,
                                  *services->playhead,
                                  std::make_unique<RenderedDrumKit>(RenderedDrumKit::defaultFolder()),
                                  makeQtScheduler(),
                                  nullptr,
                                  {}});
    return services;
}

std::unique_ptr<AudioServices> makeAudioServices(DefaultsStore& defaults)
{
    auto services = makeAudioServices(defaults, makeMachineAudioSystem(), BassSampleLibrary::defaultFolder());
    services->devices->startWatching();
    services->host->start();
    if (services->host->host().isRunning())
        services->samples->setLoadRate(services->host->host().sampleRate());
    services->samples->startLoading();
    return services;
}

} // namespace qv
