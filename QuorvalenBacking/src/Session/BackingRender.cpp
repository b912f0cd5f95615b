#include "QuorvalenBacking/Session/BackingRender.h"

#include "QuorvalenBacking/Chart/ChartUnfolding.h"

#include <algorithm>

namespace qv {

namespace {

// The last bar starting at or before `start` plus `slack`.
std::int64_t playedBarOf(const std::vector<double>& barStarts, double start, double slack)
{
    for (auto i = static_cast<std::int64_t>(barStarts.size()) - 1; i >= 0; --i)
        if (barStarts[static_cast<std::size_t>(i)] <= start + slack)
            return i;
    return 0;
}

} // namespace

BackingRender BackingRender::make(BackingRequest request, const BackingArrangement& arrangement,
                                  PreparedBacking prepared, bool hasBass)
{
    const double ticksPerMinute = static_cast<double>(arrangement.division) * arrangement.tempo;
    const auto seconds = [ticksPerMinute](std::int64_t tick) {
        return static_cast<double>(tick) * 60 / ticksPerMinute;
    };

    BackingRender render;
    render.countInSeconds = seconds(arrangement.songStart);
    render.barStarts.reserve(arrangement.bars.size());
    for (const auto& bar : arrangement.bars)
        render.barStarts.push_back(seconds(bar.start) - render.countInSeconds);

    std::vector<NoteEvent> bass;
    std::copy_if(arrangement.bass.begin(), arrangement.bass.end(), std::back_inserter(bass),
                 [&](const NoteEvent& note) { return note.tick >= arrangement.songStart; });
    std::stable_sort(bass.begin(), bass.end(),
                     [](const NoteEvent& a, const NoteEvent& b) { return a.tick < b.tick; });
    // A note belongs to its bar as every arranged event does, from a thirty-second note
    // before the bar line: the bassist follows the drummer's feel, and a downbeat played a
    // hair early still opens its bar.
    const double barSlack = seconds(arrangement.division / 8);
    render.bassNotes.reserve(bass.size());
    for (const auto& note : bass) {
        const double start = seconds(note.tick) - render.countInSeconds;
        render.bassNotes.push_back({start, seconds(note.tick + note.duration) - render.countInSeconds,
                                    note.midi, playedBarOf(render.barStarts, start, barSlack)});
    }

    for (const auto& bar : unfold(request.chart, playedBarLimit).bars)
        render.barSources.push_back(bar.source);
    render.loopSeconds = seconds(arrangement.endTick) - render.countInSeconds;
    render.unreadSymbols = arrangement.unreadSymbols;
    render.request = std::move(request);
    render.prepared = std::move(prepared);
    render.hasBass = hasBass;
    return render;
}

} // namespace qv
