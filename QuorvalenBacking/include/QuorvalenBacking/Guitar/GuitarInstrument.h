#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

/// The recorded guitar: one single-string note per recording, described by "guitar.json".
struct GuitarInstrument {
    /// Which samples a note is played from.
    enum class Kind {
        /// Ringing.
        tenue,
        /// Palm-muted.
        etouffee,
        /// Dead, percussive.
        morte,
    };

    /// One recording. `midi`, `played`, `peakDB` and `seconds` are kept but never read.
    struct Sample {
        int string = 1;
        int fret = 0;
        int midi = 0;
        std::string kind;
        /// "doux", "moyen" or "fort".
        std::string layer;
        std::string played;
        /// Relative to the instrument folder.
        std::string file;
        /// Cents; positive raises the pitch.
        double tune = 0;
        double peakDB = 0;
        double seconds = 0;

        bool operator==(const Sample&) const = default;
    };

    /// The recordings that may play a note, all of one dynamic layer, with the gain in dB
    /// that brings them to the velocity.
    struct Candidates {
        std::vector<Sample> samples;
        std::string layer;
        double gain = 0;
    };

    std::string name;
    /// The rate of every file of the set, whatever the files say.
    double sampleRate = 44100;
    int channels = 1;
    std::vector<int> openStrings{};
    std::vector<Sample> samples{};

    bool operator==(const GuitarInstrument&) const = default;

    /// The description in "guitar.json"; none when a key is missing, a value has the wrong
    /// type or there is no sample. [any thread]
    static std::optional<GuitarInstrument> fromJson(std::string_view text);

    /// The recordings of the string (and fret, except for dead notes) in the asked kind,
    /// falling back to ringing ones, in the layer nearest the velocity; none when nothing fits.
    static std::optional<Candidates> candidates(int string, int fret, Kind kind, int velocity,
                                                const std::vector<Sample>& samples);
};

std::string_view rawValue(GuitarInstrument::Kind kind);
std::optional<GuitarInstrument::Kind> guitarKindFromRawValue(std::string_view text);

} // namespace qv
