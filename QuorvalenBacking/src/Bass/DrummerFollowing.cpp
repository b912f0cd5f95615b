/*
 * Makes a bass line play along with a drummer. followDrums moves each note to a nearby kick or,
 * failing that, by the drummer's usual offset for that place in the bar, and varies its timing,
 * length and loudness with draws from a seeded stream. Afterwards the notes are sorted, separated
 * and cut at the end tick, in that order, since moving them can change their sequence.
 * DrummerTiming analyses a performance only when a bar's meter first needs it.
 */
#include "QuorvalenBacking/Bass/BassHumanizer.h"

#include "QuorvalenBacking/Chart/ChordChart.h"
#include "QuorvalenBacking/Drums/GrooveAnalysis.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

namespace qv::BassHumanizer {
namespace {

/// The 64-bit linear congruential stream of the bass player's small variations.
class PlayerDice {
public:
    explicit PlayerDice(std::int64_t seed)
        : state_((static_cast<std::uint64_t>(seed) * 0x9e3779b97f4a7c15ULL) ^ 0x8102026ULL)
    {
    }

    /// A draw in [−1, 1).
    double draw()
    {
        state_ = state_ * 0x5851f42d4c957f2dULL + 0x14057b7ef767814fULL;
        // The top 53 bits scaled by 2^-52 span 0 up to but not including 2; subtracting 1 centres
        // them.
        return static_cast<double>(state_ >> 11) * 0x1.0p-52 - 1;
    }

private:
    std::uint64_t state_;
};

std::int64_t rounded(double value)
{
    return static_cast<std::int64_t>(std::round(value));
}

/// The kick within `tolerance` of `tick` nearest to it, the earlier on a tie.
std::optional<std::int64_t> nearestKick(const std::vector<std::int64_t>& kicks, std::int64_t tick,
                                        double tolerance)
{
    // The kicks must be sorted, so that only the neighbours on either side of the tick need
    // comparing.
    const auto after = std::lower_bound(kicks.begin(), kicks.end(), tick);
    std::optional<std::int64_t> best;
    if (after != kicks.begin()) {
        best = *std::prev(after);
    }
    if (after != kicks.end() && (!best || std::llabs(*after - tick) < std::llabs(*best - tick))) {
        best = *after;
    }
    if (best && static_cast<double>(std::llabs(*best - tick)) <= tolerance) {
        return best;
    }
    return std::nullopt;
}

/// How far the drummer of the bar's meter pushes or drags the slot a note falls on; the
/// analysis of each meter is made once per call.
class DrummerTiming {
public:
    // Holds the performances by reference, so they must outlive this object.
    explicit DrummerTiming(const std::vector<DrumPerformance>& performances) : performances_(performances) {}

