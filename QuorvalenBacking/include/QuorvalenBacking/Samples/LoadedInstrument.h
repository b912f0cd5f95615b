#pragma once

#include "QuorvalenBacking/Core/SampleBounds.h"
#include "QuorvalenBacking/Keys/KeysSource.h"
#include "QuorvalenBacking/Samples/BoundedCache.h"
#include "QuorvalenBacking/Samples/PitchedInstrument.h"
#include "QuorvalenBacking/Samples/SampleFile.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace qv {

/// A pitched sample instrument opened from its folder: renders single notes by picking a
/// zone and a file in round robin, reading the file at the pitch of the note and fading
/// the release. Decoded files (16-bit files as their 16-bit frames) and rendered notes are kept
/// up to their bounds (`maximumCachedSampleBytes`, `maximumCachedNoteBytes`), and only until
/// the render that made them ends (`resetCounters`): a song that plays holds none of them, and
/// the next render decodes the files again, to the same samples.
///
/// The caches and counters sit behind one lock, so a head render and a full render may
/// share an instrument; every render empties the counters first, so that it repeats exactly.
class LoadedInstrument final : public KeysSource {
public:
    /// The linear gain of a file; the sample sets install one to level their files.
    using FileGain = std::function<float(const std::string& file)>;

    LoadedInstrument(PitchedInstrument instrument, std::filesystem::path directory);

    /// Reads "instrument.json" in `directory`; none when it is missing or does not decode.
    /// [any thread]
    static std::shared_ptr<LoadedInstrument> open(const std::filesystem::path& directory);

    /// The note held `seconds` then released, at `sampleRate`; none when no zone or file
    /// plays it or the file holds fewer than two samples. Lengths that are not finite or
    /// rates that are not positive give none too. [any thread]
    std::shared_ptr<const Stem> sharedNote(int midi, int velocity, double seconds,
                                           double sampleRate) override;

    void resetCounters() override;
    /// What the decoded files kept take in memory. [any thread]
    std::size_t cachedFileBytes();

    /// Notes already rendered keep the gain they were made with. [any thread]
    void setFileGain(FileGain gain);

    const PitchedInstrument& instrument() const { return instrument_; }
    const std::filesystem::path& directory() const { return directory_; }

private:
    std::shared_ptr<const SampleFile> fileAudio(const std::string& file);

    PitchedInstrument instrument_;
    std::filesystem::path directory_;
    std::mutex lock_;
    FileGain fileGain_;
    BoundedCache<SampleFile> files_{maximumCachedSampleBytes};
    BoundedCache<Stem> notes_{maximumCachedNoteBytes};
    std::map<std::int64_t, std::int64_t> counters_;
};

} // namespace qv
