#pragma once

#include "Transcription/CaptureTempo.h"

#include <QObject>

#include <cstdint>
#include <memory>
#include <optional>

namespace qv {

class MetronomeEngine;

// A count-in on the application's metronome before a take: the metronome starts from
// the accent of a bar and the clicks it plays are counted down. The count-in ends with
// its last click, a beat before the first bar played, so that a capture started then
// never cuts a note on the downbeat; the metronome goes on clicking for the take.
// [main thread] for every function.
class TranscriptionCountIn : public QObject {
    Q_OBJECT
    Q_PROPERTY(std::optional<std::int64_t> beatsRemaining READ beatsRemaining NOTIFY beatsRemainingChanged)

public:
    explicit TranscriptionCountIn(MetronomeEngine& metronome, QObject* parent = nullptr);
    // Cancels a count-in that runs.
    ~TranscriptionCountIn() override;

    // Clicks still to come; none when no count-in runs.
    std::optional<std::int64_t> beatsRemaining() const { return beatsRemaining_; }
    bool isRunning() const { return task_ != nullptr; }

    // Counts `beats` clicks (at least 1) from the accent of a bar, starting the metronome,
    // or restarting a running one at its accent. False, with nothing running, when the
    // metronome could not start (no audio output).
    bool start(std::int64_t beats);
    // Stops counting; the metronome stops too when the count-in started it.
    void cancel();

    // The metronome's tempo, metre and subdivision: the tempo of a take played to it.
    CaptureTempo tempo() const;

signals:
    void beatsRemainingChanged();
    // The last click of the count-in was played.
    void finished();

private:
    void countBeat();
    void setBeatsRemaining(std::optional<std::int64_t> beats);

    MetronomeEngine& metronome_;
    // Holds the connection to the metronome's clicks while a count-in runs.
    std::unique_ptr<QObject> task_;
    bool startedMetronome_ = false;
    std::optional<std::int64_t> beatsRemaining_;
};

} // namespace qv
