/*
 * Makes the audio of one score note from a recorded sample. `render` picks one renderer by the
 * note's technique, and then runs the palm mute and the low-pass filter in place on what it
 * returns. Renderers that build separate channel vectors pass them through `makeNoteBuffer`, which
 * evens out their lengths and refuses empty results. The functions share no state, so a result
 * depends on the arguments alone.
 */
#include "ScorePlayer/NoteRenderers.h"

#include "QuorvalenAudio/Playback/PitchCurveRender.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qv::NoteRenderers {

namespace {

double clamp01(double x)
{
    // Written as a negated test so that NaN gives 0 too.
    if (!(x >= 0))
        return 0;
    return std::min(x, 1.0);
}

} // namespace

std::optional<SampleBuffer> sampleNote(const SampleBuffer& sample, double length, double release,
                                       float velocity, double rate)
{
    // Transposed playback uses up the recording faster, so more of it is needed: at rate 2, a 0.5
    // s note reads 1 s of the recording. Rates within 0.001 of 1 count as untransposed and leave
    // the sample rate as it is.
    if (std::fabs(rate - 1.0) > 0.001) {
        length *= rate;
        release *= rate;
    } else {
        rate = 1.0;
    }
    const double sr = sample.sampleRate;
    const auto wanted = static_cast<std::size_t>(std::max((length + release) * sr, 1.0));
    const std::size_t frames = std::min(sample.frameCount(), wanted);
    if (frames == 0)
        return std::nullopt;
    // At least one frame, which keeps the divisor of the gain below from being 0.
    const std::size_t fade = std::max<std::size_t>(static_cast<std::size_t>(std::floor(release * sr)), 1);
    const std::size_t fadeLength = std::min(frames, fade);
    SampleBuffer out;
    out.sampleRate = sr * rate;
    for (const auto& channel : sample.channels) {
        std::vector<float> samples(frames);
        for (std::size_t j = 0; j < frames; ++j) {
            // With 1000 frames and a fade of 200, the gain is 1 up to frame 800 and falls to 1/200
            // at frame 999. When the buffer is shorter than the fade, `fadeLength` is the whole
            // buffer, so the ramp still starts at 1.
            const float gain =
                j + fade < frames ? 1.0f : static_cast<float>(frames - j) / static_cast<float>(fadeLength);
            samples[j] = channel[j] * velocity * gain;
        }
        out.channels.push_back(std::move(samples));
    }
    return out;
}

std::optional<SampleBuffer> vibratoNote(const SampleBuffer& sample, double rate, double total, double release,
                                        float velocity)
{
    std::vector<std::vector<float>> channels;
    for (const auto& channel : sample.channels)
        channels.push_back(VibratoRender::render(channel.data(), channel.size(), sample.sampleRate, rate,
                                                 total, release, velocity));
    return makeNoteBuffer(std::move(channels), sample.sampleRate);
}

double BendCurve::operator()(double t) const
{
    switch (kind) {
    case Bend::Kind::bend:
        return semitones * clamp01((t - delay) / rise);
    case Bend::Kind::bendRelease: {
        // The release waits for the rise to finish. For a 1 s note from `bendCurve`, the rise runs
        // from 0.06 to 0.26 s, the pitch holds until 0.5 s and is back at 0 by 0.7 s.
        const double r = std::max(rise + delay, 0.5 * length);
        return semitones * (clamp01((t - delay) / rise) - clamp01((t - r) / rise));
    }
    case Bend::Kind::preBend:
        return semitones;
    case Bend::Kind::preBendRelease: {
        // The bent pitch is held for a quarter of the note, but for no less than 50 ms.
        const double r = std::max(0.25 * length, 0.05);
        return semitones * (t < r ? 1.0 : 1.0 - std::min((t - r) / rise, 1.0));
    }
    }
    return 0;
}

BendCurve bendCurve(Bend::Kind kind, std::int64_t quarterTones, double length)
{
    // Two quarter tones make a semitone, so 4 gives 2.0. The rise takes 35% of the length, kept
    // within 0.04 to 0.2 s, and the delay 10%, up to 0.06 s: a 0.3 s note rises for 0.105 s after
    // 0.03 s.
    return {kind, static_cast<double>(quarterTones) / 2.0, std::min(std::max(0.35 * length, 0.04), 0.2),
            std::min(0.1 * length, 0.06), length};
}

std::optional<SampleBuffer> bentNote(const SampleBuffer& sample, const BendCurve& curve, double rate,
                                     double total, double release, float velocity)
{
    const double sr = sample.sampleRate;
    std::vector<std::vector<float>> channels;
    for (const auto& channel : sample.channels)
        channels.push_back(PitchCurveRender::render(
            channel.data(), channel.size(), sr, total, release, velocity,
            [&](std::size_t j) { return rate * std::pow(2.0, curve(static_cast<double>(j) / sr) / 12.0); }));
    return makeNoteBuffer(std::move(channels), sr);
}

