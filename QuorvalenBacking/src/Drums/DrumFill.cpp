/*
 * Appends a bar with a drum fill to a groove that has none. addingFillBar repeats the last bar up
 * to its final two pulses, then fills those with a run from snare to toms that grows louder. The
 * analysis decides whether a fill is needed and whether the run is straight or swung, and the
 * groove's median snare velocity sets its level.
 */
#include "QuorvalenBacking/Drums/DrumFill.h"

#include "QuorvalenBacking/Drums/GrooveAnalysis.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <utility>

namespace qv::DrumFill {
namespace {

using Stroke = std::pair<std::uint8_t, DrumVoice>;

constexpr Stroke snare{38, DrumVoice::snare};
constexpr Stroke tomHigh{48, DrumVoice::tomHigh};
constexpr Stroke tomMid{45, DrumVoice::tomMid};
constexpr Stroke tomFloor{43, DrumVoice::tomFloor};
// Eight strokes at four per pulse and six at three per pulse both last two pulses, the space left
// after fillStart.
constexpr std::array straightFill{snare, snare, snare, snare, tomHigh, tomHigh, tomMid, tomFloor};
constexpr std::array swungFill{snare, snare, snare, tomHigh, tomMid, tomFloor};
constexpr std::int64_t medianWithoutSnare = 100;
constexpr double tripletThreshold = 1.6;

std::int64_t snareMedian(const std::vector<DrumHit>& hits)
{
    std::vector<std::int64_t> velocities;
    for (const DrumHit& hit : hits) {
        if (hit.voice == DrumVoice::snare) {
            velocities.push_back(hit.velocity);
        }
    }
    if (velocities.empty()) {
        return medianWithoutSnare;
    }
    std::sort(velocities.begin(), velocities.end());
    // For an even count this is the upper of the middle two: 80, 90, 100, 110 gives 100.
    return velocities[velocities.size() / 2];
}

} // namespace

bool hasFillBars(const DrumPerformance& performance)
{
    return !GrooveAnalysis::analyze(performance).fillBars.empty();
}

DrumPerformance addingFillBar(const DrumPerformance& performance)
{
    const GrooveAnalysis analysis = GrooveAnalysis::analyze(performance);
    const std::int64_t pulse = performance.division / performance.meter.pulseDivisor;
    // One beat per bar would make fillStart negative, and a zero pulse would make bar zero and the
    // divisions below invalid.
    if (!analysis.fillBars.empty() || performance.bars < 1 || performance.beatsPerBar <= 1 || pulse < 1) {
        return performance;
    }
    const std::int64_t bar = performance.beatsPerBar * pulse;
    const std::int64_t fillStart = (performance.beatsPerBar - 2) * pulse;
    const std::int64_t loop = bar * performance.bars;

    std::vector<DrumHit> hits = performance.hits;
    // Reads the original list while adding to the copy, since growing a vector during its own loop
    // would invalidate the iteration.
    for (const DrumHit& hit : performance.hits) {
        if (hit.tick / bar + 1 == performance.bars && hit.tick % bar < fillStart) {
            hits.push_back(hit.rebuiltAt(loop + hit.tick % bar));
        }
    }
    const auto median = static_cast<double>(snareMedian(performance.hits));
    const bool swung = analysis.swingRatio && *analysis.swingRatio > tripletThreshold;
    const std::span<const Stroke> pattern =
        swung ? std::span<const Stroke>(swungFill) : std::span<const Stroke>(straightFill);
    const std::int64_t perPulse = swung ? 3 : 4;
    const auto k = static_cast<std::int64_t>(pattern.size());
    for (std::int64_t i = 0; i < k; ++i) {
        // With a pulse of 480 ticks, straight strokes fall 120 ticks apart and swung ones 160.
        // Multiplying before dividing keeps rounding errors from adding up.
        const std::int64_t tick = loop + fillStart + (i * pulse) / perPulse;
        // Rises from 0.65 to 1.05 times the median, so a median of 100 runs from 65 to 105.
        const double level = (0.65 + 0.4 * static_cast<double>(i) / static_cast<double>(k - 1)) * median;
        const auto velocity = static_cast<std::uint8_t>(std::clamp(std::round(level), 30.0, 127.0));
        const auto& [note, voice] = pattern[static_cast<std::size_t>(i)];
        hits.push_back(DrumHit::struck(tick, note, voice, velocity));
        // Adds a kick under the first stroke of both pulses.
        if (i % perPulse == 0) {
            hits.push_back(DrumHit::struck(tick, 36, DrumVoice::kick, velocity));
        }
    }
    return DrumPerformance::normalised(performance.division, performance.meter, performance.bars + 1,
                                       std::move(hits), performance.ending);
}

} // namespace qv::DrumFill