    std::int64_t shift(const Meter& meter, std::int64_t fromBarStart)
    {
        const auto performance =
            std::find_if(performances_.begin(), performances_.end(),
                         [&meter](const DrumPerformance& p) { return p.meter == meter; });
        if (performance == performances_.end() || performance->division <= 0
            || performance->meter.pulseDivisor <= 0) {
            return 0;
        }
        const auto index = static_cast<std::size_t>(performance - performances_.begin());
        auto cached = analyses_.find(index);
        if (cached == analyses_.end()) {
            cached = analyses_.emplace(index, GrooveAnalysis::analyze(*performance)).first;
        }
        const GrooveAnalysis& groove = cached->second;
        if (groove.slots.empty() || groove.slotsPerBeat <= 0) {
            return 0;
        }
        const double slotTicks =
            static_cast<double>(performance->division) / static_cast<double>(groove.slotsPerBeat);
        const auto count = static_cast<std::int64_t>(groove.slots.size());
        // Rounds to the nearest slot and wraps around the groove: with 120 ticks per slot and 16
        // slots, 250 ticks fall on slot 2, and slot -1 becomes 15.
        const std::int64_t slot =
            ((rounded(static_cast<double>(fromBarStart) / slotTicks) % count) + count) % count;
        const GrooveAnalysis::Slot& found = groove.slots[static_cast<std::size_t>(slot)];
        // A slot with three hits or fewer gives no shift; otherwise 70 percent of its mean offset
        // is used, so 10 gives 7.
        return found.hits > 3 ? rounded(0.7 * found.meanOffset) : 0;
    }

private:
    const std::vector<DrumPerformance>& performances_;
    std::map<std::size_t, GrooveAnalysis> analyses_;
};

std::vector<std::int64_t> kickTicksOf(const std::vector<DrumHit>& hits)
{
    std::vector<std::int64_t> kicks;
    for (const DrumHit& hit : hits) {
        if (hit.voice == DrumVoice::kick) {
            kicks.push_back(hit.tick);
        }
    }
    std::sort(kicks.begin(), kicks.end());
    return kicks;
}

/// The notes, each cut to end `gap` ticks before the next one starts.
void separate(std::vector<NoteEvent>& notes, std::int64_t gap)
{
    // The notes must already be sorted by tick. A note keeps at least one tick even when the gap
    // leaves no room.
    for (std::size_t k = 0; k + 1 < notes.size(); ++k) {
        const std::int64_t until = notes[k + 1].tick - gap;
        if (notes[k].tick + notes[k].duration > until) {
            notes[k].duration = std::max<std::int64_t>(until - notes[k].tick, 1);
        }
    }
}

} // namespace

void sortByTick(std::vector<NoteEvent>& notes)
{
    std::stable_sort(notes.begin(), notes.end(),
                     [](const NoteEvent& a, const NoteEvent& b) { return a.tick < b.tick; });
}

std::vector<NoteEvent> followDrums(const std::vector<NoteEvent>& notes, const std::vector<ArrangedBar>& bars,
                                   const Drummer& drummer)
{
    if (notes.empty() || bars.empty() || drummer.division <= 0) {
        return notes;
    }
    const std::vector<std::int64_t> kicks = kickTicksOf(drummer.hits);
    DrummerTiming timingOf(drummer.performances);
    // The song's tempo, kept in the range the session plays, so that no timing is stretched past reason.
    const double ticksPerSecond =
        ChordChart::clampedTempo(drummer.tempo) * static_cast<double>(drummer.division) / 60;
    const double kickWindow = static_cast<double>(rounded(0.03 * ticksPerSecond));
    PlayerDice dice(drummer.seed);
    std::vector<NoteEvent> played;
    for (const NoteEvent& note : notes) {
        // All three draws are made for every note, before any branch, so that a kick match does
        // not shift the variations of later notes.
        const double timing = dice.draw();
        const double loudness = dice.draw();
        const double length = dice.draw();
        const auto after =
            std::upper_bound(bars.begin(), bars.end(), note.tick,
                             [](std::int64_t tick, const ArrangedBar& bar) { return tick < bar.start; });
        // Picks the last bar that starts at or before the note; a note ahead of the first bar
        // counts with that bar.
        const std::size_t index =
            after == bars.begin() ? 0 : static_cast<std::size_t>(after - bars.begin()) - 1;
        const ArrangedBar& bar = bars[index];
        const std::int64_t beatTicks = std::max<std::int64_t>(drummer.division / bar.meter.pulseDivisor, 1);
        const std::int64_t fromBarStart = note.tick - bar.start;
        NoteEvent result = note;
        double velocity = note.velocity;
        // The window is an eighth of a beat or about 30 ms, whichever is smaller. At 960 ticks a
        // second and 480 ticks a beat, 29 wins over 60.
        const double tolerance = std::min(static_cast<double>(beatTicks) / 8, kickWindow);
        if (const auto kick = nearestKick(kicks, note.tick, tolerance)) {
            // Lands from 0 to 3 ms after the kick, never ahead of it.
            result.tick = *kick + rounded((timing * 0.0015 + 0.0015) * ticksPerSecond);
            velocity += 3;
        } else {
            result.tick += timingOf.shift(bar.meter, fromBarStart);
            result.tick += rounded(timing * 0.004 * ticksPerSecond);
        }
        // The last beat of every fourth bar is softened, while in the first of every four bars
        // notes within the first quarter of a beat are played louder.
        if (index % 4 == 3 && fromBarStart >= std::max<std::int64_t>(bar.meter.pulses - 1, 1) * beatTicks) {
            velocity -= 4;
        } else if (index % 4 == 0 && fromBarStart % beatTicks < beatTicks / 4.0) {
            velocity += 4;
        }
        // The length varies by up to 5 percent either way and stays at least one tick.
        result.duration =
            std::max<std::int64_t>(rounded((length * 0.05 + 1) * static_cast<double>(note.duration)), 1);
        result.velocity =
            static_cast<std::uint8_t>(std::clamp<double>(std::round(loudness * 5 + velocity), 1, 127));
        // A note written at or after the song's start may not slip before it; earlier notes, such
        // as a pickup, are left where they fall.
        if (note.tick >= drummer.songStart && result.tick < drummer.songStart) {
            result.tick = drummer.songStart;
        }
        result.tick = std::max<std::int64_t>(result.tick, 0);
        played.push_back(result);
    }
    sortByTick(played);
    separate(played, rounded(0.01 * ticksPerSecond));
    if (drummer.endTick) {
        for (NoteEvent& note : played) {
            note.duration = std::max<std::int64_t>(std::min(note.duration, *drummer.endTick - note.tick), 1);
        }
    }
    return played;
}

} // namespace qv::BassHumanizer