std::optional<SampleBuffer> harmonicTone(const SampleBuffer& sample, int pitch, double length, double release,
                                         float velocity)
{
    // Equal temperament from MIDI note 69 at 440 Hz, so pitch 81 gives 880 Hz.
    const double f = 440.0 * std::pow(2.0, (pitch - 69) / 12.0);
    const double sr = sample.sampleRate;
    const auto n = static_cast<std::size_t>(std::max(std::floor((length + release) * sr), 1.0));
    const double level = velocity * 0.5625;
    std::vector<float> tone(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / sr;
        // A linear rise over 4 ms lets the tone start from zero without a click.
        const double attack = std::min(t / 0.004, 1.0);
        // The lower bound on the divisor covers a release of 0.
        const double fall =
            t < length ? 1.0 : std::max((length + release - t) / std::max(release, 0.001), 0.0);
        const double w = 2 * std::numbers::pi * f * t;
        tone[i] = static_cast<float>(level * std::exp(-t / 0.9) * fall * attack
                                     * (std::sin(w) + 0.08 * std::sin(2 * w) + 0.03 * std::sin(3 * w)));
    }
    // The tone is computed once and copied to every channel.
    std::vector<std::vector<float>> channels(std::max<std::size_t>(sample.channels.size(), 1), tone);
    return makeNoteBuffer(std::move(channels), sr);
}

std::optional<SampleBuffer> ghostTone(const SampleBuffer& sample)
{
    const double sr = sample.sampleRate;
    const std::size_t frames = std::min(sample.frameCount(), static_cast<std::size_t>(std::floor(0.02 * sr)));
    // At 44100 Hz the click has 882 frames and fades from frame 661, over 221 frames. A recording
    // that ends before the fade has `d` at 0 and keeps full gain; the `d < 2` test also avoids
    // dividing by it.
    const std::size_t fadeStart = std::min(frames, static_cast<std::size_t>(std::floor(0.015 * sr)));
    const std::size_t d = frames - fadeStart;
    std::vector<std::vector<float>> channels;
    for (const auto& channel : sample.channels) {
        std::vector<float> out(frames);
        for (std::size_t j = 0; j < frames; ++j) {
            const double gain = j < fadeStart || d < 2 ? 1.0 : static_cast<double>(frames - j) / d;
            // The level is fixed, so a ghost note ignores the velocity of its sound.
            out[j] = static_cast<float>(channel[j] * gain * 25.0 / 127.0);
        }
        channels.push_back(std::move(out));
    }
    return makeNoteBuffer(std::move(channels), sr);
}

void applyPalmMute(SampleBuffer& buffer)
{
    const double sr = buffer.sampleRate;
    for (auto& channel : buffer.channels) {
        for (std::size_t j = 0; j < channel.size(); ++j) {
            const double t = static_cast<double>(j) / sr;
            // The gain is 1 at 12 ms and drops by a factor of e every 80 ms, to about 0.37 at 92
            // ms.
            if (t > 0.012)
                channel[j] *= static_cast<float>(std::exp(-(t - 0.012) / 0.08));
        }
    }
    lowPassInPlace(buffer, 500);
}

void lowPassInPlace(SampleBuffer& buffer, double cutoff)
{
    // The coefficient nears 1 as the cutoff rises. A cutoff of 0 would make it 0 and silence the
    // buffer, which is why `render` filters only for a positive one.
    const double a = 1.0 - std::exp(-2 * std::numbers::pi * cutoff / buffer.sampleRate);
    for (auto& channel : buffer.channels) {
        for (int pass = 0; pass < 2; ++pass) {
            // The filter state restarts for each pass and channel, so channels do not leak into
            // each other.
            double y = 0;
            for (auto& x : channel) {
                y += a * (x - y);
                x = static_cast<float>(y);
            }
        }
    }
}

std::optional<SampleBuffer> makeNoteBuffer(std::vector<std::vector<float>> channels, double sampleRate)
{
    if (channels.empty())
        return std::nullopt;
    // `front` needs the empty check above.
    std::size_t frames = channels.front().size();
    for (const auto& channel : channels)
        frames = std::min(frames, channel.size());
    if (frames == 0)
        return std::nullopt;
    SampleBuffer buffer;
    buffer.sampleRate = sampleRate;
    for (auto& channel : channels) {
        channel.resize(frames);
        buffer.channels.push_back(std::move(channel));
    }
    return buffer;
}

std::optional<SampleBuffer> render(const SampleBuffer& sample, double rate, const NoteSound& sound)
{
    // Needed before the dispatch, as `harmonicTone` would make a channel even for a sample without
    // any.
    if (sample.channels.empty())
        return std::nullopt;
    std::optional<SampleBuffer> buffer;
    const double total = sound.length + sound.release;
    // The order sets the precedence, and one technique wins: a bent note with vibrato is rendered
    // with the bend alone.
    if (sound.ghost)
        buffer = ghostTone(sample);
    else if (sound.harmonic)
        buffer = harmonicTone(sample, *sound.harmonic, sound.length, sound.release, sound.velocity);
    else if (sound.bend)
        buffer = bentNote(sample, bendCurve(sound.bend->kind(), sound.bend->quarterTones(), sound.length),
                          rate, total, sound.release, sound.velocity);
    else if (sound.vibrato)
        buffer = vibratoNote(sample, rate, total, sound.release, sound.velocity);
    else
        buffer = sampleNote(sample, sound.length, sound.release, sound.velocity, rate);
    if (!buffer)
        return std::nullopt;
    if (sound.palmMute && !sound.ghost)
        applyPalmMute(*buffer);
    if (sound.cutoff > 0 && !sound.ghost)
        lowPassInPlace(*buffer, sound.cutoff);
    return buffer;
}

} // namespace qv::NoteRenderers
