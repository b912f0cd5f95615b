/*
 * Turns a four-beat drum take into takes in other meters. The public function forMeter picks the
 * derivation from a meter's denominator, pulses and pulse divisor. Derivations that change the
 * bar's length hand remapped a rule saying where each source unit lands, while regrouped leaves
 * the ticks alone and only relabels the bars. Triplet meters bend the time inside each beat with
 * swung, unless the take swings already or a ready three-beat take is supplied.
 */
#include "QuorvalenBacking/Drums/GrooveAnalysis.h"
#include "QuorvalenBacking/Drums/GrooveDerivation.h"

#include <cmath>

namespace qv::GrooveDerivation {
namespace {

/// Where a source unit goes in the derived loop: a bar shift (−1, 0, +1, wrapping) and a unit.
struct Place {
    std::int64_t barShift;
    std::int64_t unit;
};
using Rule = std::vector<Place> (*)(std::int64_t unit);

// Keeps beats 0 and 1, drops beat 2 and moves beat 3 into its place. Unit 4 arises when a hit lies
// closer to the next downbeat than to beat 3; it goes to the next bar's unit 0, where its negative
// offset still puts it just ahead of the downbeat.
std::vector<Place> threeFourRule(std::int64_t k)
{
    switch (k) {
    case 0:
    case 1:
        return {{0, k}};
    case 3:
        return {{0, 2}};
    case 4:
        return {{1, 0}};
    default:
        return {};
    }
}

// New bar b is beats 0, 1, 2 of source bar b followed by beats 2, 3 of bar b + 1. Borrowed beats
// carry a shift of −1 because the rule is read from the source bar towards the bar that receives
// it.
std::vector<Place> fiveFourRule(std::int64_t k)
{
    switch (k) {
    case 0:
    case 1:
        return {{0, k}};
    case 2:
        return {{0, 2}, {-1, 3}};
    case 3:
        return {{-1, 4}};
    default:
        return {{1, 0}};
    }
}

// Units 4 and 5 repeat beats 2 and 3 of the following source bar: k = 3 gives unit 3 of its own
// bar and unit 5 of the bar before.
std::vector<Place> sixBeatRule(std::int64_t k)
{
    switch (k) {
    case 0:
    case 1:
        return {{0, k}};
    case 2:
    case 3:
        return {{0, k}, {-1, k + 2}};
    default:
        return {{1, 0}};
    }
}

std::vector<Place> sevenFourRule(std::int64_t k)
{
    switch (k) {
    case 0:
        return {{0, 0}, {-1, 4}};
    case 1:
        return {{0, 1}, {-1, 5}};
    case 2:
        return {{0, 2}};
    case 3:
        return {{0, 3}, {-1, 6}};
    // A hit anticipating a downbeat is needed twice, since that downbeat sounds both at unit 0 of
    // the next bar and at unit 4 of this one.
    default:
        return {{1, 0}, {0, 4}};
    }
}

// Works in half beats, eight to the source bar: 7 is cut, and 8, a hit rounded up to the next
// downbeat, moves on with it.
std::vector<Place> sevenEightRule(std::int64_t k)
{
    if (k <= 6) {
        return {{0, k}};
    }
    return k == 7 ? std::vector<Place>{} : std::vector<Place>{{1, 0}};
}

/// Moves each hit to the places the rule gives its nearest unit, keeping its offset from it.
DrumPerformance remapped(const DrumPerformance& take, std::int64_t unit, std::int64_t unitsPerBar,
                         const Meter& meter, Rule rule)
{
    const std::int64_t sourceBar = take.division * take.beatsPerBar;
    const std::int64_t newBar = unit * unitsPerBar;
    const std::int64_t bars = take.bars;
    const std::int64_t loop = bars * newBar;
    std::vector<DrumHit> hits;
    if (bars <= 0 || unit <= 0 || sourceBar <= 0) {
        // Outside what the arranger passes: a take of no bars has no groove to move.
        return DrumPerformance::normalised(take.division, meter, bars, std::move(hits), {});
    }
    for (const DrumHit& hit : take.hits) {
        const std::int64_t b = hit.tick / sourceBar;
        const std::int64_t p = hit.tick % sourceBar;
        // With 480 ticks to the beat, a hit at tick 1900 of a 1920-tick bar gives k = 4 and offset
        // −20. Under threeFourRule in a one-bar take it lands at −20, which the wrap below turns
        // into 1420, 20 ticks before the 1440-tick loop restarts.
        const auto k =
            static_cast<std::int64_t>(std::round(static_cast<double>(p) / static_cast<double>(unit)));
        const std::int64_t offset = p - k * unit;
        for (const Place& place : rule(k)) {
            // The % operator keeps the sign of its left operand, so bars is added before the
            // second %: bar 0 shifted by −1 in four bars gives 3.
            const std::int64_t bar = ((b + place.barShift) % bars + bars) % bars;
            const std::int64_t tick = bar * newBar + place.unit * unit + offset;
            hits.push_back(hit.rebuiltAt(((tick % loop) + loop) % loop));
        }
    }
    return DrumPerformance::normalised(take.division, meter, bars, std::move(hits), {});
}

DrumPerformance regrouped(const DrumPerformance& take, const Meter& meter, std::int64_t bars,
                          std::vector<DrumHit> ending)
{
    // Ticks stay as they are, so the new bar count times the new bar length must still span the
    // same loop.
    return DrumPerformance::normalised(take.division, meter, bars, take.hits, std::move(ending));
}

} // namespace

DrumPerformance threeFour(const DrumPerformance& take)
{
    return remapped(take, take.division, 3, Meter{3, 4, 3, 1}, threeFourRule);
}

DrumPerformance fiveFour(const DrumPerformance& take)
{
    return remapped(take, take.division, 5, Meter{5, 4, 5, 1}, fiveFourRule);
}

DrumPerformance sixBeat(const DrumPerformance& take, const Meter& meter)
{
    return remapped(take, take.division, 6, meter, sixBeatRule);
}

DrumPerformance sevenFour(const DrumPerformance& take, const Meter& meter)
{
    return remapped(take, take.division, 7, meter, sevenFourRule);
}

DrumPerformance sevenEight(const DrumPerformance& take)
{
    return remapped(take, take.division / 2, 7, Meter{7, 8, 7, 2}, sevenEightRule);
}

DrumPerformance twoFour(const DrumPerformance& take)
{
    return regrouped(take, Meter{2, 4, 2, 1}, 2 * take.bars, take.ending);
}

DrumPerformance cutTime(const DrumPerformance& take)
{
    return regrouped(take, Meter{2, 2, 4, 1}, take.bars, take.ending);
}

// Moves the median offbeat to the point that splits the beat ratio : 1 and stretches both parts
// linearly, so beat starts stay put. With a beat of 480, a median at 240 and ratio 2, target is
// 320: a hit at 120 goes to 160 and one at 360 to 400.
DrumPerformance swung(const DrumPerformance& take, double ratio)
{
    const GrooveAnalysis analysis = GrooveAnalysis::analyze(take);
    // With no offbeat median there is nothing to bend around, and the take goes back whole, ending
    // included.
    if (!analysis.offbeatMedian) {
        return take;
    }
    const auto beat = static_cast<double>(take.division);
    const auto w = static_cast<double>(*analysis.offbeatMedian);
    const double target = ratio * beat / (ratio + 1);
    std::vector<DrumHit> hits;
    for (const DrumHit& hit : take.hits) {
        const std::int64_t g = hit.tick % take.division;
        const auto start = static_cast<double>(hit.tick - g);
        const auto position = static_cast<double>(g);
        const double warped =
            position < w ? position * target / w : (position - w) * (beat - target) / (beat - w) + target;
        hits.push_back(hit.rebuiltAt(static_cast<std::int64_t>(std::round(start + warped))));
    }
    return DrumPerformance::normalised(take.division, take.meter, take.bars, std::move(hits), {});
}

// The returned flag tells that the take already swung beyond 1.6 and kept its own hits.
std::pair<DrumPerformance, bool> twelveEight(const DrumPerformance& take)
{
    constexpr double tripletSwing = 2.0;
    const GrooveAnalysis analysis = GrooveAnalysis::analyze(take);
    const bool alreadySwung = analysis.swingRatio && *analysis.swingRatio > 1.6;
    std::vector<DrumHit> hits = alreadySwung ? take.hits : swung(take, tripletSwing).hits;
    return {DrumPerformance::normalised(take.division, Meter::twelveEight, take.bars, std::move(hits), {}),
            alreadySwung};
}

std::pair<DrumPerformance, bool> sixEight(const DrumPerformance& take)
{
    auto [twelve, alreadySwung] = twelveEight(take);
    return {regrouped(twelve, Meter::sixEight, 2 * twelve.bars, {}), alreadySwung};
}

// A null threeFourTake is allowed: the take is then swung first and cut to three beats afterwards.
DrumPerformance nineEight(const DrumPerformance& take, const DrumPerformance* threeFourTake)
{
    const DrumPerformance base =
        threeFourTake != nullptr ? *threeFourTake : threeFour(twelveEight(take).first);
    return DrumPerformance::normalised(base.division, Meter{9, 8, 3, 1}, base.bars, base.hits, {});
}

std::optional<DrumPerformance> forMeter(const DrumPerformance& take, const DrumPerformance* threeFourTake,
                                        const Meter& meter)
{
    // The triples tested below all differ, so the order of the tests doesn't affect the result.
    const auto is = [&](std::int64_t denominator, std::int64_t pulses, std::int64_t divisor) {
        return meter.denominator == denominator && meter.pulses == pulses && meter.pulseDivisor == divisor;
    };
    if (is(4, 4, 1)) {
        return take;
    }
    if (is(4, 3, 1)) {
        return threeFourTake != nullptr ? *threeFourTake : threeFour(take);
    }
    if (is(8, 4, 1)) {
        return twelveEight(take).first;
    }
    if (is(8, 2, 1)) {
        return sixEight(take).first;
    }
    if (is(4, 5, 1)) {
        return fiveFour(take);
    }
    if (is(8, 7, 2)) {
        return sevenEight(take);
    }
    if (is(4, 2, 1)) {
        return twoFour(take);
    }
    if (is(2, 4, 1)) {
        return cutTime(take);
    }
    // Two denominators share this derivation, so the caller's meter is passed on to the result.
    if (is(2, 6, 1) || is(4, 6, 1)) {
        return sixBeat(take, meter);
    }
    if (is(4, 7, 1)) {
        return sevenFour(take, Meter{7, 4, 7, 1});
    }
    if (is(8, 3, 1)) {
        return nineEight(take, threeFourTake);
    }
    return std::nullopt;
}

} // namespace qv::GrooveDerivation
