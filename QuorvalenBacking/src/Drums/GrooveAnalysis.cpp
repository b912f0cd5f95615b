/*
 * Measures a drum take: its swing, the average timing and velocity in each slot of the bar, and
 * which bars look like fills. Swing is measured first because it settles how many slots a beat
 * has, and the slot pass reads that. The bar pass then gathers totals and compares them with the
 * medians over the bars.
 */
#include "QuorvalenBacking/Drums/GrooveAnalysis.h"

#include "QuorvalenBacking/Drums/DrumPerformance.h"

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

// Sets the fallback in measureSwing: timekeeping offbeats must make up at least one in thirty of
// the hits.
constexpr std::int64_t fallbackFactor = 30;
constexpr double nearness = 0.06;
constexpr double tripletThreshold = 1.6;
constexpr double snareFillFactor = 1.8;
constexpr double densityFillFactor = 1.4;

bool keepsTime(DrumVoice voice)
{
    // Depends on the enum's order: whatever is declared between hatClosed and rideBell counts as
    // keeping time.
    return voice >= DrumVoice::hatClosed && voice <= DrumVoice::rideBell;
}

bool isTom(DrumVoice voice)
{
    return voice == DrumVoice::tomHigh || voice == DrumVoice::tomMid || voice == DrumVoice::tomFloor;
}

/// Offsets in the beat of the chosen hits that fall in the off-beat window, ascending.
std::vector<std::int64_t> offbeats(const DrumPerformance& performance, bool allVoices)
{
    const std::int64_t d = performance.division;
    std::vector<std::int64_t> offsets;
    for (const DrumHit& hit : performance.hits) {
        const std::int64_t o = hit.tick % d;
        // At division 480 the window is 161 to 399, which takes in straight and swung eighths but
        // leaves out hits close to either beat.
        if ((allVoices || keepsTime(hit.voice)) && o > d / 3 && o < d * 5 / 6) {
            offsets.push_back(o);
        }
    }
    std::sort(offsets.begin(), offsets.end());
    return offsets;
}

void measureSwing(const DrumPerformance& performance, GrooveAnalysis& analysis)
{
    const std::int64_t d = performance.division;
    std::vector<std::int64_t> offsets = offbeats(performance, false);
    // With 100 hits, 3 offbeats give 90 and trigger the fallback to all voices, while 4 give 120
    // and do not.
    if (static_cast<std::int64_t>(offsets.size()) * fallbackFactor
        < static_cast<std::int64_t>(performance.hits.size())) {
        offsets = offbeats(performance, true);
    }
    const auto n = static_cast<std::int64_t>(offsets.size());
    // A quarter or more of the offsets near both 0.5 and 0.75 points to straight sixteenths. The
    // later group is removed, from 300 up at division 480, or it could pull the median late and
    // read as swing.
    if (n > 0 && GrooveAnalysis::countNear(offsets, d, 0.5) * 4 >= n
        && GrooveAnalysis::countNear(offsets, d, 0.75) * 4 >= n) {
        std::erase_if(offsets, [&](std::int64_t o) { return o >= d * 5 / 8; });
    }
    // Without offbeats the swing fields and slotsPerBeat keep their defaults.
    if (offsets.empty()) {
        return;
    }
    const std::int64_t m = offsets[offsets.size() / 2];
    analysis.offbeatMedian = m;
    // The ratio of the beat's long part to its short one: at division 480, a median of 240 gives 1
    // and four slots, while 320 gives 2, above the 1.6 threshold, and three slots.
    analysis.swingRatio = static_cast<double>(m) / static_cast<double>(d - m);
    analysis.slotsPerBeat = *analysis.swingRatio > tripletThreshold ? 3 : 4;
}

