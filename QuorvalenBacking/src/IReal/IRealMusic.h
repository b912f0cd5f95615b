#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv::ireal {

/// One bar read from a music string.
struct MusicBar {
    struct Chord {
        std::int64_t cell = 0;
        std::string symbol;
        bool operator==(const Chord&) const = default;
    };

    std::optional<std::string> section{};
    bool opens = false;
    std::optional<std::int64_t> closes{};
    std::optional<std::int64_t> ending{};
    std::optional<std::string> meter{};
    bool segno = false;
    bool coda = false;
    bool toCoda = false;
    bool fine = false;
    std::optional<std::string> jump{};
    std::vector<Chord> chords{};
    std::int64_t cells = 0;
    bool repeatsOne = false;
    bool repeatsTwo = false;
    bool slashes = false;

    bool operator==(const MusicBar&) const = default;
};

struct Music {
    /// The song's meter text, "4/4" when the music sets none.
    std::string meter;
    std::vector<MusicBar> bars;
    /// The music holds more bars than a chart may: reading stopped there and `bars` is empty.
    bool tooManyBars = false;
};

/// The bars of a plain music string; none when it sets a time signature that is no meter
/// (such as "T04", which would give bars of no beat).
std::optional<Music> parseMusic(std::string_view music);

/// An iReal chord in chart text notation: "C-7" becomes "Cm7", "Bb^" "Bbmaj7", "F#h7"
/// "F#m7b5".
std::string chordSymbol(std::string_view chord);

/// The first character, with the second when it is "b" or "#".
std::string_view chordRoot(std::string_view chord);

} // namespace qv::ireal
