#pragma once

#include "QuorvalenBacking/Core/SampleBounds.h"
#include "QuorvalenBacking/Guitar/GuitarInstrument.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qv {

/// The recorded guitar loaded from its folder: renders one string of a strum from the
/// recording that fits, round robin among equal ones.
///
/// Decoded files are cached under a lock, so renders may share one instrument, up to a number
/// of bytes: a file that would pass it empties the cache first, so that songs rendered one
/// after another by one service never hold more than the bound. The round-robin counters
/// belong to each render (`GuitarRoundRobin`), so that a head render and a full render
/// running at once each pick the recordings one render alone would pick.
class LoadedGuitar {
public:
    /// Both channels of an audio file (a mono file gives its channel twice); none when it
    /// cannot be read.
    using AudioReader = std::function<std::optional<std::pair<std::vector<float>, std::vector<float>>>(
        const std::filesystem::path&)>;

    /// How often each round-robin key was played in one render.
    using RoundRobin = std::map<std::string, std::int64_t>;

    LoadedGuitar(GuitarInstrument instrument, std::filesystem::path directory, AudioReader reader,
                 std::size_t cachedBytes = maximumCachedSampleBytes);

    /// Reads "guitar.json" in `directory`; none when it is missing, does not decode or lists no
    /// sample. [any thread]
    static std::optional<LoadedGuitar> load(const std::filesystem::path& directory, AudioReader reader);

    /// One note at `sampleRate`, held `seconds` and faded over `release` when cut before its
    /// recording ends; none when nothing can play it. [any thread]
    std::optional<std::vector<float>> render(int string, int fret, GuitarInstrument::Kind kind, int velocity,
                                             double seconds, double sampleRate, double release,
                                             RoundRobin& counters) const;

    /// Counts one note in `counters` as `render` does, without playing it: a render that starts
    /// partway into a song passes over the notes before it, so that it picks the recordings the
    /// whole song's render picks there. [any thread]
    void pass(int string, int fret, GuitarInstrument::Kind kind, int velocity, RoundRobin& counters) const;

    const GuitarInstrument& instrument() const { return instrument_; }
    /// Bytes of decoded audio the cache holds. [any thread]
    std::size_t cachedBytes() const;
    /// Lets go of the decoded files once a render's notes are placed, so that a playing song
    /// does not hold them; the next render reads them again and plays the same samples, and a
    /// render still running keeps the files it plays. [any thread]
    void releaseFiles() const;

    /// A file's audio as the renders play it: one channel, starting 3 ms before its attack.
    static std::vector<float> mixToMono(std::vector<float> left, const std::vector<float>& right);
    static std::vector<float> trimOnset(std::vector<float> audio, double rate);

private:
    /// The recording a note plays and its gain in dB, counted in `counters`; none when nothing
    /// can play it.
    struct Pick {
        GuitarInstrument::Sample sample;
        double gain = 0;
    };
    std::optional<Pick> pick(int string, int fret, GuitarInstrument::Kind kind, int velocity,
                             RoundRobin& counters) const;
    /// The cached audio of a file, read on first use; null when it cannot be read. Shared, so
    /// that a render keeps the audio it plays when the cache is emptied meanwhile.
    std::shared_ptr<const std::vector<float>> audioOf(const std::string& file) const;

    struct Files {
        std::mutex lock;
        std::map<std::string, std::shared_ptr<const std::vector<float>>, std::less<>> audio;
        std::size_t bytes = 0;
        std::size_t maximumBytes = 0;
    };

    GuitarInstrument instrument_;
    std::filesystem::path directory_;
    AudioReader reader_;
    // Shared by every render and every copy: guarded.
    std::shared_ptr<Files> files_ = std::make_shared<Files>();
};

} // namespace qv
