#pragma once

#include "Audio/AudioDeviceManager.h"
#include "Audio/AudioEngine.h"
#include "Audio/AudioHostService.h"
#include "Audio/BassSampleLibrary.h"
#include "Audio/ChordPlaybackEngine.h"
#include "Audio/DemoPlayer.h"
#include "Metronome/MetronomeEngine.h"
#include "Pedalboard/PedalboardEngine.h"
#include "ScorePlayer/ScorePlayer.h"
#include "Notation/ScorePlayheadClock.h"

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
};

// [main thread] Lists the devices, restores the stored choice, watches for devices
// being plugged in or removed, starts the host (a missing or busy device leaves it
// stopped, `host->lastError()` says why, and the players try again at their next note)
// and starts loading the samples.
std::unique_ptr<AudioServices> makeAudioServices(DefaultsStore& defaults);

// [main thread] The same services on a given device list, sample folder and without
// opening a device: for tests and offline rendering.
std::unique_ptr<AudioServices> makeAudioServices(DefaultsStore& defaults, std::unique_ptr<AudioSystem> system,
                                                 const std::filesystem::path& sampleFolder);

} // namespace qv
