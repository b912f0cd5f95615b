/*
 * Builds a playable bass from single-note recordings and renders notes from it. Up front, each key
 * in the range gets its own copy of the nearest recording, cut to its attack and resampled to the
 * right pitch at one common rate. Rendering then only has to adjust the sample rate, cut the
 * length, and apply gain and a release fade. The keys are not modified once built, and the
 * renderer function shares ownership of them.
 */
#include "QuorvalenBacking/Samples/RecordedBass.h"

#include "QuorvalenBacking/Samples/AudioFileReader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

namespace qv {

namespace {

// The samples from 2 ms before the first one reaching a tenth of the peak; a recording that
// starts within 5 ms of its attack is kept whole.
std::span<const float> fromAttack(std::span<const float> samples, double sampleRate)
{
    float peak = 0;
    for (const float x : samples)
        peak = std::max(peak, std::abs(x));
    if (!(peak > 0))
        return samples;
    const auto first =
        std::find_if(samples.begin(), samples.end(), [peak](float x) { return std::abs(x) >= 0.1F * peak; });
    const auto attack = static_cast<double>(first - samples.begin());
    const double start = std::max(attack - 0.002 * sampleRate, 0.0);
    // The test is on the length to be cut, after the 2 ms of lead-in. At 48000 Hz an attack at
    // sample 300 would cut 204, under the limit of 240, so all is kept; one at 400 cuts 304.
    if (start < 0.005 * sampleRate)
        return samples;
    return samples.subspan(static_cast<std::size_t>(start));
}

// `source` read with a step of `step` source samples per output sample, linearly interpolated.
std::vector<float> resampled(std::span<const float> source, double step)
{
    if (source.size() < 2 || !(step > 0))
        return {};
    // The last position is at most size - 2, so reading k + 1 stays in range. Ten samples at step
    // 2 give 5 frames, at positions 0 to 8.
    const auto frames =
        static_cast<std::size_t>(std::floor(static_cast<double>(source.size() - 2) / step)) + 1;
    std::vector<float> out(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const double position = static_cast<double>(i) * step;
        const auto k = static_cast<std::size_t>(position);
        const auto f = static_cast<float>(position - static_cast<double>(k));
        out[i] = source[k] * (1 - f) + source[k + 1] * f;
    }
    return out;
}

} // namespace

std::string RecordedBass::recordingName(int midi)
{
    static constexpr std::array<const char*, 12> names{"C",  "Cs", "D",  "Ds", "E",  "F",
                                                       "Fs", "G",  "Gs", "A",  "As", "B"};
    // The double modulo keeps the index valid for negative numbers too. Number 28 gives E1 and 55
    // gives G3.
    return std::string(names[static_cast<std::size_t>(((midi % 12) + 12) % 12)])
           + std::to_string(midi / 12 - 1);
}

std::optional<RecordedBass> RecordedBass::make(std::span<const Recording> recordings)
{
    std::vector<const Recording*> usable;
    for (const Recording& recording : recordings) {
        // Two samples are the least that interpolation can work with, and the rate must be usable
        // as a factor of the step.
        if (recording.samples.size() >= 2 && recording.sampleRate > 0 && std::isfinite(recording.sampleRate))
            usable.push_back(&recording);
    }
    if (usable.empty())
        return std::nullopt;
    RecordedBass snapshot;
    for (int key = lowestKey; key <= highestKey; ++key) {
        const Recording* nearest = *std::min_element(usable.begin(), usable.end(), [key](auto* a, auto* b) {
            const int da = std::abs(a->midi - key);
            const int db = std::abs(b->midi - key);
            // Between two equally near recordings the lower one wins, whatever order they were
            // given in.
            return da != db ? da < db : a->midi < b->midi;
        });
        // Dividing by 12.0 keeps fractions of an octave. A key 12 above a recording made at the
        // common rate gives a step of 2.
        const double step = std::exp2((key - nearest->midi) / 12.0) * nearest->sampleRate / rate;
        snapshot.keys_[key] = resampled(fromAttack(nearest->samples, nearest->sampleRate), step);
    }
    return snapshot;
}

std::optional<RecordedBass> RecordedBass::open(const std::filesystem::path& folder)
{
    std::vector<Recording> recordings;
    for (int midi = 28; midi <= 55; ++midi) {
        // Missing or unreadable files are skipped, and their keys are filled from neighbours in
        // make. Only the left channel is used.
        if (auto audio = AudioFileReader::read(folder / (recordingName(midi) + ".wav")))
            recordings.push_back({midi, std::move(audio->left), audio->sampleRate});
    }
    return make(recordings);
}

// The span points into this object's storage and must not outlive it. A key outside the range
// gives an empty span.
std::span<const float> RecordedBass::key(int midi) const
{
    const auto found = keys_.find(midi);
    return found != keys_.end() ? std::span<const float>(found->second) : std::span<const float>{};
}

std::optional<Stem> RecordedBass::renderNote(int midi, std::uint8_t velocity, double seconds,
                                             double sampleRate) const
{
    const std::span<const float> source = key(midi);
    if (source.size() < 2 || !(sampleRate > 0) || !std::isfinite(seconds) || !std::isfinite(sampleRate))
        return std::nullopt;
    // The bound on seconds keeps the frame count below within the range of the integer conversion.
    const double held = std::clamp(seconds, 0.0, 1e6) * sampleRate;
    const double release = releaseSeconds * sampleRate;
    std::vector<float> note = sampleRate == rate ? std::vector<float>(source.begin(), source.end())
                                                 : resampled(source, rate / sampleRate);
    // Only ever shortens: a recording that ends before the hold and release do is not padded.
    note.resize(std::min(note.size(), static_cast<std::size_t>(std::floor(held + release))));
    if (note.empty())
        return std::nullopt;
    // Velocity 100 plays the recording at its own level, and 127 at 1.27 times that.
    const float gain = static_cast<float>(velocity) / 100.0F;
    for (std::size_t i = 0; i < note.size(); ++i) {
        const double past = static_cast<double>(i) - held;
        // Half a cosine falling from 1 at the end of the hold to 0 one release later, passing 0.5
        // midway.
        const double fade =
            past <= 0 ? 1.0 : 0.5 * (1 + std::cos(std::numbers::pi * std::min(past / release, 1.0)));
        note[i] *= gain * static_cast<float>(fade);
    }
    return Stem{note, note};
}

BassNoteRenderer RecordedBass::renderer(std::shared_ptr<const RecordedBass> snapshot)
{
    // The function keeps the snapshot alive for as long as it exists itself, and an empty snapshot
    // yields no note.
    return
        [snapshot = std::move(snapshot)](int midi, std::uint8_t velocity, double seconds, double sampleRate) {
            return snapshot ? snapshot->renderNote(midi, velocity, seconds, sampleRate) : std::nullopt;
        };
}

} // namespace qv
