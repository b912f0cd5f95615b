#include "Arrangement/DrumTimeline.h"

#include "Arrangement/ArrangerTiming.h"

#include "QuorvalenBacking/Drums/GrooveAnalysis.h"
#include "QuorvalenBacking/Drums/GrooveDerivation.h"

#include <algorithm>
#include <map>

namespace qv {
namespace {

using Groove = BackingArrangement::Groove;

bool isStop(const PlayedBar& bar)
{
    return bar.hit == BarHit::stop;
}

bool playsDrums(const PlayedBar& bar)
{
    return bar.drums.feel != DrumFeel::off && !isStop(bar);
}

Groove grooveOf(const PlayedBar& bar)
{
    return {bar.meter, bar.drums.feel};
}

/// Which bars wish a fill from the library: fill marks, and phrase ends of a 4/4 groove
/// whose loop has no fill of its own.
std::vector<bool> libraryFillWishes(const std::vector<PlayedBar>& played, const std::vector<bool>& phraseEnds,
                                    DrumGrooves& grooves, const DrumFillLibrary* fills)
{
    std::vector<bool> wishes(played.size(), false);
    if (fills == nullptr) {
        return wishes;
    }
    for (std::size_t i = 0; i < played.size(); ++i) {
        const PlayedBar& bar = played[i];
        if (bar.meter != Meter::fourFour || bar.drums.feel != DrumFeel::normal || isStop(bar)) {
            continue;
        }
        const Groove groove{Meter::fourFour, DrumFeel::normal};
        grooves.groovePerformance(groove);
        wishes[i] = bar.hit == BarHit::fill || (phraseEnds[i] && !grooves.hasOwnFills(groove));
    }
    return wishes;
}

struct GroovePlan {
    std::vector<std::int64_t> sequence{};
    std::size_t next = 0;
    /// The loop's fill bars, ascending.
    std::vector<std::int64_t> fillBars{};
};

std::map<Groove, GroovePlan> groovePlans(const std::vector<PlayedBar>& played,
                                         const std::vector<bool>& phraseEnds, const std::vector<bool>& wishes,
                                         DrumGrooves& grooves)
{
    std::map<Groove, std::vector<std::pair<bool, bool>>> entries;
    for (std::size_t i = 0; i < played.size(); ++i) {
        if (playsDrums(played[i])) {
            entries[grooveOf(played[i])].emplace_back(phraseEnds[i] && !wishes[i],
                                                      played[i].hit == BarHit::fill && !wishes[i]);
        }
    }
    std::map<Groove, GroovePlan> plans;
    for (const auto& [groove, flags] : entries) {
        const DrumPerformance& performance = grooves.groovePerformance(groove);
        const auto wanted = grooveFillFlags(flags, grooves.hasOwnFills(groove));
        plans[groove].sequence = GrooveDerivation::barPlan(performance, wanted);
        plans[groove].fillBars = GrooveAnalysis::analyze(performance).fillBars;
    }
    return plans;
}

} // namespace

DrumTimeline layDrums(const std::vector<PlayedBar>& played, const std::vector<bool>& phraseEnds,
                      std::int64_t songStart, DrumGrooves& grooves, const DrumFillLibrary* fills,
                      std::int64_t snareMedian)
{
    // Every bar's meter is checked before anything is derived, so that the first unplayable
    // bar is the one reported.
    for (const PlayedBar& bar : played) {
        grooves.meterPerformance(bar.meter);
    }
    const auto wishes = libraryFillWishes(played, phraseEnds, grooves, fills);
    auto plans = groovePlans(played, phraseEnds, wishes, grooves);

    DrumTimeline timeline;
    timeline.bars.reserve(played.size());
    std::vector<DrumHit> pendingLanding;
    std::int64_t longFills = 0;
    std::int64_t shortFills = 0;
    std::int64_t tick = songStart;
    for (std::size_t i = 0; i < played.size(); ++i) {
        const PlayedBar& bar = played[i];
        const std::int64_t length = grooves.meterPerformance(bar.meter).ticksPerBar();
        bool fill = false;
        std::int64_t drumBar = 0;
        // The landing of a library fill played in the bar before.
        std::vector<DrumHit> landing = std::move(pendingLanding);
        pendingLanding.clear();
        if (isStop(bar)) {
            timeline.hits.push_back(DrumHit::struck(tick, 36, DrumVoice::kick, 115));
            timeline.hits.push_back(DrumHit::struck(tick, 49, DrumVoice::crash, 110));
            landing.clear();
        } else if (bar.drums.feel == DrumFeel::off) {
            landing.clear();
        } else {
            const Groove groove = grooveOf(bar);
            const DrumPerformance& performance = grooves.groovePerformance(groove);
            GroovePlan& plan = plans[groove];
            drumBar = plan.next < plan.sequence.size() ? plan.sequence[plan.next] : 0;
            ++plan.next;
            const std::int64_t perBar = performance.ticksPerBar();
            const std::int64_t takeStart = drumBar * perBar;
            const auto first = std::lower_bound(performance.hits.begin(), performance.hits.end(), takeStart,
                                                [](const DrumHit& h, std::int64_t t) { return h.tick < t; });
            std::int64_t copyUntil = takeStart + perBar;
            const LibraryFill* libraryFill = nullptr;
            if (wishes[i] && fills != nullptr) {
                std::int64_t& counter = phraseEnds[i] ? longFills : shortFills;
                libraryFill = fills->pick(phraseEnds[i], counter);
                if (libraryFill != nullptr) {
                    ++counter;
                }
            }
            if (libraryFill != nullptr) {
                const std::int64_t ticksPerPulse = bar.meter.ticksPerPulse(performance.division);
                copyUntil =
                    takeStart + std::max<std::int64_t>(0, length - libraryFill->beats * ticksPerPulse);
            }
            for (auto hit = first; hit != performance.hits.end() && hit->tick < copyUntil; ++hit) {
                timeline.hits.push_back(hit->rebuiltAt(tick + hit->tick - takeStart));
            }
            if (libraryFill != nullptr) {
                const std::int64_t rollStart = tick + copyUntil - takeStart;
                const double scale =
                    static_cast<double>(snareMedian)
                    / static_cast<double>(std::max<std::int64_t>(1, libraryFill->snareMedian));
                for (const DrumHit& hit : libraryFill->roll) {
                    timeline.hits.push_back(
                        placeFillHit(hit, *libraryFill, rollStart, performance.division, scale));
                }
                if (i + 1 < played.size()) {
                    pendingLanding = fillLanding(*libraryFill, tick + length, performance.division, scale);
                }
                fill = true;
            } else {
                fill = std::binary_search(plan.fillBars.begin(), plan.fillBars.end(), drumBar);
            }
        }
        const bool landed = !landing.empty();
        timeline.hits.insert(timeline.hits.end(), landing.begin(), landing.end());
        const bool previousFillMark = i > 0 && played[i - 1].hit == BarHit::fill;
        const bool playing = bar.drums.feel != DrumFeel::off;
        const bool wantsCrash =
            bar.crash || (bar.entersSection && bar.drums.crash && playing) || (previousFillMark && playing);
        if (!isStop(bar) && !landed && wantsCrash) {
            timeline.hits.push_back(DrumHit::struck(tick, 49, DrumVoice::crash, 105));
        }
        ArrangedBar arranged{tick, bar.meter, bar.chords, bar.source, bar.section, drumBar};
        timeline.bars.push_back(std::move(arranged));
        timeline.fills.push_back(fill);
        tick += length;
    }
    timeline.endTick = tick;
    return timeline;
}

} // namespace qv
