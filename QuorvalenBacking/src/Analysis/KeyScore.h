#pragma once

#include "QuorvalenBacking/Analysis/SongAnalysis.h"

#include <optional>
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

/// How well the chords fit a candidate key: fit weighted by length, cadences onto the tonic,
/// and with `endings` the first and last chords; a candidate equal to `reference` gains a little.
double keyScore(const SongKey& candidate, std::span<const RawChord> chords, bool endings,
                const std::optional<SongKey>& reference);

/// What dominants resolving onto the candidate's tonic add, each more after a two.
double cadenceScore(const SongKey& candidate, std::span<const RawChord> chords);

/// The best of the 24 keys (C major, C minor, D♭ major … B minor; ties keep the earlier) by
/// `score`.
template <typename Score> SongKey bestKey(Score score)
{
    SongKey best;
    double bestTotal = 0;
    bool first = true;
    for (int tonic = 0; tonic < 12; ++tonic) {
        for (const bool minor : {false, true}) {
            const SongKey candidate(tonic, minor);
            const double total = score(candidate);
            if (first || total > bestTotal) {
                best = candidate;
                bestTotal = total;
                first = false;
            }
        }
    }
    return best;
}

} // namespace qv::analysis
