/*
 * Turns a comping pattern into keyboard hits that follow the bar's drum accents. On a fill,
 * keysHits just thins the pattern; otherwise it lifts hits that land on a snare or kick, may mark
 * long ones to resolve, adds light strokes on free snare steps and sorts the result by beat. All
 * chance comes from the caller's generator, so the order of the draws is part of the result.
 */
#include "QuorvalenBacking/Comping/CompingFeel.h"

#include "FirstHalf.h"
#include "PatternOutline.h"

#include <algorithm>

namespace qv {

namespace {

bool styleKeyIsOneOf(const BackingStyle& style, std::initializer_list<StyleKind> keys)
{
    return std::any_of(keys.begin(), keys.end(), [&](StyleKind key) { return style.key() == key; });
}

bool liesInsideResolvingHit(const std::vector<CompingFeel::KeysHit>& hits, double position)
{
    return std::any_of(hits.begin(), hits.end(), [&](const CompingFeel::KeysHit& keysHit) {
        return keysHit.resolveAfter && position > keysHit.hit.beat
               && position < keysHit.hit.beat + keysHit.hit.length;
    });
}

void addLightKeysHits(std::vector<CompingFeel::KeysHit>& hits, const std::vector<CompHit>& pattern,
                      const DrumAccents& accents, double swing, CompingRandom& random)
{
    const PatternOutline outline = PatternOutline::of(pattern, accents, swing);
    int added = 0;
    for (int step = 0; step < accents.stepCount() && added < 2; ++step) {
        if (outline.occupied.count(step) != 0 || !accents.snare[static_cast<std::size_t>(step)]) {
            continue;
        }
        const double position = DrumAccents::stepPosition(step, accents.steps, swing).position;
        // The draw comes first, so a free snare step uses up a random number even when a resolving
        // hit then rules it out.
        if (random.draw() < 0.4 && !liesInsideResolvingHit(hits, position)) {
            hits.push_back({CompHit{position, 0.3, outline.loudest * 0.72}, true, std::nullopt});
            ++added;
        }
    }
}

} // namespace

namespace CompingFeel {

std::optional<int> accentStep(const DrumAccents& accents, double beat, double swing)
{
    const auto near = accents.nearestStep(beat, swing);
    // With 4 steps per pulse a beat may lie 0.25 / 4 = 0.0625 pulses from its step; the tiny extra
    // term keeps rounding from refusing a beat right on that limit.
    if (!near || near->distance >= 0.25 / accents.steps + 0.000000001) {
        return std::nullopt;
    }
    return near->step;
}

std::vector<KeysHit> keysHits(const std::vector<CompHit>& pattern, const DrumAccents& accents, double swing,
                              bool resolve, CompingRandom& random)
{
    if (pattern.empty()) {
        return {};
    }
    std::vector<KeysHit> hits;
    if (accents.fill) {
        for (const CompHit& hit : firstHalf(pattern, accents.pulses)) {
            hits.push_back({hit, false, std::nullopt});
        }
        return hits;
    }
    for (CompHit hit : pattern) {
        if (const auto step = accentStep(accents, hit.beat, swing)) {
            const auto index = static_cast<std::size_t>(*step);
            // The snare wins when both drums sound on the step; the lifts do not add up.
            const double lift = accents.snare[index] ? 0.05 : accents.kick[index] ? 0.03 : 0.0;
            hit.velocity = std::min(1.0, hit.velocity + lift);
        }
        std::optional<double> resolveAfter;
        // The draw is tested last, so hits that fail the other conditions use up no random number.
        // Reordering the tests would shift the later draws.
        if (hit.length >= 1.4 && resolve && accents.pulses > hit.beat + 1 && random.draw() < 0.33) {
            resolveAfter = 1.0;
        }
        hits.push_back({hit, false, resolveAfter});
    }
    // Must follow the loop above, because it checks new strokes against the resolveAfter marks set
    // there.
    addLightKeysHits(hits, pattern, accents, swing, random);
    std::stable_sort(hits.begin(), hits.end(),
                     [](const KeysHit& a, const KeysHit& b) { return a.hit.beat < b.hit.beat; });
    return hits;
}

std::vector<CompHit> firstHalf(const std::vector<CompHit>& pattern, double pulses)
{
    return firstHalfOfBar(pattern, pulses);
}

} // namespace CompingFeel

bool keysCompFeel(const BackingStyle& style)
{
    // Tests kind as well as key(), so a metal style is refused whatever key() returns.
    return style.kind != StyleKind::metal
           && styleKeyIsOneOf(style, {StyleKind::rock, StyleKind::soul, StyleKind::bossa, StyleKind::blues});
}

bool keysResolve(const BackingStyle& style)
{
    return styleKeyIsOneOf(style, {StyleKind::rock, StyleKind::soul, StyleKind::blues});
}

bool guitarCompFeel(const BackingStyle& style)
{
    return styleKeyIsOneOf(style, {StyleKind::rock, StyleKind::soul});
}

} // namespace qv
