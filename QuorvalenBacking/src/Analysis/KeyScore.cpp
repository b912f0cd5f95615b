/*
 * Scores how well a run of chords fits one of the 24 keys, for the searches that pick a key.
 * FitTable holds the fit of single chords, weightedFits sums them by length, and cadenceTonics
 * marks the tonics that dominants resolve onto. keyScore then adds cadence and ending credit to a
 * sum its caller has already worked out.
 */
#include "KeyScore.h"

namespace qv::analysis {

namespace {

using Quality = SongAnalysis::Quality;

bool leadsLikeATwo(const RawChord& chord, int nextRoot)
{
    return (chord.quality == Quality::minor || chord.quality == Quality::halfDiminished)
           && (chord.root + 5) % 12 == nextRoot;
}

double fit(const RawChord& chord, const SongKey& key)
{
    return SongAnalysis::chordFit(chord.root, chord.quality, key);
}

double endingsScore(const SongKey& candidate, std::span<const RawChord> chords)
{
    // Needs at least one chord; keyScore checks this before it calls.
    const RawChord& first = chords.front();
    const RawChord& last = chords.back();
    double score = 0;
    // For C major, opening and closing on a C that fits with 2 or more gives 6 + 14 + 8 = 28.
    if (first.root == candidate.tonic) {
        score += fit(first, candidate) >= 2 ? 6 : 3;
    }
    if (last.root == candidate.tonic) {
        // A closing dominant on a major key's tonic is strong whatever its fit, as in a blues that
        // ends on C7.
        const bool strong =
            fit(last, candidate) >= 2 || (last.quality == Quality::dominant && !candidate.minor);
        score += strong ? 14 : 8;
        if (first.root == candidate.tonic) {
            score += 8;
        }
    } else if (last.quality == Quality::dominant && (last.root + 5) % 12 == candidate.tonic
               && first.root != last.root) {
        // Ending on G7 points back to C, unless the song also starts on G.
        score += 8;
        if (chords.size() >= 2 && leadsLikeATwo(chords[chords.size() - 2], last.root)) {
            score += 4;
        }
    }
    return score;
}

} // namespace

double cadenceScore(const SongKey& candidate, std::span<const RawChord> chords)
{
    double score = 0;
    for (std::size_t i = 0; i + 1 < chords.size(); ++i) {
        const RawChord& x = chords[i];
        const RawChord& y = chords[i + 1];
        if (x.quality != Quality::dominant || (x.root + 5) % 12 != y.root || y.root != candidate.tonic) {
            continue;
        }
        // Dm G7 C gives C major 6 + 3 = 9 when the C fits with 2 or more.
        score += fit(y, candidate) >= 2 ? 6 : 3;
        if (i >= 1 && leadsLikeATwo(chords[i - 1], x.root)) {
            score += 3;
        }
    }
    return score;
}

FitTable::FitTable()
{
    for (int root = 0; root < 12; ++root) {
        for (std::size_t quality = 0; quality < qualityCount; ++quality) {
            // The row formula must stay the same as in operator(), which reads the table back.
            auto& row = rows_[static_cast<std::size_t>(root) * qualityCount + quality];
            for (std::size_t key = 0; key < keyCount; ++key) {
                row[key] = SongAnalysis::chordFit(root, static_cast<Quality>(quality), keyAt(key));
            }
        }
    }
}

const FitTable& FitTable::shared()
{
    static const FitTable table;
    return table;
}

std::array<double, keyCount> weightedFits(const FitTable& fits, std::span<const RawChord> chords)
{
    std::array<double, keyCount> totals{};
    for (const RawChord& chord : chords) {
        const auto& row = fits(chord.root, chord.quality);
        for (std::size_t key = 0; key < keyCount; ++key) {
            totals[key] += row[key] * static_cast<double>(chord.beats);
        }
    }
    return totals;
}

unsigned cadenceTonics(std::span<const RawChord> chords)
{
    unsigned tonics = 0;
    for (std::size_t i = 0; i + 1 < chords.size(); ++i) {
        if (chords[i].quality == Quality::dominant && (chords[i].root + 5) % 12 == chords[i + 1].root) {
            // G7 to C sets bit 0 whatever the quality of the C, so C major and C minor both
            // qualify.
            tonics |= 1U << static_cast<unsigned>(chords[i + 1].root);
        }
    }
    return tonics;
}

double keyScore(std::size_t index, std::span<const RawChord> chords, double weightedFit, unsigned cadences)
{
    const SongKey candidate = keyAt(index);
    double score = weightedFit;
    // With the bit clear cadenceScore would return 0, so the walk is skipped. The mask and
    // weightedFit must come from these same chords.
    if ((cadences >> candidate.tonic & 1U) != 0) {
        score += cadenceScore(candidate, chords);
    }
    if (!chords.empty()) {
        score += endingsScore(candidate, chords);
    }
    return score;
}

} // namespace qv::analysis
