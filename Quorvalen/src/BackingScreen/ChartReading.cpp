#include "BackingScreen/ChartReading.h"

#include <QuorvalenBacking/Editing/ChartBarEdits.h>

#include <algorithm>

namespace qv::ChartReading {
namespace {

const ChartBar& barOf(const ChordChart& chart, std::int64_t bar)
{
    return chart.bars[static_cast<std::size_t>(bar)];
}

std::optional<std::string> firstDifferent(const std::vector<ChartChord>& chords, std::int64_t after,
                                          const std::optional<std::string>& current)
{
    for (const auto& chord : chords)
        if (chord.beat > after && (!current || chord.symbol != *current))
            return chord.symbol;
    return std::nullopt;
}

} // namespace

SessionPosition barPosition(const ChordChart& chart, const std::vector<std::int64_t>& order, std::int64_t bar,
                            std::int64_t beat)
{
    const auto count = static_cast<std::int64_t>(chart.bars.size());
    SessionPosition place;
    place.bar = count == 0 ? 0 : std::clamp(bar, std::int64_t{0}, count - 1);
    const auto meters = chart.barMeters();
    place.beats = place.bar < static_cast<std::int64_t>(meters.size())
                      ? std::max<std::int64_t>(meters[static_cast<std::size_t>(place.bar)].pulses, 1)
                      : 1;
    place.beat = std::clamp(beat, std::int64_t{0}, place.beats - 1);
    const auto found = std::find(order.begin(), order.end(), place.bar);
    place.played = found == order.end() ? 0 : found - order.begin();
    return place;
}

std::optional<std::string> nextChord(const ChordChart& chart, const std::vector<std::int64_t>& order,
                                     std::int64_t played, std::int64_t bar, std::int64_t beat)
{
    if (bar < 0 || bar >= static_cast<std::int64_t>(chart.bars.size()) || order.empty())
        return std::nullopt;
    const auto current = chartedit::chordAt(chart, bar, beat);
    if (auto found = firstDifferent(barOf(chart, bar).chords, beat, current))
        return found;
    const auto count = static_cast<std::int64_t>(order.size());
    // The pass ends on the played bar itself, read from its start, so that a chord earlier in
    // the same bar is found when nothing else differs.
    for (std::int64_t step = 1; step <= count; ++step) {
        const auto source = order[static_cast<std::size_t>(((played + step) % count + count) % count)];
        if (source < 0 || source >= static_cast<std::int64_t>(chart.bars.size()))
            continue;
        if (auto found = firstDifferent(barOf(chart, source).chords, -1, current))
            return found;
    }
    return std::nullopt;
}

} // namespace qv::ChartReading
