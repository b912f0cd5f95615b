#pragma once

#include "Metronome/MetronomeSubdivision.h"
#include "Metronome/TapTempo.h"

#include "QuorvalenModels/Notation/TimeSignature.h"
#include "QuorvalenPlatform/Audio/AudioHost.h"

#include <QObject>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace qv {

class AudioHostService;
class DefaultsStore;
class MetronomeClient;
class MonotonicClock;

// The application's metronome: tempo, metre, subdivision, accent switch and click
// volume, kept across launches (all but subdivision and volume), and pre-synthesised
// clicks played by its own client of the shared audio host, mixed with whatever else
// sounds. The clicks are placed at exact frames by the audio thread (MetronomeClient);
// the engine publishes its state and the beat group of the last accent or beat click.
// Starting needs a running host: when the host cannot run, the metronome stays stopped.
// [main thread] for every function.
class MetronomeEngine : public QObject {
    Q_OBJECT

public:
    static constexpr double minimumBpm = 30;
    static constexpr double maximumBpm = 300;

    MetronomeEngine(AudioHostService& host, DefaultsStore& defaults, const MonotonicClock& clock,
                    QObject* parent = nullptr);
    ~MetronomeEngine() override;

    // The application's metronome, once its audio services have made it.
    static MetronomeEngine* shared();
    static void setShared(MetronomeEngine* engine);

    bool isRunning() const { return isRunning_; }
    double bpm() const { return bpm_; }
    int currentBeat() const { return currentBeat_; }
    const TimeSignature& signature() const { return signature_; }
    MetronomeSubdivision subdivision() const { return subdivision_; }
    float volume() const { return volume_; }
    bool accentEnabled() const { return accentEnabled_; }
    const std::string& soundName() const { return soundName_; }
    // The last start found no running audio host.
    bool startFailed() const { return startFailed_; }

    // Assignments as the panel's controls make them. The tempo is stored and left as
    // given (setTempo clamps and retimes); the signature is stored and, like the
    // subdivision, restarts a running bar at its accent; the accent switch is stored.
    void setBpm(double bpm);
    void setSignature(const TimeSignature& signature);
    void setSubdivision(MetronomeSubdivision subdivision);
    void setAccentEnabled(bool enabled);

    // Starts from the accent of the bar at once; nothing when already running.
    void start();
    // Stops and cuts the sounding click; always publishes not running and beat 0.
    void stop();
    // Clamps to 30…300 and, when running, sounds the next slot at once at the new pace.
    void setTempo(double tempo);
    // Clamps to 0…1 and applies it to the click level at once.
    void setVolume(float volume);
    void tapTempo();
    // A preset of the table by exact name; any other name changes nothing.
    void applyPreset(std::string_view name);
    void restartPattern();
    // One beat click at once, also while stopped.
    void playPreviewClick();
    // A new click sound ("click", "wood", "electronic", "rimshot"; others play "click"),
    // synthesised now and swapped in whole.
    void setSoundName(std::string name);

signals:
    // Any published value changed.
    void changed();
    void runningChanged(bool running);
    // An accent or beat click of the running pattern was played, `group` being its beat
    // group; emitted for every such click, when the group repeats too.
    void beatPlayed(int group);

private:
    void schedule(bool fromAccent);
    void setRunning(bool running);
    void setCurrentBeat(int beat);

    AudioHostService& host_;
    DefaultsStore& defaults_;
    const MonotonicClock& clock_;
    std::shared_ptr<MetronomeClient> client_;
    AudioClientHandle handle_;
    TapTempo taps_;
    bool isRunning_ = false;
    bool isTicking_ = false;
    bool startFailed_ = false;
    double bpm_ = 120;
    int currentBeat_ = 0;
    TimeSignature signature_;
    MetronomeSubdivision subdivision_ = MetronomeSubdivision::quarter;
    float volume_ = 0.7f;
    bool accentEnabled_ = true;
    std::string soundName_;
    std::uint32_t generation_ = 0;
};

} // namespace qv
