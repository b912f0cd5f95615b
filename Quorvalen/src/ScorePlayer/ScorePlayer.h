#pragma once

#include "Audio/Scheduler.h"
#include "ScorePlayer/DrumKit.h"
#include "ScorePlayer/LoopPlan.h"
#include "ScorePlayer/NoteRenderCache.h"
#include "ScorePlayer/NoteSound.h"
#include "ScorePlayer/ScorePlayerControl.h"
#include "ScorePlayer/ScorePlayerTime.h"

#include "QuorvalenModels/Score/Score.h"
#include "QuorvalenPlatform/Audio/AudioHost.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qv {

class AudioHostService;
class BassSampleLibrary;
class ScorePlayheadClock;
class ScoreVoices;

// Sounds a score for the score windows: its bass notes rendered from the recorded bass
// samples, shaped by each note's length, dynamic, articulation and techniques, and its
// drum line from a sample kit, scheduled ahead at exact host frames on voices of the
// shared audio host, once or looping over a region. A tick 30 times a second moves the
// playhead clock, ends a finished playback and keeps the next 12 s of the score and of
// the loop passes scheduled. One player serves every score window. [main thread] for
// every function.
class ScorePlayer : public QObject, public ScorePlayerControl {
    Q_OBJECT

public:
    static constexpr int voiceCount = 8;
    static constexpr int drumVoiceCount = 8;
    // Between the call of play and the moment the start time is heard.
    static constexpr double lead = 0.15;
    static constexpr double loopHorizon = 12.0;
    static constexpr double tickInterval = 1.0 / 30.0;
    static constexpr double sampleWaitStep = 0.1;
    static constexpr int sampleWaitChecks = 40;
    // Seconds a non-looping playback runs on after its end before it stops.
    static constexpr double endPadding = 1.0;
    static constexpr float outputVolume = 0.8f;

    struct Dependencies {
        AudioHostService& host;
        BassSampleLibrary& samples;
        ScorePlayheadClock& clock;
        std::unique_ptr<DrumSampleSource> drums;
        std::unique_ptr<Scheduler> scheduler = makeQtScheduler();
        std::unique_ptr<ScorePlayerTime> time; // none: the host's clocks
        std::function<bool()> drumsVisible;    // none: the drum visibility setting
    };

    explicit ScorePlayer(Dependencies dependencies, QObject* parent = nullptr);
    ~ScorePlayer() override;

    // Plays from `from` to the score's end, or to `end` (only what begins before it);
    // with a loop start below `end` the span from the loop start to the end repeats
    // until stopped. Stops any playback first.
    void play(const Score& score, double from, std::optional<double> end = std::nullopt,
              std::optional<double> loopStart = std::nullopt) override;
    // Ends playback at once, and a start still waiting for the samples.
    void stop() override;
    void stopIfPlaying(const Uuid& id);
    // Sounds one note now, unless a score is playing.
    void previewNote(const TranscribedNote& note) override;

    bool isPlaying() const override { return isPlaying_; }
    bool isWaitingForSamples() const { return waiting_.has_value(); }
    const std::optional<Uuid>& playingID() const { return playingID_; }
    std::optional<Uuid> playingScore() const override { return playingID_; }
    // The playhead in score seconds; set by play and by every tick.
    double position() const override { return position_; }
    // The text of the last failure, until a playback starts.
    const std::optional<QString>& errorText() const { return errorText_; }

    // The rendered sound of a note, from the cache when it was rendered before; null when
    // its pitch has no recording.
    SampleBufferPtr voiceBuffer(const TranscribedNote& note);
    const NoteRenderCache& cache() const { return cache_; }
    // The host frame at which the current playback's start time is heard.
    std::int64_t originFrame() const { return originFrame_; }
    // One tick: the playhead, the end of playback and the loop schedule.
    void handleTick();

signals:
    void playingChanged(bool playing);
    void errorTextChanged();

private:
    struct Request {
        Score score;
        double from;
        std::optional<double> end;
        std::optional<double> loopStart;
    };
    struct Planned {
        int voice;
        SampleBufferPtr buffer;
        double offset; // seconds after the start time is heard
    };
    // The pass from the start time, rendered and scheduled up to a horizon ahead.
    struct FirstPass {
        std::shared_ptr<const Score> score;
        double from = 0;
        std::optional<double> end;
        bool drums = false;
        std::size_t nextNote = 0;
        std::size_t nextHit = 0;
    };
    struct Loop {
        std::shared_ptr<const Score> score;
        LoopTiming timing;
        std::int64_t passesScheduled = 0;
    };

    bool prepareEngine();
    void resetEngine();
    // Whether the score has drums the view shows, and so the listener expects to hear.
    bool drumsWanted(const Score& score) const;
    bool drumsTakePart(const Score& score);
    // Plans the first pass's notes and hits that begin within `horizon` seconds of the
    // start; the number that got a sound.
    int planFirstPass(std::vector<Planned>& plan, double horizon);
    // True when the note itself has a sound; its grace note is planned too, or dropped.
    bool planNote(std::vector<Planned>& plan, const TranscribedNote& note, double offset, double bpm,
                  bool withGrace);
    bool planHit(std::vector<Planned>& plan, const GrooveHit& hit, double offset);
    void schedule(const std::vector<Planned>& plan, double originOffset);
    void scheduleAhead(double elapsed);
    void waitForSamples(Request request, int checksLeft, std::uint64_t generation);
    void startTick(std::uint64_t generation);
    void setPlaying(bool playing);
    void setError(const char* key);

    AudioHostService& host_;
    BassSampleLibrary& samples_;
    ScorePlayheadClock& clock_;
    std::unique_ptr<DrumSampleSource> drumSource_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ScorePlayerTime> time_;
    std::function<bool()> drumsVisible_;
    std::shared_ptr<ScoreVoices> voices_;
    AudioClientHandle handle_;

    bool isPlaying_ = false;
    std::optional<Uuid> playingID_;
    double position_ = 0;
    std::optional<QString> errorText_;
    int nextVoice_ = 0;
    int nextDrumVoice_ = 0;
    DrumKit drumKit_;
    double startTime_ = 0; // steady seconds at which startOffset_ is heard
    std::int64_t originFrame_ = 0;
    double startOffset_ = 0;
    double totalDuration_ = 0;
    std::optional<FirstPass> firstPass_;
    std::optional<Loop> loop_;
    NoteRenderCache cache_;
    ChokeMap ghostChokes_;
    std::uint64_t generation_ = 0; // every stop ends the ticks and the wait of the playback before
    std::optional<std::uint64_t> waiting_;
};

} // namespace qv
