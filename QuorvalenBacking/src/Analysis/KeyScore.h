#pragma once

#include "QuorvalenBacking/Analysis/SongAnalysis.h"

#include <array>
#include <cstddef>
#include <span>
#include <vector>

namespace qv::analysis {

/// A readable chord of the song in order, with the bar it stands in and its length in beats.
struct RawChord {
    std::size_t bar = 0;
    std::int64_t beat = 0;
    std::string symbol;
    int root = 0;
    SongAnalysis::Quality quality = SongAnalysis::Quality::major;
    std::int64_t beats = 1;
};

constexpr std::size_t keyCount = 24;

/// The 24 keys in search order: C major, C minor, D♭ major … B minor.
inline SongKey keyAt(std::size_t index)
{
    return SongKey(static_cast<int>(index / 2), index % 2 == 1);
}

/// `SongAnalysis::chordFit` of every root and quality in each of the 24 keys, worked out once:
/// the key searches read it for every chord and every key.
class FitTable {
public:
    /// The one table, filled on first use; read-only after that. [any thread]
    static const FitTable& shared();
    const std::array<double, keyCount>& operator()(int root, SongAnalysis::Quality quality) const
    {
        return rows_[static_cast<std::size_t>(root) * qualityCount + static_cast<std::size_t>(quality)];
    }

private:
    FitTable();
    static constexpr std::size_t qualityCount = 6;
    std::array<std::array<double, keyCount>, 12 * qualityCount> rows_{};
};

/// The chords' fits in each key, weighted by their lengths in beats.
std::array<double, keyCount> weightedFits(const FitTable& fits, std::span<const RawChord> chords);

/// One bit per pitch class that a dominant of the chords resolves onto: only keys on those
/// tonics gain from cadences.
unsigned cadenceTonics(std::span<const RawChord> chords);

/// How well the chords fit the key at `index`: their `weightedFit` in it, cadences onto its
/// tonic, and the first and last chords.
double keyScore(std::size_t index, std::span<const RawChord> chords, double weightedFit, unsigned cadences);

/// What dominants resolving onto the candidate's tonic add, each more after a two.
double cadenceScore(const SongKey& candidate, std::span<const RawChord> chords);

/// The index of the best of the 24 keys by `score` (of a key index); ties keep the earlier.
template <typename Score> std::size_t bestKey(Score score)
{
    std::size_t best = 0;
    double bestTotal = 0;
    for (std::size_t index = 0; index < keyCount; ++index) {
        const double total = score(index);
        if (index == 0 || total > bestTotal) {
            best = index;
            bestTotal = total;
        }
    }
    return best;
}

} // namespace qv::analysis
