/*
 * Supplies one-bar accompaniment patterns for bossa, cha-cha and blues shuffle, and decides
 * whether a bar or a whole song counts as blues. Beats count from 0 within a 4/4 bar. Variation
 * comes from stableRandom, keyed by bar number and a constant for each decision, so no generator
 * state passes between calls; the one thing a caller carries over is the previous keys pattern.
 * Phrase positions come from the song analysis where there is one.
 */
#include "QuorvalenBacking/Guitar/CompingIdioms.h"

#include "QuorvalenBacking/Core/ChordTones.h"
#include "QuorvalenBacking/Parts/StableRandom.h"

#include "Comping/NoChordText.h"

#include <algorithm>

namespace qv::CompingIdioms {

namespace {

const std::array<std::vector<CompHit>, 7>& bossaKeysBars()
{
    static const std::array<std::vector<CompHit>, 7> bars{{
        {{0, 1.9, 0.46}},
        {{1.5, 1.9, 0.44}},
        {{0, 0.9, 0.46}, {2.5, 1.4, 0.44}},
        {{0.5, 1.4, 0.44}, {2, 1.9, 0.45}},
        {{2, 1.9, 0.45}},
        {{0, 3.6, 0.44}},
        {{1, 0.9, 0.44}, {2.5, 1.4, 0.44}},
    }};
    return bars;
}

// Onsets are eighth notes over two bars: 0 to 7 belong to the first bar and 8 to 15 to the second,
// so 10 is beat 1 of the second bar.
const std::array<std::vector<int>, 8>& bossaGuitarFigures()
{
    static const std::array<std::vector<int>, 8> figures{{{0, 3, 6, 10, 13},
                                                          {0, 3, 6, 9, 12, 14},
                                                          {0, 2, 5, 8, 11, 14},
                                                          {1, 3, 6, 9, 11, 14},
                                                          {0, 3, 5, 8, 10, 13},
                                                          {0, 3, 6, 8, 11, 13},
                                                          {0, 2, 4, 6, 10, 13},
                                                          {0, 3, 6, 10, 12, 15}}};
    return figures;
}

// Struck half a beat before the barline and held 1.4 beats, so it rings into the next bar.
constexpr CompHit bossaPush{3.5, 1.4, 0.46};

// False without an analysis, so a caller may read the analysis once this has returned true.
bool endsPhrase(const std::optional<SongAnalysis::Bar>& analysis)
{
    return analysis && analysis->phraseBar == analysis->phraseLength - 1;
}

int drawIndex(std::initializer_list<std::int64_t> keys, int count)
{
    // The final remainder keeps the index below count even if the product reaches count itself.
    return static_cast<int>(static_cast<std::int64_t>(stableRandom(keys) * count) % count);
}

GuitarHit topStroke(double beat, double length, double velocity, GuitarHit::Direction direction)
{
    GuitarHit hit;
    hit.beat = beat;
    hit.length = length;
    hit.velocity = velocity;
    hit.direction = direction;
    hit.style = GuitarVoicer::Style::top;
    return hit;
}

// The pulse fields are checked too, so a 4/4 bar counted in another pulse does not pass; the
// patterns assume four beats.
bool isFourFourBar(const ArrangedBar& bar)
{
    return bar.meter.numerator == 4 && bar.meter.denominator == 4 && bar.meter.pulses == 4
           && bar.meter.pulseDivisor == 1;
}

// Accepts a chord on its own root with a perfect fifth, a major third or none, and a sixth, minor
// seventh or neither. Tensions may be the ninth, sharp ninth or thirteenth. A major seventh (11
// semitones), a minor third (3) or a flat ninth (1) rules the chord out, as does a symbol that
// cannot be read.
bool isBluesChord(const std::string& text)
{
    const auto tones = ChordTones::make(text);
    if (!tones || tones->bass != tones->root || tones->fifth != 7) {
        return false;
    }
    if (tones->third && *tones->third != 4) {
        return false;
    }
    if (tones->seventh && *tones->seventh != 9 && *tones->seventh != 10) {
        return false;
    }
    return std::all_of(tones->tensions.begin(), tones->tensions.end(),
                       [](int tension) { return tension == 2 || tension == 3 || tension == 9; });
}

} // namespace

const std::array<std::vector<BossaBassNote>, 5>& bossaBassBars()
{
    static const std::array<std::vector<BossaBassNote>, 5> bars{{
        {{0, 0, 1.4, 100}, {1.5, 7, 0.4, 80}, {2, 7, 1.4, 95}, {3.5, 0, 0.4, 80}},
        {{0, 0, 1.4, 100}, {1.5, 0, 0.4, 78}, {2, 7, 1.4, 95}, {3.5, 7, 0.4, 80}},
        {{0, 0, 1.9, 100}, {2, 7, 1.4, 94}, {3.5, 0, 0.4, 80}},
        {{0, 0, 1.4, 100}, {1.5, 12, 0.4, 76}, {2, 7, 1.4, 94}, {3.5, 7, 0.4, 78}},
        {{0, 0, 1.4, 100}, {1.5, 7, 0.4, 80}, {2, 7, 0.9, 94}, {3, 0, 0.45, 84}, {3.5, 0, 0.4, 80}},
    }};
    return bars;
}

// Returns the hits with the index of the pattern used, to be handed back as previous for the next
// bar. The index -1 marks a bar left open and can never equal a draw, so any pattern may follow
// it.
BossaKeys bossaKeysBar(std::int64_t bar, const std::optional<SongAnalysis::Bar>& analysis, int previous,
                       bool first, bool anticipate)
{
    std::vector<CompHit> push;
    if (anticipate) {
        push.push_back(bossaPush);
    }
    // About half of the phrase endings that are not turnarounds stay empty, apart from the push
    // when one is wanted.
    if (endsPhrase(analysis) && !analysis->turnaround && stableRandom({bar, 41}) < 0.5) {
        return {push, -1};
    }
    int pick = drawIndex({bar, 43}, 7);
    if (!first && pick == previous) {
        // A repeated draw moves on to the next pattern, wrapping from 6 to 0, so the same bar is
        // not played twice running.
        pick = (previous + 1) % 7;
    }
    const std::vector<CompHit>& pattern = bossaKeysBars()[static_cast<std::size_t>(pick)];
    if (!anticipate) {
        return {pattern, pick};
    }
    std::vector<CompHit> hits;
    for (CompHit hit : pattern) {
        if (hit.beat < 3) {
            // Ends each hit by 3.4, just before the push at 3.5: a hit at 2.5 lasting 1.4 is cut
            // to 0.9, and the long one from 0 goes from 3.6 to 3.4.
            hit.length = std::min(3.4 - hit.beat, hit.length);
            hits.push_back(hit);
        }
    }
    hits.push_back(bossaPush);
    return {hits, pick};
}

std::vector<GuitarHit> bossaGuitarBar(std::int64_t bar, const std::optional<SongAnalysis::Bar>& analysis,
                                      bool anticipate)
{
    const std::int64_t k = analysis ? analysis->phraseBar : bar % 4;
    const std::int64_t start = bar - k;
    // Keyed by the phrase's first bar, so all its bars draw the same base figure.
    const int base = drawIndex({start, 31}, 8);
    int figure = base;
    // From the third bar on, a pair of bars may switch figure. Both bars of a pair share k / 2, so
    // they make the same choice and the two halves still belong together.
    if (k >= 2 && stableRandom({start, k / 2, 33}) < 0.4) {
        figure = static_cast<int>((base + k / 2) % 8);
    }
    const std::int64_t half = k % 2;
    std::vector<int> mine, other;
    for (const int p : bossaGuitarFigures()[static_cast<std::size_t>(figure)]) {
        (p / 8 == half ? mine : other).push_back(p % 8);
    }
    // Adds the last eighth, beat 3.5, unless the figure already has it.
    if (endsPhrase(analysis) && anticipate && std::find(mine.begin(), mine.end(), 7) == mine.end()) {
        mine.push_back(7);
    }
    std::sort(mine.begin(), mine.end());
    // The last stroke rings until the first onset of the figure's other half, taken as the next
    // bar. In the first figure, 0, 3, 6 is followed by 10, so its strokes last 1.5, 1.5 and 2
    // beats.
    const int next = (other.empty() ? 0 : *std::min_element(other.begin(), other.end())) + 8;
    std::vector<GuitarHit> hits;
    for (std::size_t i = 0; i < mine.size(); ++i) {
        const int onset = mine[i];
        const int following = i + 1 < mine.size() ? mine[i + 1] : next;
        hits.push_back(topStroke(onset * 0.5, std::min((following - onset) * 0.5, 3.0),
                                 onset % 2 == 0 ? 0.52 : 0.47, GuitarHit::Direction::down));
    }
    return hits;
}

std::vector<GuitarHit> chaChaGuitarBar(std::int64_t bar, const std::optional<SongAnalysis::Bar>& analysis)
{
    using Dir = GuitarHit::Direction;
    const std::int64_t k = analysis ? analysis->phraseBar : bar % 4;
    // Only the second bar of each pair may delay its stroke on beat 1 to the offbeat 1.5, where it
    // turns into an upstroke.
    const bool displaced = k % 2 == 1 && stableRandom({bar, 47}) < 0.5;
    std::vector<GuitarHit> hits{topStroke(0, 0.45, 0.56, Dir::down)};
    hits.push_back(displaced ? topStroke(1.5, 0.3, 0.48, Dir::up) : topStroke(1, 0.3, 0.5, Dir::down));
    hits.push_back(topStroke(2, 0.45, 0.54, Dir::down));
    hits.push_back(topStroke(3, 0.3, 0.5, Dir::down));
    hits.push_back(topStroke(3.5, 0.3, 0.52, Dir::up));
    for (GuitarHit& hit : hits) {
        // Marks the 0.3 strokes dry and leaves the 0.45 ones on beats 0 and 2 ringing.
        hit.dry = hit.length < 0.4;
    }
    return hits;
}

const std::array<std::vector<GuitarHit>, 2>& bluesShuffleBars()
{
    using Dir = GuitarHit::Direction;
    static const std::array<std::vector<GuitarHit>, 2> cells{{
        {topStroke(0, 0.9, 0.62, Dir::down), topStroke(1, 0.4, 0.56, Dir::down),
         topStroke(2.5, 0.4, 0.5, Dir::up), topStroke(3, 0.45, 0.58, Dir::down)},
        {topStroke(1, 0.45, 0.6, Dir::down), topStroke(1.5, 0.3, 0.46, Dir::up),
         topStroke(3, 0.45, 0.6, Dir::down), topStroke(3.5, 0.3, 0.48, Dir::up)},
    }};
    return cells;
}

// Chords that differ only in their bass count as one, and each must last at least two beats:
// changes at 0 and 2 pass, while a change at 3 leaves one beat and fails. Time under a no-chord
// mark goes to the chord before it.
bool isBluesBar(const ArrangedBar& bar)
{
    if (!isFourFourBar(bar)) {
        return false;
    }
    std::vector<std::pair<double, std::string>> kept;
    for (const ChartChord& chord : bar.chords) {
        if (readsAsNoChord(chord.symbol)) {
            continue;
        }
        const std::string text = chordWithoutBass(chord.symbol);
        if (kept.empty() || kept.back().second != text) {
            kept.emplace_back(static_cast<double>(chord.beat), text);
        }
    }
    if (kept.empty()) {
        // A bar holding nothing but no-chord marks passes; a bar with no entries at all does not.
        return !bar.chords.empty();
    }
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const double end = i + 1 < kept.size() ? kept[i + 1].first : 4.0;
        if (end - kept[i].first < 2) {
            return false;
        }
    }
    return std::all_of(kept.begin(), kept.end(),
                       [](const auto& chord) { return isBluesChord(chord.second); });
}

// Needs at least 60 percent of the 4/4 bars to be blues: 8 of 12 pass and 7 of 12 do not. Bars in
// other meters are left out of the count, and a song without 4/4 bars is not blues.
bool isBluesSong(const std::vector<ArrangedBar>& bars)
{
    std::int64_t fourFour = 0;
    std::int64_t blues = 0;
    for (const ArrangedBar& bar : bars) {
        if (isFourFourBar(bar)) {
            ++fourFour;
            blues += isBluesBar(bar) ? 1 : 0;
        }
    }
    return fourFour > 0 && static_cast<double>(blues) / static_cast<double>(fourFour) >= 0.6;
}

std::string chordWithoutBass(const std::string& symbol)
{
    const std::size_t slash = symbol.find('/');
    if (slash == std::string::npos) {
        return symbol;
    }
    const std::string before = symbol.substr(0, slash);
    const std::string after = symbol.substr(slash + 1);
    // C7/E gives C7 and /E gives E; a lone slash comes back as it is.
    return !before.empty() ? before : !after.empty() ? after : symbol;
}

} // namespace qv::CompingIdioms
