#pragma once

#include "App/AudioStartup.h"
#include "Audio/AudioDeviceManager.h"
#include "Audio/AudioEngine.h"
#include "Audio/AudioHostService.h"
#include "Audio/BassSampleLibrary.h"
#include "Audio/ChordPlaybackEngine.h"
#include "Audio/DemoPlayer.h"
#include "Metronome/MetronomeEngine.h"
#include "Notation/ScorePlayheadClock.h"
#include "Pedalboard/PedalboardEngine.h"
#include "ScorePlayer/ScorePlayer.h"

#include <memory>

namespace qv {

class DefaultsStore;

// The audio services of the application, made together and kept for its life: the
// device manager, the shared host, the bass samples, the note, chord and demo players, the
// metronome, the amplifier engine and the score player with its playhead clock. Members
// are destroyed in reverse order, players before the host.
struct AudioServices {
    std::unique_ptr<AudioDeviceManager> devices;
    std::unique_ptr<AudioHostService> host;
    std::unique_ptr<BassSampleLibrary> samples;
    std::unique_ptr<AudioEngine> notes;
    std::unique_ptr<ChordPlaybackEngine> chords;
    std::unique_ptr<DemoPlayer> demos;
    std::unique_ptr<MetronomeEngine> metronome;
    std::unique_ptr<PedalboardEngine> pedalboard;
    std::unique_ptr<ScorePlayheadClock> playhead;
    std::unique_ptr<ScorePlayer> scorePlayer;
    // Lists the devices, opens the stream, loads the recordings and lists the plug-ins once
    // begun; none when the services came up at once. Made last, so that it goes first.
    std::unique_ptr<AudioStartup> startup;
};

// How the services come up: the devices listed at once and nothing opened or loaded (tests,
// offline rendering), or everything left to `startup`.
enum class AudioServicesStart { immediate, deferred };

// [main thread] The services on the machine's devices, to be brought up by `startup`: it
// lists the devices, restores the stored choice, starts the host (a missing or busy device
// leaves it stopped, `host->lastError()` says why, and the players try again at their next
// note), watches for devices being plugged in or removed, and starts loading the samples
// and listing the plug-ins. Nothing here waits on the sound server.
std::unique_ptr<AudioServices> makeAudioServices(DefaultsStore& defaults);

// [main thread] The same services on a given device list and sample folder: for tests and
// offline rendering.
std::unique_ptr<AudioServices> makeAudioServices(DefaultsStore& defaults, std::unique_ptr<AudioSystem> system,
                                                 const std::filesystem::path& sampleFolder,
                                                 AudioServicesStart start = AudioServicesStart::immediate);

} // namespace qv
