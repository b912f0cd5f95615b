/*
 * Fits a guitar pattern to the drum accents of one bar. Strokes that meet a snare or kick accent
 * get louder, a few extra strokes may be added on free accented steps, and then everything is
 * sorted and lengths are set from the gaps. A drum fill keeps only the first half of the pattern.
 * The random source is advanced only by the extra strokes.
 */
#include "QuorvalenBacking/Guitar/GuitarCompingFeel.h"

#include "QuorvalenBacking/Comping/CompingFeel.h"

#include "Comping/FirstHalf.h"
#include "Comping/PatternOutline.h"
#include "GuitarStroke.h"

#include <algorithm>

namespace qv {

namespace {

// Removes the chord variations from a hit, leaving its timing, velocity and style alone.
void plainChord(GuitarHit& hit)
{
    hit.seventh = false;
    hit.suspended = false;
    hit.chop.reset();
}

void sortGuitarHitsByBeat(std::vector<GuitarHit>& hits)
{
    std::stable_sort(hits.begin(), hits.end(),
                     [](const GuitarHit& a, const GuitarHit& b) { return a.beat < b.beat; });
}

/// The chance and the velocity factor of an extra stroke on a step; none without an accent.
std::optional<std::pair<double, double>> extraStrokeOdds(const DrumAccents& accents, std::size_t step)
{
    // The strongest accent decides: a step with both snare and kick uses the snare's odds.
    if (accents.snare[step]) {
        return std::pair{0.55, 0.62};
    }
    if (accents.kick[step]) {
        return std::pair{0.35, 0.56};
    }
    if (accents.cymbal[step]) {
        return std::pair{0.12, 0.48};
    }
    return std::nullopt;
}

std::vector<double> addExtraStrokes(std::vector<GuitarHit>& hits, const std::vector<GuitarHit>& pattern,
                                    const DrumAccents& accents, double swing, CompingRandom& random)
{
    // Built from the untouched pattern, so the velocity lifts already given to hits do not raise
    // the extra strokes.
    const PatternOutline outline = PatternOutline::of(pattern, accents, swing);
    std::vector<double> added;
    for (int step = 0; step < accents.stepCount() && added.size() < 3; ++step) {
        const auto odds = extraStrokeOdds(accents, static_cast<std::size_t>(step));
        // The draw comes last, so occupied or unaccented steps use up no random number. Moving it
        // forward would shift all the later draws.
        if (outline.occupied.count(step) != 0 || !odds || random.draw() >= odds->first) {
            continue;
        }
        const double position = DrumAccents::stepPosition(step, accents.steps, swing).position;
        // A snare step beside a loudest hit of 0.6 gets 0.6 * 0.62, about 0.37, so extra strokes
        // stay below the pattern.
        hits.push_back(guitarStroke(position, 0.25, outline.loudest * odds->second,
                                    step % 2 == 0 ? GuitarHit::Direction::down : GuitarHit::Direction::up,
                                    GuitarInstrument::Kind::tenue, GuitarVoicer::Style::top));
        added.push_back(position);
    }
    return added;
}

} // namespace

namespace CompingFeel {

std::vector<GuitarHit> guitarHits(const std::vector<GuitarHit>& pattern, const DrumAccents& accents,
                                  double swing, CompingRandom& random)
{
    if (pattern.empty()) {
        return pattern;
    }
    if (accents.fill) {
        return firstHalfGuitar(pattern, accents.pulses);
    }
    std::vector<GuitarHit> hits = pattern;
    for (GuitarHit& hit : hits) {
        if (const auto step = accentStep(accents, hit.beat, swing)) {
            const auto index = static_cast<std::size_t>(*step);
            // A cymbal accent alone gives no lift.
            const double lift = accents.snare[index] ? 0.06 : accents.kick[index] ? 0.04 : 0.0;
            hit.velocity = std::min(1.0, hit.velocity + lift);
        }
    }
    const std::vector<double> added = addExtraStrokes(hits, pattern, accents, swing, random);
    // Extra strokes were appended at the end, and the gaps below need the hits in time order.
    sortGuitarHitsByBeat(hits);
    const bool sustained =
        std::any_of(pattern.begin(), pattern.end(), [](const GuitarHit& hit) { return hit.length >= 1; });
    for (std::size_t i = 0; i < hits.size(); ++i) {
        GuitarHit& hit = hits[i];
        const double next = i + 1 < hits.size() ? hits[i + 1].beat : accents.pulses;
        const double gap = std::min(next - hit.beat, 2.0);
        // Matched by exact beat, as the sort has moved the added strokes away from their original
        // indices.
        const bool isAdded = std::find(added.begin(), added.end(), hit.beat) != added.end();
        if (hit.style == GuitarVoicer::Style::full || (isAdded && sustained)) {
            // Only ever lengthens: a full stroke at 1 lasting 0.4 with the next at 2.5 is held for
            // 1.5. The gap is capped at two beats, and the last hit's runs to the end of the bar.
            hit.length = std::max(hit.length, gap);
        }
        plainChord(hit);
    }
    return hits;
}

std::vector<GuitarHit> firstHalfGuitar(const std::vector<GuitarHit>& pattern, double pulses)
{
    std::vector<GuitarHit> kept = firstHalfOfBar(pattern, pulses);
    if (!kept.empty()) {
        // Only the last stroke kept is made plain; the earlier ones retain their variations.
        plainChord(kept.back());
    }
    return kept;
}

} // namespace CompingFeel

} // namespace qv
