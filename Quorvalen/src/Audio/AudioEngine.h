#pragma once

#include "Audio/HostPlayerClient.h"
#include "Audio/Scheduler.h"

#include <QObject>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace qv {

class AudioHostService;
class BassSampleLibrary;

// The note and scale player of the Scales tab: single notes and whole scales from the
// bass samples (a triangle tone while they are not loaded), as a client of the shared
// audio host. [main thread] for every function.
class AudioEngine : public QObject {
    Q_OBJECT

public:
    static constexpr int maximumScaleNotes = 40;
    static constexpr int voiceCount = 64;

    AudioEngine(AudioHostService& host, BassSampleLibrary& library,
                std::unique_ptr<Scheduler> scheduler = makeQtScheduler(), QObject* parent = nullptr);
    ~AudioEngine() override;

    // Plays the notes one per beat, in the given order; at most the first 40.
    void playScale(const std::vector<int>& midiNotes, double tempo);
    // Plays one note for about `duration` seconds.
    void playNote(int midi, double duration);
    void playSampleNote(int midi, double duration);
    void playSynthNote(double frequency, double duration);

    // The amplifier pauses this player while it runs and lets it sound again after.
    void pause();
    void ensureRunning();
    bool isRunning() const;

    bool isPlaying() const { return isPlaying_; }
    std::optional<int> currentlyPlayingMidi() const { return currentlyPlayingMidi_; }
    std::uint64_t scalePlaybackId() const { return scalePlaybackId_; }
    // How a view stops a scale: later steps find a newer id and do nothing.
    void stopScale();

signals:
    void isPlayingChanged(bool playing);
    void currentlyPlayingMidiChanged();

private:
    void setPlaying(bool playing);
    void setCurrentMidi(std::optional<int> midi);
    bool ensureHost();

    BassSampleLibrary& library_;
    std::unique_ptr<Scheduler> scheduler_;
    HostPlayerClient client_;
    bool isPlaying_ = false;
    std::optional<int> currentlyPlayingMidi_;
    std::uint64_t scalePlaybackId_ = 0;
    bool useSamples_ = false;
};

} // namespace qv
