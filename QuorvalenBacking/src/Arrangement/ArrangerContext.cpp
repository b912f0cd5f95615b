/*
 * Answers what the part phases ask about a tick or a bar: which chord sounds, when the next one
 * comes, and which drum accents a bar has. Bars, segments and drums are bisected by tick, so they
 * must be in tick order. Accents are computed on first request and then kept per bar.
 */
#include "Arrangement/ArrangerContext.h"

#include "Arrangement/ArrangerTiming.h"

#include <algorithm>
#include <set>

namespace qv {

std::optional<SectionPlace> ArrangerContext::placeIn44(std::size_t index) const
{
    if (index >= bars.size() || index >= places.size() || bars[index].meter != Meter::fourFour) {
        return std::nullopt;
    }
    return places[index];
}

namespace {

/// Ticks per pulse of the last bar started at the tick; the division before the first bar.
std::int64_t pulseAt(const ArrangerContext& context, std::int64_t tick)
{
    const auto after = std::upper_bound(context.bars.begin(), context.bars.end(), tick,
                                        [](std::int64_t t, const ArrangedBar& bar) { return t < bar.start; });
    return after == context.bars.begin() ? context.division
                                         : std::prev(after)->meter.ticksPerPulse(context.division);
}

} // namespace

std::optional<ChordTones> ArrangerContext::tonesAt(std::int64_t tick) const
{
    const auto index = segmentIndex(tick, segments);
    if (!index) {
        return std::nullopt;
    }
    std::size_t chosen = *index;
    // With 480 ticks per pulse the reach is 300: a chord starting at 1920 is already taken at tick
    // 1620, but not at 1619. The choice moves on by one segment at most.
    if (style.anticipates && chosen + 1 < segments.size() && segments[chosen + 1].start > tick
        && pulseAt(*this, tick) * 5 / 8 >= segments[chosen + 1].start - tick) {
        ++chosen;
    }
    return segments[chosen].tones;
}

std::int64_t ArrangerContext::nextChange(std::int64_t tick, std::int64_t fallback) const
{
    // The same reach as in tonesAt, so a chord already anticipated at this tick isn't reported as
    // the next change. Without anticipation, a division of 480 skips starts up to 60 ticks ahead.
    const std::int64_t lookahead = style.anticipates ? pulseAt(*this, tick) * 5 / 8 : division / 8;
    const auto found =
        std::upper_bound(segments.begin(), segments.end(), tick + lookahead,
                         [](std::int64_t t, const ChordSegment& segment) { return t < segment.start; });
    return found == segments.end() ? fallback : found->start;
}

const DrumAccents& AccentGrid::accents(std::size_t index)
{
    if (const auto found = cache_.find(index); found != cache_.end()) {
        return found->second;
    }
    const ArrangedBar& bar = context_.bars[index];
    const std::int64_t end = context_.barEnd(index);
    const auto& drums = context_.drums;
    const auto from = std::lower_bound(drums.begin(), drums.end(), bar.start,
                                       [](const DrumHit& hit, std::int64_t t) { return hit.tick < t; });
    const auto to = std::lower_bound(from, drums.end(), end,
                                     [](const DrumHit& hit, std::int64_t t) { return hit.tick < t; });
    const bool fill = context_.fills[index] || context_.played[index].hit == BarHit::fill;
    const auto accents = DrumAccents::make(
        std::span<const DrumHit>(from, to), bar.start, static_cast<double>(context_.ticksPerPulse(index)),
        static_cast<int>(bar.meter.pulses), context_.grid, fill, context_.swing);
    // Map entries stay in place when others are added, so references returned earlier remain valid
    // while the grid lives.
    return cache_.emplace(index, accents).first->second;
}

std::vector<int> arpeggioNotes(const ChordTones& tones)
{
    int bass = 43;
    // A bass of 7 sits at 43. The others are found between 44 and 54, and the loop ends only for a
    // tones.bass in 0 to 11.
    if (tones.bass != 7) {
        bass = 44;
        while (bass % 12 != tones.bass) {
            ++bass;
        }
    }
    // The root lies at or below the bass. With bass 4 and root 0, the bass is 52 and the root 48;
    // a major triad then gives 52, 55, 60, 64, 67 and 72.
    const int root = bass - ((tones.bass - tones.root + 12) % 12);
    const int third = tones.third.value_or(4);
    const int fifth = tones.fifth.value_or(7);
    const int seventh = tones.seventh.value_or(12);
    const std::set<int> unique{
        bass, root + fifth, root + 12, root + 12 + third, root + 12 + fifth, root + 12 + seventh};
    std::vector<int> notes;
    for (const int note : unique) {
        notes.push_back(note >= 82 ? note - 12 : note);
    }
    std::sort(notes.begin(), notes.end());
    return notes;
}

} // namespace qv
