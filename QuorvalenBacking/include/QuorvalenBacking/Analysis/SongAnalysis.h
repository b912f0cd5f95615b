#pragma once

#include "QuorvalenBacking/Analysis/SongKey.h"
#include "QuorvalenBacking/Chart/PlayedBar.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qv {

/// The harmony of a song in played order, read once before the band parts are written: the
/// song key, a local key per bar, each chord's quality and role in a cadence, the form, the
/// section starts, the phrases and the turnarounds. Pure; accepts every input.
struct SongAnalysis {
    enum class Quality { major, dominant, minor, halfDiminished, diminished, augmented };
    enum class Role { none, two, five, tritoneSub, resolution };
    enum class Form { blues12, aaba, other };

    struct ChordInfo {
        std::int64_t beat = 0;
        std::string symbol;
        int root = 0;
        Quality quality = Quality::major;
        /// Semitones from the bar's local tonic up to the root.
        int degree = 0;
        Role role = Role::none;
        bool operator==(const ChordInfo&) const = default;
    };

    struct Bar {
        SongKey key{};
        /// The readable chords; no-chord marks and unreadable symbols are left out.
        std::vector<ChordInfo> chords{};
        /// The bar holds a no-chord mark.
        bool stop = false;
        bool sectionStart = false;
        std::int64_t phraseBar = 0;
        std::int64_t phraseLength = 0;
        /// The bar turns the harmony back towards the next section or the top.
        bool turnaround = false;
        bool operator==(const Bar&) const = default;
    };

    SongKey key{};
    Form form = Form::other;
    std::vector<Bar> bars{};

    bool operator==(const SongAnalysis&) const = default;

    /// One pass of the played bars; `givenKey` is the key set for the song, if any. [any thread]
    static SongAnalysis analyze(const std::vector<PlayedBar>& bars, std::optional<SongKey> givenKey);

    /// The analysed bar for a played-bar index of the whole arrangement, later choruses
    /// reusing the first; null without bars.
    const Bar* bar(std::int64_t index) const;

    /// The root and quality of a chord text (a slash bass ignored); none for a no-chord mark or
    /// an unreadable symbol.
    static std::optional<std::pair<int, Quality>> classify(std::string_view symbol);

    /// 0 for a root outside the key's degrees, 2 for the expected quality, 1.5 for a dominant
    /// on the tonic or the fourth of a major key, 1 otherwise.
    static double chordFit(int root, Quality quality, const SongKey& key);
};

// Inline: the key searches call it for every chord and every one of the 24 keys.
inline double SongAnalysis::chordFit(int root, Quality quality, const SongKey& key)
{
    // The qualities expected on each degree, one bit per quality; 0 for a degree outside the key.
    constexpr auto bit = [](Quality expected) { return 1U << static_cast<unsigned>(expected); };
    constexpr std::array<unsigned, 12> major{bit(Quality::major),
                                             0,
                                             bit(Quality::minor),
                                             0,
                                             bit(Quality::minor),
                                             bit(Quality::major),
                                             0,
                                             bit(Quality::dominant) | bit(Quality::major),
                                             0,
                                             bit(Quality::minor),
                                             0,
                                             bit(Quality::halfDiminished)};
    constexpr std::array<unsigned, 12> minor{bit(Quality::minor),
                                             0,
                                             bit(Quality::halfDiminished),
                                             bit(Quality::major),
                                             0,
                                             bit(Quality::minor),
                                             0,
                                             bit(Quality::dominant),
                                             bit(Quality::major),
                                             0,
                                             0,
                                             bit(Quality::diminished)};
    const int degree = (root - key.tonic + 12) % 12;
    const unsigned expected = (key.minor ? minor : major)[static_cast<std::size_t>(degree)];
    if (expected == 0) {
        return 0;
    }
    if ((expected & bit(quality)) != 0) {
        return 2;
    }
    if (quality == Quality::dominant && !key.minor) {
        return degree == 0 || degree == 5 ? 1.5 : 1;
    }
    return 1;
}

} // namespace qv
