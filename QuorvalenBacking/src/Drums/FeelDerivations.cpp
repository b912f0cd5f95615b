/*
 * Derives half-time and double-time versions of a groove, and plans which bars of a take to play.
 * The feel versions move hits and pass them to DrumPerformance::normalised, with an empty ending.
 * The bar plan relies on GrooveAnalysis to tell fill bars from groove bars.
 */
#include "QuorvalenBacking/Drums/GrooveAnalysis.h"
#include "QuorvalenBacking/Drums/GrooveDerivation.h"

#include <algorithm>
#include <cstdlib>

namespace qv::GrooveDerivation {

DrumPerformance halfTime(const DrumPerformance& performance)
{
    const std::int64_t d = performance.division;
    const std::int64_t bar = d * performance.beatsPerBar;
    const std::int64_t sixteenth = d / 4;
    std::vector<DrumHit> hits;
    for (const DrumHit& hit : performance.hits) {
        const std::int64_t p = hit.tick % bar;
        // Beats count from 0, with a sixteenth of tolerance either way: at division 480, beat 2
        // covers ticks 840 to 1080 of the bar.
        const auto near = [&](std::int64_t beat) { return std::abs(p - beat * d) <= sixteenth; };
        if ((hit.voice == DrumVoice::kick && near(2)) || (hit.voice == DrumVoice::snare && near(1))) {
            continue;
        }
        // With the snare on beat 1 gone, the one on beat 3 moves a beat earlier, leaving the
        // backbeat on beat 2, halfway through the bar.
        hits.push_back(hit.rebuiltAt(hit.voice == DrumVoice::snare && near(3) ? hit.tick - d : hit.tick));
    }
    const Meter meter{performance.meter.numerator, performance.meter.denominator, 4, 1};
    return DrumPerformance::normalised(d, meter, performance.bars, std::move(hits), {});
}

DrumPerformance doubleTime(const DrumPerformance& performance)
{
    std::vector<DrumHit> hits;
    for (const DrumHit& hit : performance.hits) {
        hits.push_back(hit.rebuiltAt(hit.tick / 2));
    }
    // Halved ticks fill half the bars, so 8 bars become 4; a one-bar take still keeps 1.
    return DrumPerformance::normalised(performance.division, performance.meter,
                                       std::max<std::int64_t>(1, performance.bars / 2), std::move(hits), {});
}

DrumPerformance forFeel(const DrumPerformance& performance, DrumFeel feel, bool takeHalfTime)
{
    if ((feel == DrumFeel::normal && takeHalfTime) || feel == DrumFeel::half) {
        // halfTime assumes four undivided pulses to the bar, so takes in other meters come back
        // unchanged.
        const bool common = performance.meter.pulses == 4 && performance.meter.pulseDivisor == 1;
        return common ? halfTime(performance) : performance;
    }
    return feel == DrumFeel::doubleTime ? doubleTime(performance) : performance;
}

// Gives a source bar for each entry of fillWanted, cycling through fills and grooves separately.
// With 4 bars and bar 3 a fill, the wishes no, no, no, yes, no give 0, 1, 2, 3, 0.
std::vector<std::int64_t> barPlan(const DrumPerformance& take, const std::vector<bool>& fillWanted)
{
    const std::vector<std::int64_t> fills = GrooveAnalysis::analyze(take).fillBars;
    std::vector<std::int64_t> grooves;
    for (std::int64_t bar = 0; bar < take.bars; ++bar) {
        if (std::find(fills.begin(), fills.end(), bar) == fills.end()) {
            grooves.push_back(bar);
        }
    }
    std::vector<std::int64_t> plan;
    if (grooves.empty()) {
        // When no bar counts as groove, the take is played straight through in a cycle; the
        // fallback of 1 avoids a modulo by zero for a take without bars.
        const std::int64_t cycle = take.bars > 0 ? take.bars : 1;
        for (std::size_t j = 0; j < fillWanted.size(); ++j) {
            plan.push_back(static_cast<std::int64_t>(j) % cycle);
        }
        return plan;
    }
    std::size_t grooveCount = 0;
    std::size_t fillCount = 0;
    for (const bool wanted : fillWanted) {
        // A wanted fill falls back to the next groove bar if the take has none.
        if (wanted && !fills.empty()) {
            plan.push_back(fills[fillCount++ % fills.size()]);
        } else {
            plan.push_back(grooves[grooveCount++ % grooves.size()]);
        }
    }
    return plan;
}

} // namespace qv::GrooveDerivation
