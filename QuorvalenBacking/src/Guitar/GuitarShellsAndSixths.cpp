/*
 * Searches the fretboard by brute force for small chord shapes: three-note shells near a wanted
 * neck position, and two-note sixths taken from chord tones or from a scale. Notes are matched by
 * pitch class, and the frets tried run from 1 to 12, so no shape uses an open string. Both sixth
 * functions share one pair search and differ in the tests they pass in and in how they sort the
 * result.
 */
#include "QuorvalenBacking/Guitar/GuitarVoicer.h"

#include <algorithm>
#include <cmath>

namespace qv::GuitarVoicer {

namespace {

int openNote(int string)
{
    return openStrings[static_cast<std::size_t>(string - 1)];
}

int pitchClassAt(int string, int fret)
{
    return (openNote(string) + fret) % 12;
}

std::optional<int> firstFretOf(int string, int pitchClass, int from, int to)
{
    for (int fret = from; fret <= to; ++fret) {
        if (pitchClassAt(string, fret) == pitchClass) {
            return fret;
        }
    }
    return std::nullopt;
}

/// Sixth pairs on strings 3–1 and 4–2 whose notes satisfy the two tests.
template <typename Upper, typename Lower>
std::vector<Grip> sixthPairs(int lowestUpperFret, int lowestLowerBound, Upper&& upperFits, Lower&& lowerFits)
{
    std::vector<Grip> pairs;
    for (const int upper : {1, 2}) {
        const int lower = upper + 2;
        for (int f = lowestUpperFret; f <= 12; ++f) {
            if (!upperFits(pitchClassAt(upper, f))) {
                continue;
            }
            // The lower fret stays within three of f and on the neck: with a bound of 4, f = 1
            // tries frets 1 to 4 and f = 12 tries 9 to 12.
            for (int l = std::max(lowestLowerBound, f) - 3; l <= std::min(f, 9) + 3; ++l) {
                const int interval = openNote(upper) + f - (openNote(lower) + l);
                // Matching pitch classes could still lie in the wrong octave, so the real distance
                // must be 8 or 9 semitones, a minor or major sixth.
                if (lowerFits(pitchClassAt(lower, l)) && (interval == 8 || interval == 9)) {
                    pairs.push_back({{lower, l}, {upper, f}});
                }
            }
        }
    }
    return pairs;
}

} // namespace

std::optional<Grip> shellNear(const ChordTones& chord, bool alternate, double target)
{
    if (!chord.third) {
        return std::nullopt;
    }
    const int g0 = chord.pitchClass(*chord.third);
    const int g1 = chord.pitchClass(chord.seventh.value_or(9));
    std::optional<Grip> best;
    double bestCost = 0;
    for (const int s : {6, 5}) {
        // Adding 12 before the second remainder keeps d within 0 to 11 when the difference is
        // negative: bass 0 over an open note of 40 gives fret 8. Exactly one of d and d + 12
        // passes the range test below, so a bass on the open string moves to fret 12.
        const int d = ((chord.bass - openNote(s)) % 12 + 12) % 12;
        for (const int b : {d, d + 12}) {
            if (b < 1 || b > 12) {
                continue;
            }
            const int from = std::max(b, 3) - 2;
            const int to = std::min(b, 9) + 3;
            for (const auto& [t1, t2] : {std::pair{s - 1, s - 2}, {s - 1, s - 3}, {s - 2, s - 3}}) {
                for (const auto& [low, high] : {std::pair{g0, g1}, {g1, g0}}) {
                    const auto x = firstFretOf(t1, low, from, to);
                    const auto y = firstFretOf(t2, high, from, to);
                    if (!x || !y) {
                        continue;
                    }
                    const Grip grip{{s, b}, {t1, *x}, {t2, *y}};
                    const int lowest = std::min({b, *x, *y});
                    const int highest = std::max({b, *x, *y});
                    const int m0 = midiOf(grip[0]), m1 = midiOf(grip[1]), m2 = midiOf(grip[2]);
                    if (highest - lowest > 3 || m0 == m1 || m0 == m2 || m1 == m2) {
                        continue;
                    }
                    const bool adjacent = t1 == s - 1 && t2 == s - 2;
                    // Adjacent strings are free unless alternate is set, which favours the layouts
                    // that skip one. Frets 8, 7 and 9 with target 7 cost 0.6 + 1 = 1.6, or 2.2
                    // with the penalty.
                    const double penalty = adjacent != alternate ? 0 : 0.6;
                    const double cost =
                        0.3 * (highest - lowest) + std::abs((b + *x + *y) / 3.0 - target) + penalty;
                    if (!best || cost < bestCost) {
                        best = grip;
                        bestCost = cost;
                    }
                }
            }
        }
    }
    return best;
}

std::vector<Grip> sixths(const ChordTones& chord, bool rootOnTop)
{
    if (!chord.third) {
        return {};
    }
    const int thirdClass = chord.pitchClass(*chord.third);
    // For a major triad, root over third spans 12 - 4 = 8 semitones and third over fifth 4 + 12 -
    // 7 = 9, so both pass the sixth test.
    const int upperClass = rootOnTop ? chord.root : thirdClass;
    const int lowerClass = rootOnTop ? thirdClass : chord.pitchClass(chord.fifth.value_or(7));
    std::vector<Grip> pairs = sixthPairs(
        1, 4, [&](int pc) { return pc == upperClass; }, [&](int pc) { return pc == lowerClass; });
    std::stable_sort(pairs.begin(), pairs.end(), [](const Grip& a, const Grip& b) {
        return a[0].fret + a[1].fret < b[0].fret + b[1].fret;
    });
    return pairs;
}

std::vector<Grip> scaleSixths(const std::set<int>& scale)
{
    const auto inScale = [&](int pc) { return scale.count(pc) != 0; };
    std::vector<Grip> pairs = sixthPairs(2, 5, inScale, inScale);
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const Grip& a, const Grip& b) { return midiOf(a[1]) < midiOf(b[1]); });
    return pairs;
}

} // namespace qv::GuitarVoicer
