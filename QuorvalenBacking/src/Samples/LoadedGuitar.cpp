/*
 * Plays guitar notes from recordings described by a guitar.json file. Rendering picks a sample by
 * round robin, fetches its mono, onset-trimmed audio from a bounded cache or from disk, then
 * resamples it to the wanted pitch and rate with a fade at the end. The rotation counters belong
 * to the caller and are passed in, whereas the audio cache sits behind the files_ pointer with its
 * own lock, which is how const methods can fill and empty it.
 */
#include "QuorvalenBacking/Samples/LoadedGuitar.h"

#include "ResourceFile.h"

#include <algorithm>
#include <cmath>

namespace qv {

LoadedGuitar::LoadedGuitar(GuitarInstrument instrument, std::filesystem::path directory, AudioReader reader,
                           std::size_t cachedBytes)
    : instrument_(std::move(instrument)), directory_(std::move(directory)), reader_(std::move(reader))
{
    files_->maximumBytes = cachedBytes;
}

std::size_t LoadedGuitar::cachedBytes() const
{
    const std::lock_guard lock(files_->lock);
    return files_->bytes;
}

// Audio already handed out lives on through its shared pointer; clearing drops only the cache's
// own reference. The byte count must be zeroed with the map, or the next insert would be measured
// against files no longer held.
void LoadedGuitar::releaseFiles() const
{
    const std::lock_guard lock(files_->lock);
    files_->audio.clear();
    files_->bytes = 0;
}

std::optional<LoadedGuitar> LoadedGuitar::load(const std::filesystem::path& directory, AudioReader reader)
{
    const auto text = readResourceFile(directory / "guitar.json");
    if (!text) {
        return std::nullopt;
    }
    auto instrument = GuitarInstrument::fromJson(*text);
    if (!instrument) {
        return std::nullopt;
    }
    return LoadedGuitar(std::move(*instrument), directory, std::move(reader));
}

std::vector<float> LoadedGuitar::mixToMono(std::vector<float> left, const std::vector<float>& right)
{
    // Mixed into the left channel's own buffer: a file's worth of memory is not set aside again.
    const std::size_t n = std::min(left.size(), right.size());
    left.resize(n);
    for (std::size_t j = 0; j < n; ++j) {
        left[j] = (left[j] + right[j]) * 0.5F;
    }
    return left;
}

// Cuts the silence before the attack, keeping 3 ms of lead-in, and ramps the new start up from
// zero over 1 ms so that the cut does not click. At 48000 Hz with the attack at sample 1000, the
// first 856 samples go and the next 48 are faded in.
std::vector<float> LoadedGuitar::trimOnset(std::vector<float> audio, double rate)
{
    float peak = 0;
    for (const float sample : audio) {
        peak = std::max(peak, std::abs(sample));
    }
    // Silence has no attack to look for, and an empty file would give the clamp below an upper
    // bound under its lower one.
    if (audio.empty() || peak == 0) {
        return audio;
    }
    const auto attack = static_cast<std::int64_t>(
        std::find_if(audio.begin(), audio.end(), [&](float sample) { return std::abs(sample) > 0.1F * peak; })
        - audio.begin());
    const std::int64_t start = attack - static_cast<std::int64_t>(0.003 * rate);
    if (start > 0) {
        audio.erase(audio.begin(), audio.begin() + start);
    }
    // At least one sample, so that the division below never has a zero divisor.
    const auto fade = std::clamp<std::size_t>(static_cast<std::size_t>(0.001 * rate), 1, audio.size());
    for (std::size_t j = 0; j < fade; ++j) {
        audio[j] *= static_cast<float>(j) / static_cast<float>(fade);
    }
    return audio;
}

// Returns the prepared audio of one file, or null when it cannot be read. A failure is not
// remembered, so the next call tries the file again.
std::shared_ptr<const std::vector<float>> LoadedGuitar::audioOf(const std::string& file) const
{
    {
        const std::lock_guard lock(files_->lock);
        if (const auto found = files_->audio.find(file); found != files_->audio.end()) {
            return found->second;
        }
    }
    // The file is read and prepared without the lock, so other threads can use the cache in the
    // meantime.
    const auto path = resourceInside(directory_, file);
    auto channels = reader_ && path ? reader_(*path) : std::nullopt;
    if (!channels) {
        return nullptr;
    }
    auto audio = std::make_shared<const std::vector<float>>(
        trimOnset(mixToMono(std::move(channels->first), channels->second), instrument_.sampleRate));
    const std::size_t bytes = audio->size() * sizeof(float);
    const std::lock_guard lock(files_->lock);
    // Another thread may have stored the same file while this one was reading; its copy is used
    // and the bytes are not counted twice.
    if (const auto found = files_->audio.find(file); found != files_->audio.end()) {
        return found->second;
    }
    // The cache is emptied whole instead of dropping single files: with a bound of 100 bytes, 90
    // held and 20 arriving, the 90 go and the 20 stay.
    if (files_->bytes + bytes > files_->maximumBytes) {
        files_->audio.clear();
        files_->bytes = 0;
    }
    // A file larger than the whole bound plays without being kept.
    if (bytes > files_->maximumBytes) {
        return audio;
    }
    files_->bytes += bytes;
    return files_->audio.emplace(file, std::move(audio)).first->second;
}

std::optional<LoadedGuitar::Pick> LoadedGuitar::pick(int string, int fret, GuitarInstrument::Kind kind,
                                                     int velocity, RoundRobin& counters) const
{
    const auto candidates = GuitarInstrument::candidates(string, fret, kind, velocity, instrument_.samples);
    if (!candidates || candidates->samples.empty()) {
        return std::nullopt;
    }
    // Each layer of a string, fret and kind rotates by itself. For morte the fret is written as
    // -1, so all frets of a string share one rotation.
    const std::string key = std::to_string(string) + "|"
                            + std::to_string(kind == GuitarInstrument::Kind::morte ? -1 : fret) + "|"
                            + std::string(rawValue(kind)) + "|" + candidates->layer;
    // Reached only when there are candidates, so a note without samples leaves its rotation alone.
    // With 3 samples, a count of 5 picks index 2.
    const std::int64_t played = counters[key]++;
    return Pick{candidates->samples[static_cast<std::size_t>(
                    played % static_cast<std::int64_t>(candidates->samples.size()))],
                candidates->gain};
}

// Advances the rotation exactly as render would, without reading audio, so that the notes after a
// skipped one still get the same samples.
void LoadedGuitar::pass(int string, int fret, GuitarInstrument::Kind kind, int velocity,
                        RoundRobin& counters) const
{
    (void)pick(string, fret, kind, velocity, counters);
}

std::optional<std::vector<float>> LoadedGuitar::render(int string, int fret, GuitarInstrument::Kind kind,
                                                       int velocity, double seconds, double sampleRate,
                                                       double release, RoundRobin& counters) const
{
    const auto chosen = pick(string, fret, kind, velocity, counters);
    if (!chosen) {
        return std::nullopt;
    }
    const GuitarInstrument::Sample& picked = chosen->sample;
    const auto audio = audioOf(picked.file);
    if (audio == nullptr || audio->size() <= 2) {
        return std::nullopt;
    }
    // A tenue recording standing in for another kind is held for at most 0.15 s.
    if (picked.kind == "tenue" && kind != GuitarInstrument::Kind::tenue) {
        seconds = std::min(seconds, 0.15);
    }
    // Source samples per output frame; tune is in cents. A 44100 Hz file with no tuning played at
    // 48000 Hz gives 0.91875, and a tune of 1200 would double that.
    const double step = instrument_.sampleRate * std::pow(2.0, picked.tune / 1200) / sampleRate;
    // Subtracting 2 keeps the read at k + 1 inside the file on the last frame.
    const auto available = static_cast<std::int64_t>(static_cast<double>(audio->size() - 2) / step);
    std::int64_t releaseFrames = static_cast<std::int64_t>(release * sampleRate);
    // The release length is a divisor in the fade below, so it may not reach zero.
    if (releaseFrames < 2) {
        releaseFrames = 1;
    }
    const std::int64_t wanted = releaseFrames + static_cast<std::int64_t>(sampleRate * seconds);
    const std::int64_t frames = std::min(wanted, available);
    if (frames < 1) {
        return std::nullopt;
    }
    const double gain = std::pow(10.0, chosen->gain / 20);
    std::vector<float> out(static_cast<std::size_t>(frames));
    for (std::int64_t i = 0; i < frames; ++i) {
        const double position = static_cast<double>(i) * step;
        const auto k = static_cast<std::size_t>(position);
        const double f = position - static_cast<double>(k);
        double value = ((*audio)[k] * (1 - f) + (*audio)[k + 1] * f) * gain;
        // The fade is applied only when the note stops before the recording runs out. It starts at
        // full level and ends at 1 / releaseFrames.
        if (wanted < available && i >= frames - releaseFrames) {
            value *= static_cast<double>(frames - i) / static_cast<double>(releaseFrames);
        }
        out[static_cast<std::size_t>(i)] = static_cast<float>(value);
    }
    return out;
}

} // namespace qv
