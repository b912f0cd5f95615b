/*
 * Plays chords, note lists and timed sequences of MIDI notes, and publishes what it is doing
 * through three values that each pair a getter with a change signal: the playing flag, the
 * playback mode and the set of sounding notes. The sample library is held by reference and has to
 * outlive the engine, while the scheduler is handed over and owned.
 */
#pragma once

#include "Audio/ChordVoicing.h"
#include "Audio/HostPlayerClient.h"
#include "Audio/Scheduler.h"

#include <QObject>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

namespace qv {

class AudioHostService;
class BassSampleLibrary;

// The Scales tab's one chord, arpeggio and sequence player: five voices on the shared
// audio host, played from the bass samples. Every play call first silences what the
// previous one started. [main thread] for every function.
class ChordPlaybackEngine : public QObject {
    Q_OBJECT

public:
    enum class PlaybackMode { block, arpeggio };

    static constexpr int maxVoices = 5;
    // Five notes spaced by this interval have four gaps between them, so the last starts 4 × 0.18
    // = 0.72 after the first.
    static constexpr double arpeggioInterval = 0.18;
    static constexpr double fadeLength = 0.08;
    static constexpr float outputVolume = 0.7f;

    ChordPlaybackEngine(AudioHostService& host, BassSampleLibrary& library,
                        std::unique_ptr<Scheduler> scheduler = makeQtScheduler(), QObject* parent = nullptr);
    ~ChordPlaybackEngine() override;

    void playChord(const Chord& chord);
    void playChord(const BassChordTones& chord);
    void playNotes(const std::vector<int>& midiNotes);
    void playSequence(const std::vector<int>& midiNotes, double step, double noteLength,
                      double lastNoteLength);

    bool isPlaying() const { return isPlaying_; }
    PlaybackMode playbackMode() const { return playbackMode_; }
    void setPlaybackMode(PlaybackMode mode);
    // Returns a reference to the live set, so a caller that needs a snapshot has to copy it.
    const std::set<int>& currentlyPlayingMidis() const { return currentlyPlayingMidis_; }

signals:
    void isPlayingChanged(bool playing);
    void playbackModeChanged();
    void currentlyPlayingMidisChanged();

private:
    void stop();
    SampleBufferPtr noteBuffer(int midi);
    void playNote(int midi, int node, double length, bool inFull);
    void play(const std::vector<int>& notes, bool keepEveryArpeggioNote);
    void arpeggioStep(int midi, int node, bool last, std::uint64_t generation);
    void setPlaying(bool playing);
    void setMidis(std::set<int> midis);

    BassSampleLibrary& library_;
    std::unique_ptr<Scheduler> scheduler_;
    HostPlayerClient client_;
    bool isPlaying_ = false;
    PlaybackMode playbackMode_ = PlaybackMode::block;
    // A set holds a pitch once, however often it is added, and lists the notes from low to high.
    std::set<int> currentlyPlayingMidis_;
    std::uint64_t playbackGeneration_ = 0;
    std::map<int, SampleBufferPtr> resampledCache_;
};

} // namespace qv
