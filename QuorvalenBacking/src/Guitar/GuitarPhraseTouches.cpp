#include "QuorvalenBacking/Guitar/GuitarPhraseTouches.h"

#include "QuorvalenBacking/Parts/StableRandom.h"

#include <algorithm>
#include <cmath>

namespace qv::GuitarVoicer {

namespace {

// Beats are compared with this much slack, so that 2.0 computed as a sum still counts as 2.
constexpr double slack = 0.000000001;
// Stable-draw keys: the phrase's suspension bar, the bar's phrase-end touch, the phrase's
// suspension chance.
constexpr std::int64_t suspensionBarKey = 82;
constexpr std::int64_t endTouchKey = 83;
constexpr std::int64_t suspensionChanceKey = 84;

using Hits = std::vector<GuitarHit>;

/// The last early chord (at or before beat 2) rings to just before the bar line; the strokes
/// after beat 2 go. Unchanged when a chord change comes after beat 2 or the held chord would
/// start before the last change.
Hits hold(const Hits& hits, const std::vector<double>& changes, int beats)
{
    if (std::ranges::any_of(changes, [](double change) { return change > 2 + slack; }))
        return hits;
    Hits early;
    std::ranges::copy_if(hits, std::back_inserter(early),
                         [](const GuitarHit& hit) { return hit.beat <= 2 + slack; });
    if (early.empty() || early.size() == hits.size())
        return hits;
    GuitarHit held = early.back();
    const double lastChange = changes.empty() ? 0 : *std::ranges::max_element(changes);
    if (held.beat < lastChange - slack)
        return hits;
    early.pop_back();
    held.length = beats - held.beat - 0.1;
    held.suspended = false;
    early.push_back(held);
    return early;
}

/// A ghost scratch half a beat before the bar line, replacing a sustained stroke there in a
/// bar of three or more strokes, or added when nothing sounds after it would start.
Hits scratchEnd(Hits hits, int beats)
{
    const double target = beats - 0.5;
    const auto near = std::ranges::find_if(
        hits, [target](const GuitarHit& hit) { return std::abs(hit.beat - target) < 0.2; });
    if (near != hits.end()) {
        if (hits.size() < 3 || near->kind != GuitarInstrument::Kind::tenue)
            return hits;
        *near = ghostScratch(beats);
        return hits;
    }
    if (std::ranges::any_of(hits, [target](const GuitarHit& hit) { return hit.beat > target - 0.3; }))
        return hits;
    hits.push_back(ghostScratch(beats));
    return hits;
}

/// A plain major or minor triad of a one-chord bar (no suspension already, no eleventh).
bool takesSuspension(const std::optional<ChordTones>& chord, const std::vector<double>& changes)
{
    if (changes != std::vector<double>{0.0} || !chord)
        return false;
    const bool triad = (chord->third == 3 || chord->third == 4) && chord->fifth == 7;
    return triad && std::ranges::find(chord->tensions, 5) == chord->tensions.end()
           && chord->symbol.find("sus") == std::string::npos;
}

/// The first sustained stroke from beat 1 on that a sustained stroke follows within a beat
/// becomes suspended, cut short before that stroke resolves it.
Hits suspendOne(Hits hits)
{
    for (std::size_t i = 0; i + 1 < hits.size(); ++i) {
        GuitarHit& hit = hits[i];
        const GuitarHit& next = hits[i + 1];
        if (hit.beat >= 1 - slack && next.beat - hit.beat <= 1 + slack
            && hit.kind == GuitarInstrument::Kind::tenue && next.kind == GuitarInstrument::Kind::tenue) {
            hit.length = std::min(hit.length, 0.9 * (next.beat - hit.beat));
            hit.seventh = false;
            hit.suspended = true;
            return hits;
        }
    }
    return hits;
}

} // namespace

GuitarHit ghostScratch(int beats)
{
    GuitarHit ghost;
    ghost.beat = beats - 0.5;
    ghost.length = 0.1;
    ghost.velocity = 0.36;
    ghost.direction = GuitarHit::Direction::up;
    ghost.kind = GuitarInstrument::Kind::morte;
    ghost.style = GuitarVoicer::Style::top;
    ghost.dry = true;
    return ghost;
}

std::vector<GuitarHit> phraseTouches(std::vector<GuitarHit> hits, std::int64_t bar,
                                     const std::optional<SongAnalysis::Bar>& analysis,
                                     const std::vector<double>& changes, int beats,
                                     const std::optional<ChordTones>& chord)
{
    if (!analysis || hits.size() < 2)
        return hits;
    std::ranges::stable_sort(hits, {}, &GuitarHit::beat);
    const std::int64_t phraseBar = analysis->phraseBar;
    const std::int64_t phraseStart = bar - phraseBar;
    const std::int64_t length = std::max<std::int64_t>(analysis->phraseLength, 1);
    const bool last = phraseBar == analysis->phraseLength - 1;
    const bool middle = analysis->phraseLength >= 8 && phraseBar == analysis->phraseLength / 2 - 1;
    if (last || middle) {
        const double r = stableRandom({bar, endTouchKey});
        if (last) {
            if (r < 0.3)
                return hold(hits, changes, beats);
            return r < 0.7 ? scratchEnd(std::move(hits), beats) : hits;
        }
        return r < 0.35 ? scratchEnd(std::move(hits), beats) : hits;
    }
    const auto chosen = static_cast<std::int64_t>(static_cast<double>(length)
                                                  * stableRandom({phraseStart, suspensionBarKey}));
    if (phraseBar != chosen % length || stableRandom({phraseStart, suspensionChanceKey}) >= 0.6
        || !takesSuspension(chord, changes))
        return hits;
    return suspendOne(std::move(hits));
}

} // namespace qv::GuitarVoicer
