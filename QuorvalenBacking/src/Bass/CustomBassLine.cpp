/*
 * Lays a written bass line over the bars of an arrangement and returns timed events. Notes are
 * grouped by the bar they were written in; each arranged bar then plays the notes of its source
 * bar, so a repeated source repeats its notes. Bars without written notes stay silent.
 */
#include "QuorvalenBacking/Bass/CustomBassLine.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace qv {

std::vector<NoteEvent> CustomBassLine::events(const std::vector<ArrangedBar>& bars, std::int64_t endTick,
                                              std::int64_t division, const std::vector<Note>& notes)
{
    std::map<std::int64_t, std::vector<Note>> byBar;
    for (const Note& note : notes) {
        // A note without a readable place or length cannot be laid out.
        if (std::isfinite(note.beat) && std::isfinite(note.length)) {
            byBar[note.bar].push_back(note);
        }
    }
    for (auto& [bar, barNotes] : byBar) {
        std::stable_sort(barNotes.begin(), barNotes.end(),
                         [](const Note& a, const Note& b) { return a.beat < b.beat; });
    }
    std::vector<NoteEvent> events;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const ArrangedBar& bar = bars[i];
        const auto written = byBar.find(bar.source);
        if (written == byBar.end()) {
            continue;
        }
        const bool hasNext = i + 1 < bars.size();
        // With a division of 480, a pulseDivisor of 2 gives 240 ticks per beat.
        const double beat = static_cast<double>(division / std::max<std::int64_t>(bar.meter.pulseDivisor, 1));
        const std::int64_t limit = hasNext ? bars[i + 1].start : endTick;
        // When the next arranged bar is also the next written one, a note may ring past the
        // barline, up to endTick; otherwise it is cut at the bar's end.
        const bool runsOn = hasNext && bars[i + 1].source == bar.source + 1;
        for (const Note& note : written->second) {
            const double offset = std::round(std::max(note.beat, 0.0) * beat);
            // Comparing as doubles keeps an oversized beat from reaching the integer cast.
            if (static_cast<double>(bar.start) + offset >= static_cast<double>(limit)) {
                continue;
            }
            const std::int64_t start = bar.start + static_cast<std::int64_t>(offset);
            const double length = std::round(note.length * beat);
            const std::int64_t ceiling = runsOn ? endTick : limit;
            // A length that rounds to zero or below becomes one tick.
            const std::int64_t end =
                length > 0
                    ? start
                          + static_cast<std::int64_t>(std::min(length, static_cast<double>(ceiling - start)))
                    : start + 1;
            events.push_back({start, std::max<std::int64_t>(end - start, 1),
                              std::clamp<std::int64_t>(note.midi, 0, 127),
                              std::clamp<std::uint8_t>(note.velocity, 1, 127)});
        }
    }
    return events;
}

} // namespace qv
