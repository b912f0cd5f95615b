/*
 * Renders notes of a pitched instrument from a folder holding an instrument.json file and its
 * recordings. A request advances the key's round-robin counter, picks a file and a pitch ratio,
 * and returns a cached note or renders a new one from the cached file audio. Counters, both caches
 * and the gain function are shared state under one lock, which is held for the whole request,
 * including any file reading.
 */
#include "QuorvalenBacking/Samples/LoadedInstrument.h"

#include "QuorvalenBacking/Samples/AudioFileReader.h"
#include "Samples/ResourceFile.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// The note read from the file at `step` frames of it a frame, held at `gain` for `hold` frames
// and then faded over `release`.
template <class Sample>
Stem readNote(const SampleFile::Channels<Sample>& source, std::int64_t frames, double step, double hold,
              double release, float gain)
{
    // The caller must choose frames so that k + 1 stays inside the left channel up to the last
    // frame; only the right channel is checked here.
    Stem note;
    const std::size_t rightLength = source.right.size();
    note.left.resize(static_cast<std::size_t>(frames));
    note.right.resize(static_cast<std::size_t>(frames));
    for (std::int64_t i = 0; i < frames; ++i) {
        const double position = static_cast<double>(i) * step;
        const auto k = static_cast<std::size_t>(position);
        const auto f = static_cast<float>(position - static_cast<double>(k));
        const double index = static_cast<double>(i);
        // The decay reaches exp(-4), about 0.018 of the gain, after one full release. The floor of
        // 1 avoids dividing by a zero release.
        const float envelope =
            index <= hold ? gain
                          : gain * static_cast<float>(std::exp(-4 * (index - hold) / std::max(release, 1.0)));
        const auto at = static_cast<std::size_t>(i);
        const float l0 = SampleFile::toFloat(source.left[k]);
        const float l1 = SampleFile::toFloat(source.left[k + 1]);
        note.left[at] = (l0 * (1 - f) + l1 * f) * envelope;
        // A right channel shorter than the left is read as silence where it ends.
        const float r0 = k < rightLength ? SampleFile::toFloat(source.right[k]) : 0.0F;
        const float r1 = k + 1 < rightLength ? SampleFile::toFloat(source.right[k + 1]) : 0.0F;
        note.right[at] = (r0 * (1 - f) + r1 * f) * envelope;
    }
    return note;
}

} // namespace

LoadedInstrument::LoadedInstrument(PitchedInstrument instrument, std::filesystem::path directory)
    : instrument_(std::move(instrument)), directory_(std::move(directory))
{
}

std::shared_ptr<LoadedInstrument> LoadedInstrument::open(const std::filesystem::path& directory)
{
    const auto text = readResourceFile(directory / "instrument.json");
    auto instrument = text ? PitchedInstrument::fromJson(*text) : std::nullopt;
    if (!instrument) {
        return nullptr;
    }
    return std::make_shared<LoadedInstrument>(std::move(*instrument), directory);
}

// Restarts the rotation and drops both caches, so the next notes are rendered afresh from disk.
// Notes already handed out stay alive through their shared pointers.
void LoadedInstrument::resetCounters()
{
    const std::lock_guard guard(lock_);
    counters_.clear();
    notes_.clear();
    files_.clear();
}

std::size_t LoadedInstrument::cachedFileBytes()
{
    const std::lock_guard guard(lock_);
    return files_.bytes();
}

// The gain is multiplied in when a note is rendered and is not part of the cache key, so notes
// already cached keep the gain they were made with until resetCounters.
void LoadedInstrument::setFileGain(FileGain gain)
{
    const std::lock_guard guard(lock_);
    fileGain_ = std::move(gain);
}

// Takes no lock itself: sharedNote calls it with lock_ held, and any new caller must do the same.
std::shared_ptr<const SampleFile> LoadedInstrument::fileAudio(const std::string& file)
{
    if (auto found = files_.find(file)) {
        return found;
    }
    const auto path = resourceInside(directory_, file);
    auto audio = path ? AudioFileReader::readSampleFile(*path) : std::nullopt;
    if (!audio) {
        return nullptr;
    }
    return files_.insert(file, std::move(*audio));
}

std::shared_ptr<const Stem> LoadedInstrument::sharedNote(int midi, int velocity, double seconds,
                                                         double sampleRate)
{
    const std::lock_guard guard(lock_);
    // Counted before any check, so a request that ends in null still moves the key's rotation on
    // by one.
    const std::int64_t round = counters_[midi]++;
    const auto picked =
        instrument_.pick(midi, static_cast<std::uint8_t>(std::clamp(velocity, 0, 255)), round);
    // Comparisons are written as !(x > 0) so that NaN is refused along with zero and negative
    // values.
    if (!picked || !std::isfinite(seconds) || !(sampleRate > 0) || !(instrument_.sampleRate > 0)
        || !std::isfinite(picked->ratio) || !(picked->ratio > 0)) {
        return nullptr;
    }
    // The key holds the held frames themselves: a note is kept exactly as it was asked for, so
    // that a render gets the same samples whatever notes earlier renders left in the cache.
    const double heldFrames = std::floor(std::clamp(seconds * sampleRate, 0.0, 1e15));
    const std::string key = picked->file + "|" + std::to_string(midi) + "|"
                            + std::to_string(static_cast<std::int64_t>(heldFrames)) + "|"
                            + std::to_string(static_cast<std::int64_t>(sampleRate));
    // Velocity is not in the key because, within one instrument, it affects the result only
    // through the file it picks.
    if (auto cached = notes_.find(key)) {
        return cached;
    }
    const auto source = fileAudio(picked->file);
    if (source == nullptr || source->frames() < 2) {
        return nullptr;
    }
    // Every length is bounded by what the source holds before it becomes a frame count.
    const double step = picked->ratio * instrument_.sampleRate / sampleRate;
    // The last frame must still have a right-hand neighbour to interpolate with. A source of 10002
    // frames at step 2 gives 5000 output frames, the last reading source frames 9998 and 9999.
    const double available = std::floor(static_cast<double>(source->frames() - 2) / step);
    // One past the available length is enough to mean that the recording ends before the hold
    // does. With 5000 available and 6000 held, hold is 5001, so all 5000 frames play at full gain
    // without decay.
    const double hold = std::min(heldFrames, available + 1);
    const double release = std::floor(std::clamp(instrument_.release * sampleRate, 0.0, 1e12));
    const auto frames = static_cast<std::int64_t>(std::min(hold + release, available));
    Stem note;
    // With no frame to render the note stays empty, and it is cached and returned as an empty
    // note, not as null.
    if (frames >= 1) {
        const float gain = fileGain_ ? fileGain_(picked->file) : 1.0F;
        note = source->visit(
            [&](const auto& channels) { return readNote(channels, frames, step, hold, release, gain); });
    }
    return notes_.insert(key, std::move(note));
}

} // namespace qv
