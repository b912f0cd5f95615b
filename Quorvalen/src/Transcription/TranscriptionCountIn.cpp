/*
 * Counts metronome clicks down to a signal that a take may begin. A helper object exists exactly
 * while a count runs and carries both metronome connections, so deleting it ends the listening at
 * once. Whether the metronome was started here is remembered, since cancelling must leave one that
 * was already clicking alone.
 */
#include "Transcription/TranscriptionCountIn.h"

#include "Metronome/MetronomeEngine.h"

#include <algorithm>

namespace qv {

TranscriptionCountIn::TranscriptionCountIn(MetronomeEngine& metronome, QObject* parent)
    : QObject(parent), metronome_(metronome)
{
}

TranscriptionCountIn::~TranscriptionCountIn()
{
    cancel();
}

bool TranscriptionCountIn::start(std::int64_t beats)
{
    // Drops the connections of an earlier count, so restarting the metronome cannot advance or
    // cancel it.
    task_.reset();
    const bool wasRunning = metronome_.isRunning();
    if (wasRunning) {
        metronome_.restartPattern();
    } else {
        metronome_.start();
        if (!metronome_.isRunning()) {
            startedMetronome_ = false;
            setBeatsRemaining(std::nullopt);
            return false;
        }
    }
    // Starting again during a count finds the metronome running; the flag stays true, so a later
    // cancel still stops it.
    startedMetronome_ = startedMetronome_ || !wasRunning;
    task_ = std::make_unique<QObject>();
    connect(&metronome_, &MetronomeEngine::beatPlayed, task_.get(), [this] { countBeat(); });
    // A metronome stopped elsewhere ends the count-in without a take.
    connect(&metronome_, &MetronomeEngine::runningChanged, task_.get(), [this](bool running) {
        if (!running)
            cancel();
    });
    setBeatsRemaining(std::max<std::int64_t>(beats, 1));
    return true;
}

void TranscriptionCountIn::cancel()
{
    const bool ran = task_ != nullptr;
    // Goes before the stop, whose running change would otherwise call back into this function.
    task_.reset();
    if (ran && startedMetronome_)
        metronome_.stop();
    startedMetronome_ = false;
    setBeatsRemaining(std::nullopt);
}

CaptureTempo TranscriptionCountIn::tempo() const
{
    return {metronome_.bpm(), metronome_.signature(), slotsPerBeat(metronome_.subdivision())};
}

// From 4, three clicks leave 3, 2 and 1, and the fourth ends the count.
void TranscriptionCountIn::countBeat()
{
    if (!beatsRemaining_)
        return;
    const auto left = *beatsRemaining_ - 1;
    if (left > 0) {
        setBeatsRemaining(left);
        return;
    }
    // The count is fully cleared before the signal, so a listener sees it ended and may start
    // another. Clearing the flag leaves the metronome to the take.
    task_.reset();
    startedMetronome_ = false;
    setBeatsRemaining(std::nullopt);
    emit finished();
}

void TranscriptionCountIn::setBeatsRemaining(std::optional<std::int64_t> beats)
{
    if (beatsRemaining_ == beats)
        return;
    beatsRemaining_ = beats;
    emit beatsRemainingChanged();
}

} // namespace qv
