/*
 * Plays a note in stages: poll until the recordings are loaded, choose a recording or compute a
 * sine, fade out what still sounds, then start the new voice. Deferred steps hold a weak pointer
 * to alive_, which expires with the player, so a callback that arrives afterwards does nothing.
 * The turn number lets a late callback notice that a newer note has taken over.
 */
#include "Tuner/ReferenceTonePlayer.h"

#include "Audio/AudioHostService.h"
#include "Audio/BassSampleLibrary.h"
#include "Audio/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace qv {

namespace {

constexpr double attackSeconds = 0.01;
constexpr double releaseSeconds = 0.1;
constexpr double sinePeak = 0.3;

} // namespace

ReferenceTonePlayer::ReferenceTonePlayer(AudioHostService& host, BassSampleLibrary& samples,
                                         Scheduler& scheduler)
    : host_(host), samples_(samples), scheduler_(scheduler), client_(host, 2)
{
}

void ReferenceTonePlayer::play(int midi, std::function<double()> referenceA4)
{
    waitForSamples(midi, std::move(referenceA4), 0.0);
}

void ReferenceTonePlayer::waitForSamples(int midi, std::function<double()> referenceA4, double waited)
{
    // The wait is the sum of the poll delays, not measured time: about 40 polls of 0.05 s. After
    // that the note goes ahead without the recordings, and sound() falls back to the sine if it
    // gets no buffer.
    if (samples_.isLoaded() || waited >= loadWaitSeconds) {
        sound(midi, referenceA4());
        return;
    }
    std::weak_ptr<bool> alive = alive_;
    scheduler_.after(loadPollSeconds, [this, alive, midi, referenceA4 = std::move(referenceA4), waited] {
        if (alive.lock())
            waitForSamples(midi, referenceA4, waited + loadPollSeconds);
    });
}

void ReferenceTonePlayer::sound(int midi, double referenceA4)
{
    // Scales the playback speed of a recording: a concert pitch of 442 gives about 1.0045. The
    // sine has the pitch in its frequency already and plays at 1.0.
    const double ratio = referenceA4 / 440.0;
    auto [buffer, rate] = samples_.sampleBuffer(midi);
    if (buffer) {
        start(std::move(buffer), rate * ratio);
        return;
    }
    // Note 69 is A4 and 12 notes double the frequency, so note 28 at 440 gives about 41.2 Hz.
    const double frequency = referenceA4 * std::pow(2.0, (midi - 69) / 12.0);
    start(std::make_shared<const SampleBuffer>(
              referenceSineTone(frequency, sineSeconds, host_.host().sampleRate())),
          1.0);
}

void ReferenceTonePlayer::start(SampleBufferPtr buffer, double rate)
{
    // Counting up also outdates a note still waiting for its fade: if turn 5 waits when turn 6
    // arrives, the comparison in its callback fails and it never begins.
    const std::uint64_t turn = ++turn_;
    if (!sounding_) {
        begin(std::move(buffer), rate, turn);
        return;
    }
    // The exchange empties sounding_ as the fade starts, so a fading voice is not stopped a second
    // time.
    client_.player().stop(*std::exchange(sounding_, std::nullopt), fadeSeconds);
    std::weak_ptr<bool> alive = alive_;
    scheduler_.after(fadeSeconds, [this, alive, turn, buffer = std::move(buffer), rate]() mutable {
        if (alive.lock() && turn == turn_)
            begin(std::move(buffer), rate, turn);
    });
}

void ReferenceTonePlayer::begin(SampleBufferPtr buffer, double rate, std::uint64_t turn)
{
    if (!client_.ensureRunning())
        return; // the host's own error says why; nothing to sound through
    VoiceRequest request;
    request.buffer = std::move(buffer);
    request.rate = rate;
    std::weak_ptr<bool> alive = alive_;
    sounding_ = client_.player().play(std::move(request), [this, alive, turn] {
        // The end of an older voice may be reported after a newer one has begun; without the turn
        // check it would clear the newer voice's id.
        if (alive.lock() && turn == turn_)
            sounding_.reset();
    });
}

SampleBuffer referenceSineTone(double frequency, double seconds, double sampleRate)
{
    const auto frames = static_cast<std::size_t>(std::llround(seconds * sampleRate));
    auto tone = SampleBuffer::silent(sampleRate, 1, frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        double envelope = 1.0;
        // For a 1.5 s tone the envelope is 0.5 at 0.005 s, 1 from 0.01 s to 1.4 s, and 0.5 again
        // at 1.45 s.
        if (t < attackSeconds)
            envelope = t / attackSeconds;
        else if (t >= seconds - releaseSeconds)
            envelope = std::max(0.0, (seconds - t) / releaseSeconds);
        double cycles = frequency * t;
        // Dropping whole cycles leaves the sine unchanged and keeps its argument below one turn.
        cycles -= std::floor(cycles);
        tone.channels[0][i] =
            static_cast<float>(sinePeak * envelope * std::sin(2 * std::numbers::pi * cycles));
    }
    return tone;
}

} // namespace qv
