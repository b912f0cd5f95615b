/*
 * Turns a rhythm into timed onsets and a contour into signed moves, the two halves that a phrase
 * is assembled from. onsets() places notes in the span that finishes at end, and steps() then
 * needs the number of onsets to give one move between each neighbouring pair. Both are pure
 * functions. The raw converters check stored integers before casting them to the enums.
 */
#include "QuorvalenBacking/Brass/BrassPhraseShapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>

namespace qv {

// The cast is valid only while the enum values run from 0 without gaps, in step with the size of
// allBrassRhythms.
std::optional<BrassRhythm> brassRhythmFromRaw(int raw)
{
    if (raw < 0 || raw >= static_cast<int>(allBrassRhythms.size())) {
        return std::nullopt;
    }
    return static_cast<BrassRhythm>(raw);
}

std::optional<BrassContour> brassContourFromRaw(int raw)
{
    if (raw < 0 || raw >= brassContourCount) {
        return std::nullopt;
    }
    return static_cast<BrassContour>(raw);
}

// step must be above zero, since it divides the span and advances the dotted loop. The result can
// be empty: with one grid slot, syncopated and offbeats have nothing left to play.
std::vector<BrassOnset> onsets(BrassRhythm rhythm, double span, double end, double step)
{
    const double start = end - span;
    // The small tolerance keeps a quotient such as 7.9999 from losing its last slot. Span 2 with
    // step 0.25 gives 8.
    const auto e = static_cast<std::int64_t>(std::floor(span / step + 0.001));
    const std::int64_t n = std::max<std::int64_t>(e, 1);
    const auto gridBeat = [&](std::int64_t i) { return start + static_cast<double>(i) * step; };
    std::vector<BrassOnset> even;
    for (std::int64_t i = 0; i < n; ++i) {
        even.push_back({gridBeat(i), 0.9 * step});
    }
    switch (rhythm) {
    case BrassRhythm::even:
        return even;
    case BrassRhythm::dotted: {
        std::vector<BrassOnset> dotted;
        // Each cell lasts two steps, with its second note at 1.5 steps. At step 0.5 the notes fall
        // at 0 and 0.75.
        for (double cell = start; cell + 2 * step <= end + 0.001; cell += 2 * step) {
            dotted.push_back({cell, 1.4 * step});
            dotted.push_back({cell + 1.5 * step, 0.45 * step});
        }
        return dotted.empty() ? even : dotted;
    }
    case BrassRhythm::syncopated:
        even.erase(even.begin());
        return even;
    case BrassRhythm::stabRun: {
        // From four slots up, n / 2 is at least 2, so the run cannot repeat the opening stab. With
        // eight slots it plays slot 0, then 4 to 7.
        if (e <= 3) {
            return even;
        }
        std::vector<BrassOnset> run{{start, 0.8 * step}};
        for (std::int64_t i = n / 2; i < n; ++i) {
            run.push_back({gridBeat(i), 0.9 * step});
        }
        return run;
    }
    case BrassRhythm::offbeats: {
        std::vector<BrassOnset> offbeats;
        for (std::int64_t i = 1; i < n; i += 2) {
            offbeats.push_back({gridBeat(i), 1.3 * step});
        }
        return offbeats;
    }
    case BrassRhythm::triplets: {
        const std::int64_t count =
            std::max<std::int64_t>(static_cast<std::int64_t>(std::floor(span * 3 + 0.001)), 1);
        std::vector<BrassOnset> triplets;
        // Counts back from the end, so the last note sits a third of a beat before it whatever the
        // span. A span of 2 gives six onsets; step is not used.
        for (std::int64_t k = count; k >= 1; --k) {
            triplets.push_back({end - static_cast<double>(k) / 3, 0.3});
        }
        return triplets;
    }
    }
    return even;
}

// Returns count - 1 moves, or none for a count of one or less. The moves are in members of
// whichever set the caller walks, so runUp, arpeggioUp and chromatic can share a pattern.
std::vector<int> steps(BrassContour contour, int count)
{
    const int m = std::max(count - 1, 0);
    std::vector<int> moves;
    const auto cycle = [&moves, m](std::initializer_list<int> pattern) {
        for (int i = 0; i < m; ++i) {
            moves.push_back(*(pattern.begin() + i % static_cast<int>(pattern.size())));
        }
    };
    // A firstCount of zero or less gives every move the second value, which covers turn and
    // enclosure on very short phrases.
    const auto split = [&moves, m](int firstCount, int first, int rest) {
        for (int i = 0; i < m; ++i) {
            moves.push_back(i < firstCount ? first : rest);
        }
    };
    switch (contour) {
    case BrassContour::runUp:
    case BrassContour::arpeggioUp:
    case BrassContour::chromatic:
        cycle({1});
        break;
    case BrassContour::runDown:
    case BrassContour::arpeggioDown:
        cycle({-1});
        break;
    case BrassContour::thirdsUp:
        cycle({2});
        break;
    case BrassContour::thirdsDown:
        cycle({-2});
        break;
    case BrassContour::arch:
        // Five notes give 1, 1, -1, -1, while four give 1, 1, -1.
        split(count / 2, 1, -1);
        break;
    case BrassContour::valley:
        split(count / 2, -1, 1);
        break;
    case BrassContour::zigzagUp:
        cycle({2, -1});
        break;
    case BrassContour::zigzagDown:
        cycle({-2, 1});
        break;
    case BrassContour::sequenceUp:
        // Gains one step net every three moves.
        cycle({1, 1, -1});
        break;
    case BrassContour::sequenceDown:
        cycle({-1, -1, 1});
        break;
    case BrassContour::repeatThenGo:
        // Five moves become 0, 0, 1, 1, 1.
        split(m / 2, 0, 1);
        break;
    case BrassContour::leapBack:
        split(1, 4, -1);
        break;
    case BrassContour::enclosure:
        split(m - 1, 0, -2);
        break;
    case BrassContour::turn:
        split(m - 2, 0, -1);
        break;
    }
    return moves;
}

} // namespace qv
