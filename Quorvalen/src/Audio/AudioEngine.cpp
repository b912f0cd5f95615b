/*
 * Turns note and scale requests into voices on a client of the shared host, with starts, ends and
 * display changes timed by one scheduler. A scale queues all its steps up front, and each step
 * checks the id it was queued under, so raising scalePlaybackId_ is what cancels the steps still
 * waiting. Steps go through playNote, which brings the stream up, marks the note as current and
 * picks a recording or a tone. The recording path falls back to the tone when the library has no
 * buffer for the note.
 */
#include "Audio/AudioEngine.h"

#include "Audio/AudioHostService.h"
#include "Audio/BassSampleLibrary.h"
#include "Audio/TriangleTone.h"

#include <algorithm>

namespace qv {

AudioEngine::AudioEngine(AudioHostService& host, BassSampleLibrary& library,
                         std::unique_ptr<Scheduler> scheduler, QObject* parent)
    : QObject(parent), library_(library), scheduler_(std::move(scheduler)), client_(host, voiceCount)
{
    // Only an early look: playNote asks again while the flag is false, so a load that ends later
    // is still picked up. Once true, the flag stays true.
    scheduler_->after(0.5, [this] { useSamples_ = library_.isLoaded(); });
}

AudioEngine::~AudioEngine() = default;

void AudioEngine::playScale(const std::vector<int>& midiNotes, double tempo)
{
    // The negated comparison turns away NaN as well as zero and negative tempos.
    if (midiNotes.empty() || !(tempo > 0))
        return;
    const auto id = ++scalePlaybackId_;
    setPlaying(true);
    const auto count = std::min<std::size_t>(midiNotes.size(), maximumScaleNotes);
    // At 120 beats per minute a step is 0.5 s: the third note starts at 1.0 s and is given 0.45 s,
    // and a scale of four notes ends at 2.0 s.
    const double step = 60.0 / tempo;
    for (std::size_t i = 0; i < count; ++i) {
        const int midi = midiNotes[i];
        scheduler_->after(static_cast<double>(i) * step, [this, id, midi, step] {
            if (scalePlaybackId_ == id)
                playNote(midi, 0.9 * step);
        });
    }
    scheduler_->after(step * static_cast<double>(count), [this, id] {
        if (scalePlaybackId_ == id)
            setPlaying(false);
    });
}

void AudioEngine::stopScale()
{
    ++scalePlaybackId_;
    setPlaying(false);
    setCurrentMidi(std::nullopt);
}

void AudioEngine::playNote(int midi, double duration)
{
    if (!ensureHost())
        return;
    if (!useSamples_)
        useSamples_ = library_.isLoaded();
    setCurrentMidi(midi);
    // Comparing the note keeps this timer from clearing a different note that has started since.
    scheduler_->after(duration, [this, midi] {
        if (currentlyPlayingMidi_ == midi)
            setCurrentMidi(std::nullopt);
    });
    if (useSamples_)
        playSampleNote(midi, duration);
    else
        playSynthNote(equalTemperedFrequency(midi), duration);
}

void AudioEngine::playSampleNote(int midi, double duration)
{
    const auto [buffer, rate] = library_.sampleBuffer(midi);
    if (!buffer) {
        playSynthNote(equalTemperedFrequency(midi), duration);
        return;
    }
    if (!ensureHost())
        return;
    const auto id = client_.player().play({buffer, std::nullopt, rate});
    // A note shorter than its recording is silenced at its end and stopped a moment
    // later; a longer one plays the recording to its end.
    if (id && duration < buffer->duration()) {
        scheduler_->after(duration, [this, voice = *id] {
            client_.player().setGain(voice, 0.0f);
            scheduler_->after(0.1, [this, voice] { client_.player().stop(voice); });
        });
    }
}

void AudioEngine::playSynthNote(double frequency, double duration)
{
    // Callable without playNote, so it brings up the stream itself.
    if (!(duration > 0) || !ensureHost())
        return;
    client_.player().play(
        {std::make_shared<const SampleBuffer>(triangleTone(frequency, duration)), std::nullopt});
}

bool AudioEngine::ensureHost()
{
    ensureRunning();
    return isRunning();
}

void AudioEngine::pause()
{
    client_.pause();
}

void AudioEngine::ensureRunning()
{
    client_.ensureRunning();
}

bool AudioEngine::isRunning() const
{
    return client_.isRunning();
}

void AudioEngine::setPlaying(bool playing)
{
    if (playing == isPlaying_)
        return;
    isPlaying_ = playing;
    emit isPlayingChanged(playing);
}

void AudioEngine::setCurrentMidi(std::optional<int> midi)
{
    if (midi == currentlyPlayingMidi_)
        return;
    currentlyPlayingMidi_ = midi;
    emit currentlyPlayingMidiChanged();
}

} // namespace qv
