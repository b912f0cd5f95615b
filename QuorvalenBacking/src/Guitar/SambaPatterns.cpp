/*
 * Supplies samba patterns for comping, guitar and bass, and chooses among the first two bar by
 * bar. The choices come from stableRandom draws keyed by bar or phrase numbers rather than from
 * state kept here. compingForBar avoids repeating the previous pattern, which the caller passes
 * in, while guitarHits holds to one two-bar grid and may switch at a later pair of bars in the
 * phrase.
 */
#include "QuorvalenBacking/Guitar/SambaPatterns.h"

#include "QuorvalenBacking/Parts/StableRandom.h"

namespace qv::SambaPatterns {

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. compingForBar relies on its size of 7.
const std::array<std::vector<CompHit>, 7>& comping()
{
    static const std::array<std::vector<CompHit>, 7> table{{
        {{0.75, 0.45, 0.6}, {1.5, 1.4, 0.62}},
        {{1.5, 0.5, 0.6}, {3.25, 0.7, 0.62}},
        {{0, 1.2, 0.62}, {2.5, 1.2, 0.6}},
        {{0.5, 0.45, 0.58}, {2, 1, 0.62}, {3.5, 0.5, 0.6}},
        {{1.25, 0.6, 0.6}, {2.75, 1.1, 0.62}},
        {{0.75, 0.45, 0.6}, {2.25, 0.6, 0.58}, {3, 0.9, 0.62}},
        {{2, 1.8, 0.62}},
    }};
    return table;
}

// Positions are sixteenth notes over two bars, 0 to 31: guitarHits plays 0 to 15 in one bar and 16
// to 31 in the next. They ascend, so the hits come out in time order.
const std::array<std::vector<int>, 6>& guitarGrids()
{
    static const std::array<std::vector<int>, 6> table{{
        {0, 3, 6, 10, 12, 15, 16, 19, 22, 24, 27, 30},
        {2, 5, 8, 11, 14, 16, 18, 21, 24, 26, 29},
        {0, 3, 6, 8, 11, 14, 18, 21, 24, 27, 30},
        {0, 2, 5, 8, 10, 13, 16, 19, 21, 24, 27, 29},
        {3, 6, 8, 11, 14, 16, 19, 22, 24, 26, 29, 31},
        {0, 3, 5, 8, 11, 13, 16, 18, 21, 24, 27, 30},
    }};
    return table;
}

const std::array<std::vector<BassFigureNote>, 4>& bassFigures()
{
    static const std::array<std::vector<BassFigureNote>, 4> table{{
        {{0, 0, 0.7, 96},
         {0.75, -5, 0.22, 80},
         {1, -5, 0.9, 110},
         {2, 0, 0.7, 96},
         {2.75, -5, 0.22, 80},
         {3, -5, 0.9, 110}},
        {{0, 0, 0.7, 96}, {1, -5, 0.9, 110}, {2, 0, 0.7, 96}, {3, -5, 0.9, 110}},
        {{0, 0, 0.7, 96},
         {0.75, -5, 0.22, 80},
         {1, -5, 0.9, 110},
         {2, 0, 0.7, 96},
         {3, -5, 0.45, 104},
         {3.5, 99, 0.45, 92}},
        {{0, 0, 0.45, 96},
         {0.5, 0, 0.22, 78},
         {1, -5, 0.9, 110},
         {2, 0, 0.7, 96},
         {2.75, -5, 0.22, 80},
         {3, -5, 0.9, 108}},
    }};
    return table;
}

CompingChoice compingForBar(std::int64_t bar, const SongAnalysis::Bar* analysis, int previous, bool firstBar)
{
    // The last bar of a phrase may be left empty, on a draw below 0.35, unless it is a turnaround.
    // Without an analysis this never happens.
    if (analysis != nullptr && analysis->phraseBar == analysis->phraseLength - 1 && !analysis->turnaround
        && stableRandom({bar, 63}) < 0.35) {
        return {};
    }
    // The remainder keeps the index inside the table even for a draw of exactly 1.
    int index = static_cast<int>(stableRandom({bar, 65}) * 7) % 7;
    if (!firstBar && index == previous) {
        // Steps on to the next pattern, wrapping from 6 to 0.
        index = (previous + 1) % 7;
    }
    return {comping()[static_cast<std::size_t>(index)], index};
}

std::vector<GuitarHit> guitarHits(std::int64_t bar, const SongAnalysis::Bar* analysis)
{
    // Without an analysis, phrases are four bars long. The double remainder keeps negative bars in
    // range: bar -1 becomes phrase bar 3.
    const std::int64_t phraseBar = analysis != nullptr ? analysis->phraseBar : ((bar % 4) + 4) % 4;
    const bool longPhrase = analysis != nullptr && analysis->phraseLength >= 5;
    const std::int64_t start = bar - phraseBar;
    // Keyed by the first bar of the phrase, so its bars agree on the grid: bars 4 to 7 all use
    // start 4.
    const int first = static_cast<int>(stableRandom({start, 61}) * 6) % 6;
    int grid = first;
    if (phraseBar >= 2) {
        // Both bars of a pair share this key and so switch together; otherwise the two halves of a
        // grid could come from different rows.
        const std::int64_t pair = phraseBar / 2;
        if (stableRandom({start, pair, 62}) < (longPhrase ? 0.45 : 0.4)) {
            grid = static_cast<int>((first + pair) % 6);
        }
    }
    const std::int64_t half = ((phraseBar % 2) + 2) % 2;
    std::vector<GuitarHit> hits;
    for (const int position : guitarGrids()[static_cast<std::size_t>(grid)]) {
        // In the second half, position 19 passes and becomes beat 3 × 0.25 = 0.75, an upstroke
        // because it is odd.
        if (position / 16 != half) {
            continue;
        }
        const bool odd = position % 2 == 1;
        GuitarHit hit;
        hit.beat = (position % 16) * 0.25;
        hit.length = 0.22;
        hit.velocity = odd ? 0.6 : 0.5;
        hit.direction = odd ? GuitarHit::Direction::up : GuitarHit::Direction::down;
        hit.kind = GuitarInstrument::Kind::tenue;
        hit.style = GuitarVoicer::Style::top;
        hits.push_back(hit);
    }
    return hits;
}

} // namespace qv::SambaPatterns
