#pragma once

#include "QuorvalenBacking/Core/ChordSegment.h"
#include "QuorvalenBacking/Core/NoteEvent.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace qv::test {

/// Consecutive segments from (chord text, length in ticks) pairs; "" is a stretch without chord.
inline std::vector<ChordSegment> segmentsOf(const std::vector<std::pair<std::string, std::int64_t>>& chords,
                                            std::int64_t start = 0)
{
    std::vector<ChordSegment> segments;
    for (const auto& [symbol, length] : chords) {
        segments.push_back({start, start + length, symbol.empty() ? std::nullopt : ChordTones::make(symbol)});
        start += length;
    }
    return segments;
}

/// One field of every event, such as `&NoteEvent::midi`.
inline std::vector<std::int64_t> column(const std::vector<NoteEvent>& events, std::int64_t NoteEvent::*field)
{
    std::vector<std::int64_t> values;
    for (const NoteEvent& event : events) {
        values.push_back(event.*field);
    }
    return values;
}

/// The bass, root, third, fifth or seventh of the chord.
inline bool isChordTone(const ChordTones& tones, std::int64_t midi)
{
    const auto pitchClass = static_cast<int>(midi % 12);
    if (pitchClass == tones.bass || pitchClass == tones.root) {
        return true;
    }
    for (const auto& interval : {tones.third, tones.fifth, tones.seventh}) {
        if (interval && tones.pitchClass(*interval) == pitchClass) {
            return true;
        }
    }
    return false;
}

} // namespace qv::test