void measureSlots(const DrumPerformance& performance, std::int64_t barLength, GrooveAnalysis& analysis)
{
    const double slotLength =
        static_cast<double>(performance.division) / static_cast<double>(analysis.slotsPerBeat);
    const std::int64_t count = performance.beatsPerBar * analysis.slotsPerBeat;
    // A negative slot count is treated as none, and the loop below then stops before its modulo by
    // count.
    std::vector<std::int64_t> hits(static_cast<std::size_t>(std::max<std::int64_t>(count, 0)), 0);
    std::vector<double> velocities(hits.size(), 0);
    std::vector<double> offsets(hits.size(), 0);
    for (const DrumHit& hit : performance.hits) {
        if (hits.empty()) {
            break;
        }
        const std::int64_t p = hit.tick % barLength;
        // Hits go to the nearest slot, not the one they fall in, so early playing counts towards
        // the slot it anticipates.
        const auto k = static_cast<std::int64_t>(std::round(static_cast<double>(p) / slotLength));
        // A hit just before the bar line belongs to the next downbeat. In a bar of 1920 ticks with
        // 120-tick slots, tick 1910 rounds to 16 and wraps to slot 0.
        const auto slot = static_cast<std::size_t>(((k % count) + count) % count);
        ++hits[slot];
        velocities[slot] += hit.velocity;
        // Uses k before wrapping, so that same hit is 10 ticks early (-10) rather than almost a
        // bar late.
        offsets[slot] += static_cast<double>(p) - static_cast<double>(k) * slotLength;
    }
    for (std::size_t i = 0; i < hits.size(); ++i) {
        GrooveAnalysis::Slot slot{static_cast<std::int64_t>(i), hits[i], 0, 0};
        if (hits[i] > 0) {
            slot.meanVelocity = velocities[i] / static_cast<double>(hits[i]);
            slot.meanOffset = offsets[i] / static_cast<double>(hits[i]);
        }
        analysis.slots.push_back(slot);
    }
}

void measureBars(const DrumPerformance& performance, std::int64_t barLength, GrooveAnalysis& analysis)
{
    std::vector<std::int64_t> velocitySums;
    for (std::int64_t b = 0; b < performance.bars; ++b) {
        analysis.bars.push_back({b, 0, 0, 0, false, 0});
        velocitySums.push_back(0);
    }
    for (const DrumHit& hit : performance.hits) {
        const std::int64_t b = hit.tick / barLength;
        // Hits outside the declared bars are ignored, which also keeps the index below in range.
        if (b < 0 || b >= performance.bars) {
            continue;
        }
        GrooveAnalysis::Bar& bar = analysis.bars[static_cast<std::size_t>(b)];
        ++bar.hits;
        bar.snareHits += hit.voice == DrumVoice::snare ? 1 : 0;
        bar.tomHits += isTom(hit.voice) ? 1 : 0;
        bar.hasCrash = bar.hasCrash || hit.voice == DrumVoice::crash;
        velocitySums[static_cast<std::size_t>(b)] += hit.velocity;
    }
    std::vector<std::int64_t> snares;
    std::vector<std::int64_t> counts;
    for (std::size_t b = 0; b < analysis.bars.size(); ++b) {
        GrooveAnalysis::Bar& bar = analysis.bars[b];
        if (bar.hits > 0) {
            bar.meanVelocity = static_cast<double>(velocitySums[b]) / static_cast<double>(bar.hits);
        }
        snares.push_back(bar.snareHits);
        counts.push_back(bar.hits);
    }
    // Bars without hits count towards the medians as zeros.
    const double s = GrooveAnalysis::median(snares);
    const double h = GrooveAnalysis::median(counts);
    for (const GrooveAnalysis::Bar& bar : analysis.bars) {
        // Any tom marks a fill. Otherwise, with a median of 2 snares it takes more than 3.6, so 4;
        // with a median of 16 hits, more than 22.4, so 23. The tests for zero medians stop a lone
        // hit in a sparse take from marking its bar.
        if (bar.tomHits > 0 || (s > 0 && static_cast<double>(bar.snareHits) > snareFillFactor * s)
            || (h > 0 && static_cast<double>(bar.hits) > densityFillFactor * h)) {
            analysis.fillBars.push_back(bar.index);
        }
    }
}

} // namespace

GrooveAnalysis GrooveAnalysis::analyze(const DrumPerformance& performance)
{
    GrooveAnalysis analysis;
    measureSwing(performance, analysis);
    const std::int64_t barLength = performance.ticksPerBar();
    if (barLength > 0) {
        measureSlots(performance, barLength, analysis);
    }
    // The bar pass divides by the bar length, so zero is raised to 1; the slot pass is skipped
    // instead.
    measureBars(performance, std::max<std::int64_t>(barLength, 1), analysis);
    return analysis;
}

double GrooveAnalysis::median(std::vector<std::int64_t> values)
{
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    // An even count gives the upper of the two middle values: 1, 2, 3, 4 yields 3.
    return static_cast<double>(values[values.size() / 2]);
}

std::int64_t GrooveAnalysis::countNear(std::span<const std::int64_t> offsets, std::int64_t division,
                                       double target)
{
    return std::count_if(offsets.begin(), offsets.end(), [&](std::int64_t o) {
        // Near means within 0.06 of a beat, under 28.8 ticks at division 480.
        return std::abs(static_cast<double>(o) / static_cast<double>(division) - target) < nearness;
    });
}

} // namespace qv
