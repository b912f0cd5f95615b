#pragma once

#include "Audio/HostPlayerClient.h"
#include "QuorvalenPlatform/Audio/SampleBuffer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace qv {

class AudioHostService;
class BassSampleLibrary;
class Scheduler;

// The tuner's reference notes: the recorded bass note re-pitched to the concert pitch,
// or a sine tone while no recording can be had. One note sounds at a time: a new note
// fades the one still sounding out in 8 ms and starts once it is silent. Plays on a client
// of its own, whether or not the tuner listens. [main thread]
class ReferenceTonePlayer {
public:
    static constexpr double sineSeconds = 1.5;
    static constexpr double fadeSeconds = 0.008;
    static constexpr double loadWaitSeconds = 2.0;
    static constexpr double loadPollSeconds = 0.05;

    ReferenceTonePlayer(AudioHostService& host, BassSampleLibrary& samples, Scheduler& scheduler);

    // Plays MIDI note `midi` once, tuned to the concert pitch `referenceA4()` gives when
    // it sounds. Waits up to 2 s for the recordings to finish loading.
    void play(int midi, std::function<double()> referenceA4);

    SamplePlayer& player() const { return client_.player(); }

private:
    void waitForSamples(int midi, std::function<double()> referenceA4, double waited);
    void sound(int midi, double referenceA4);
    void start(SampleBufferPtr buffer, double rate);
    void begin(SampleBufferPtr buffer, double rate, std::uint64_t turn);

    AudioHostService& host_;
    BassSampleLibrary& samples_;
    Scheduler& scheduler_;
    HostPlayerClient client_;
    // The note that sounds (none once it has ended or is fading out), and the turn of the
    // latest note asked for: a note waiting for a fade is dropped when a newer one comes.
    std::optional<VoiceId> sounding_;
    std::uint64_t turn_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// A mono sine of `frequency` over `seconds` at `sampleRate`: peak 0.3, a 10 ms linear
// rise and a 0.1 s linear release at the end. [any thread]
SampleBuffer referenceSineTone(double frequency, double seconds, double sampleRate);

} // namespace qv
